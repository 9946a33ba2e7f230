#include "tesk/tools/files.h"

#include "tools/errors/report.h"
#include "tools/files/copying.h"
#include "tools/files/replacement_file.h"

#include <cerrno>

using namespace tesk;

namespace {

bool isLockedOrProtected(const char* path)
{
    return YkFileWrite(path) == 0;
}

/// Replaces `target` in one move, also from another volume. A source that cannot be deleted there stays.
bool moveOver(const char* source, const char* target)
{
    if (platform::renameFile(source, target)) return true;
    if (errno != EXDEV) return false;

    ReplacementFile copy(target, platform::Content::Binary);
    if (!copy.duplicate(source) || !copy.commit()) return false;
    platform::removeFile(source);
    return true;
}

/// The status of a file that may be moved or replaced; none, with the refusal logged, for any other.
std::optional<platform::FileStatus> movableStatus(const char* path)
{
    const auto status = isLockedOrProtected(path) ? std::nullopt : platform::fileStatus(path);
    if (!status) logAlert(ToolsAlert::CannotMoveFile, path);
    return status;
}

/// The status that a file of this free name would have, found by making it for a moment.
std::optional<platform::FileStatus> trialStatus(const char* path)
{
    std::optional<platform::FileStatus> status;
    if (Stream trial{platform::createStream(path, platform::Content::Binary)}) {
        trial.close();
        status = platform::fileStatus(path);
        platform::removeFile(path);
    }
    if (!status) logAlert(ToolsAlert::CannotCreateFile, path);
    return status;
}

int move(char* source, char* target)
{
    const auto from = movableStatus(source);
    if (!from) return kFailure;
    const auto to = platform::exists(target) ? movableStatus(target) : trialStatus(target);
    if (!to) return kFailure;
    if (platform::isSameFile(source, target)) return failWith(ToolsAlert::CopyOntoItself, source);
    if (from->device == to->device) return YkFileRename(source, target);

    if (copyFile(source, target) != kOk) return kFailure;
    YkFileDel(source);
    return kOk;
}

} // namespace

int YkFileMv(const char* source, const char* target)
{
    auto from = withBackslashes(orEmpty(source));
    auto to = withBackslashes(orEmpty(target));
    if (from.isWhole() && to.isWhole()) return move(from.data(), to.data());
    logPathTooLong(from.isWhole() ? to : from, WorkPath::kSize);
    return kFailure;
}

int YkFileRename(char* source, char* target)
{
    if (!source || !target) return kFailure;
    turnSlashes(source);
    turnSlashes(target);
    for (const char* path : {source, target}) {
        if (!isLockedOrProtected(path)) continue;
        YkFileWriteError(path);
        return kFailure;
    }
    if (!platform::isSameFile(source, target)) {
        if (moveOver(source, target)) return kOk;
        logSystemAlert(ToolsAlert::SystemCallFailed);
    }
    return failWith(ToolsAlert::CannotRenameFile, source, target);
}

int YkFileDel(char* path)
{
    turnSlashes(path);
    return platform::removeFile(path) ? kOk : failWith(ToolsAlert::CannotDeleteFile, orEmpty(path).data());
}

int YkFileRem(char* path)
{
    return YkFileExists(path) ? YkFileDel(path) : kOk;
}
