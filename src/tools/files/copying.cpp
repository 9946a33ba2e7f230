#include "tools/files/copying.h"

#include "platform/directory_reader.h"
#include "tesk/tools/directories.h"
#include "tesk/tools/files.h"
#include "tesk/tools/paths.h"
#include "tools/errors/report.h"
#include "tools/files/replacement_file.h"
#include "tools/files/system_failure.h"
#include "tools/memory/block.h"
#include "tools/paths/expansion.h"

#include <algorithm>

using namespace tesk;
using platform::Existing;

namespace {

constexpr std::int64_t kLargestChunk = 2 * 1024 * 1024;

int failToWrite(const char* target)
{
    failWithSystemError();
    return failWith(ToolsAlert::CannotWriteFile, target);
}

/// The file to be copied. Opening it logs what goes wrong.
class Source {
public:
    int open(const char* path)
    {
        path_ = path;
        const auto status = platform::fileStatus(path);
        if (!status) return failWith(ToolsAlert::CannotReadFileStatus, path);
        if (status->isDirectory()) return failWith(ToolsAlert::CannotOpenFile, path);
        mode_ = status->mode;

        // The open file's size is the one to trust: nobody can change it now, and it is never that of a link.
        stream_ = Stream(path, "rb");
        size_ = stream_ ? platform::streamSize(stream_.get()).value_or(status->size) : status->size;
        if (size_ == 0) return kOk;
        if (!stream_) return failWith(ToolsAlert::CannotOpenFile, path);
        buffer_ = allocate<char>(std::min(size_, kLargestChunk));
        return resultOf(buffer_ != nullptr);
    }

    std::int64_t size() const { return size_; }

    int failToOpen(const char* target) const
    {
        return failWith(size() == 0 ? ToolsAlert::CannotCreateFile : ToolsAlert::CannotOpenFile, target);
    }

    template <typename Writer>
    int pourInto(Writer& writer, const char* target)
    {
        for (std::int64_t left = size(); left > 0; left -= kLargestChunk) {
            const auto count = static_cast<std::size_t>(std::min(left, kLargestChunk));
            const std::string_view chunk = stream_.read({buffer_.get(), count});
            if (chunk.size() != count) return failWith(ToolsAlert::CannotReadFile, path_);
            if (!writer.write(chunk)) return failToWrite(target);
        }
        return kOk;
    }

    bool givePermissionsTo(const char* path) const
    {
        return platform::setPermissions(path, mode_ | platform::kReadable | platform::kWritable);
    }

private:
    const char* path_ = nullptr;
    unsigned mode_ = 0;
    std::int64_t size_ = 0;
    Block<char> buffer_;
    Stream stream_;
};

int replaceWith(Source& source, const char* target)
{
    ReplacementFile copy(target, platform::Content::Binary);
    if (!copy) return source.failToOpen(target);
    if (!source.givePermissionsTo(copy.path())) return failWith(ToolsAlert::CannotSetPermissions, target);
    if (source.pourInto(copy, target) != kOk) return kFailure;
    if (!copy.finish()) return failToWrite(target);

    const auto written = platform::fileStatus(copy.path());
    if (!written) return failWith(ToolsAlert::CannotReadFileStatus, target);
    if (written->size != source.size()) return failWith(ToolsAlert::CannotWriteFile, target);
    if (copy.commit()) return kOk;
    logSystemAlert(ToolsAlert::SystemCallFailed);
    return kFailure;
}

int extendWith(Source& source, const char* target)
{
    Stream file(target, "ab");
    if (!file) return source.failToOpen(target);
    if (source.pourInto(file, target) != kOk) return kFailure;
    if (!file.commit()) return failToWrite(target);
    return source.givePermissionsTo(target) ? kOk : failWith(ToolsAlert::CannotSetPermissions, target);
}

using Transfer = int(Source& source, const char* target);

int transferFile(Transfer* transfer, const char* from, const char* to)
{
    if (equalIgnoringCase(from, to) || platform::isSameFile(from, to))
        return failWith(ToolsAlert::CopyOntoItself, from);
    if (!platform::mayRead(from)) return kFailure;
    if (platform::exists(to) && !(platform::mayRead(to) && platform::mayWrite(to))) return kFailure;

    Source source;
    return source.open(from) == kOk ? transfer(source, to) : kFailure;
}

/// Copies or appends, on the paths as a host gives them.
int YkFileCpyUtil(Transfer* transfer, const char* source, const char* target)
{
    const auto from = realPath(source);
    const auto to = from ? realPath(target) : std::nullopt;
    return from && to ? transferFile(transfer, from->c_str(), to->c_str()) : kFailure;
}

/// Runs `copy` on the entry `name` of two directories.
int copyEntry(int (*copy)(const char*, const char*), const char* name, const char* from, const char* to)
{
    constexpr int kSize = 511;
    const auto compose = [&](const char* directory, char* path) {
        if (!directory || YkPathErr(directory, kSize, 1) != kOk) return false;
        return copyText(path, kSize, directory) && YkPathCompose(path, kSize, name, 1) == kOk;
    };
    char source[kSize];
    char target[kSize];
    return compose(from, source) && compose(to, target) ? copy(source, target) : kFailure;
}

struct TreeCopy {
    const char* destination; ///< the top of the copy, which may lie inside the tree
    Existing existing;

    bool copyDirectory(const char* source, const char* target) const
    {
        if (YkDirMk(target) != kOk) return false;
        bool isComplete = true;
        platform::DirectoryReader reader(source);
        while (const auto* const entry = reader.next()) {
            if (isDotName(entry->name)) continue;
            const auto from = joinPath<SystemPath>(source, entry->name);
            const auto to = joinPath<SystemPath>(target, entry->name);
            const bool isCopied = from.isWhole() && to.isWhole() && copy(*entry, from.c_str(), to.c_str());
            isComplete = isComplete && isCopied;
        }
        return isComplete && !reader.hasFailed();
    }

    bool copy(const platform::DirectoryReader::Entry& entry, const char* from, const char* to) const
    {
        if (entry.isDirectory) return platform::isSameFile(from, destination) || copyDirectory(from, to);
        if (existing == Existing::Replace) return overwriteFile(from, to);
        return platform::exists(to) || platform::duplicateFile(from, to, Existing::Keep);
    }
};

} // namespace

namespace tesk {

int copyFile(const char* source, const char* target)
{
    return transferFile(replaceWith, source, target);
}

bool overwriteFile(const char* source, const char* target)
{
    ReplacementFile copy(target, platform::Content::Binary);
    if (!copy.duplicate(source)) return false;
    YkFileFixAtt(WorkPath(target).data());
    return copy.commit();
}

bool copyTree(const char* source, const char* target, Existing existing)
{
    return TreeCopy{target, existing}.copyDirectory(source, target);
}

} // namespace tesk

int YkFileCpy(const char* source, const char* target)
{
    return YkFileCpyUtil(replaceWith, source, target);
}

int YkFileCpy2(const char* name, const char* sourceDirectory, const char* targetDirectory)
{
    return copyEntry(YkFileCpy, name, sourceDirectory, targetDirectory);
}

int YkFileConcat(const char* source, const char* target)
{
    return YkFileCpyUtil(extendWith, source, target);
}

int YkDirCpy(const char* source, const char* target)
{
    return resultOf(source && target && copyTree(source, target, Existing::Keep));
}

int YkDirCpy2(const char* name, const char* sourceParent, const char* targetParent)
{
    return copyEntry(YkDirCpy, name, sourceParent, targetParent);
}
