#include "tesk/tools/directories.h"

#include "platform/directory_reader.h"
#include "platform/file_system.h"
#include "tools/errors/report.h"
#include "tools/files/system_failure.h"
#include "tools/paths/path_text.h"

using namespace tesk;

namespace {

/// A path that is shorter is at most the root of a drive.
constexpr std::size_t kShortestWithParent = 4;

bool isDirectory(const char* path)
{
    const auto status = platform::fileStatus(path);
    return status && status->isDirectory();
}

/// The length of the start of `path` that cannot be made: a root, a drive, or a server with its share.
std::size_t rootLength(std::string_view path)
{
    if (!path.starts_with("\\\\")) return path[1] == ':' ? 3 : 1;
    const std::size_t serverEnd = findDelimiter(path, kSeparator, 2);
    const std::size_t shareEnd =
        serverEnd == kNotFound ? kNotFound : findDelimiter(path, kSeparator, serverEnd + 1);
    return shareEnd == kNotFound ? path.size() : shareEnd + 1;
}

/// Hands the name of each directory in `directory` to `isLast` until that answers true.
/// @return 0; 1, with the reason logged, when they cannot be read.
template <typename Visitor>
int visitDirectories(char* directory, Visitor isLast)
{
    turnSlashes(directory);
    platform::DirectoryReader reader(directory);
    while (const auto* const entry = reader.next())
        if (entry->isDirectory && isLast(StoredPath(entry->name).data())) return kOk;
    return reader.hasFailed() ? failWithSystemError() : kOk;
}

} // namespace

int YkDirFind(char* directory, int (*onDirectory)(char* name))
{
    return onDirectory ? visitDirectories(directory, onDirectory) : kFailure;
}

int YkDirSub(char* directory, const char* part, char* out, int size)
{
    bool isFound = false;
    visitDirectories(directory, [&](std::string_view name) {
        if (findText(name, orEmpty(part)) == kNotFound) return false;
        isFound = storePath(out, size, name);
        return true;
    });
    return isFound;
}

int YkDirMk(const char* path)
{
    const auto directory = withBackslashes<SystemPath>(orEmpty(path));
    return resultOf(directory.isWhole() &&
                    (platform::makeDirectory(directory.c_str()) || isDirectory(directory.c_str())));
}

int YkDirsMk(const char* path)
{
    if (orEmpty(path).size() < kShortestWithParent) return kOk;
    const auto parents = withBackslashes(directoryPart(path, kEitherSlash));
    if (!parents.isWhole()) return kFailure;
    if (parents.length() < 2) return kOk;

    const std::string_view text = parents;
    for (std::size_t end = findDelimiter(text, kSeparator, rootLength(text)); end != kNotFound;
         end = findDelimiter(text, kSeparator, end + 1))
        if (YkDirMk(WorkPath(text.substr(0, end)).c_str()) != kOk) return kFailure;
    return kOk;
}

int YkDirDel(char* path)
{
    turnSlashes(path);
    return platform::removeDirectory(path)
               ? kOk
               : failWith(ToolsAlert::CannotRemoveDirectory, orEmpty(path).data());
}

char* YkZip(int unpack)
{
    static char name[16];
    copyText(name, sizeof name, unpack ? "unzip.exe" : "zip.exe");
    return name;
}
