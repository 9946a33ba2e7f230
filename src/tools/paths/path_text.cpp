#include "tools/paths/path_text.h"

#include "tesk/tools/paths.h"
#include "tools/errors/report.h"

using namespace tesk;

namespace {

/// The sizes of `_splitpath`'s buffers.
constexpr int kDriveSize = 3;
constexpr int kPartSize = 256;

constexpr std::size_t kShownOfLongPath = 29;

void storePart(char* buffer, int size, std::string_view part)
{
    if (buffer) copyText(buffer, size, part);
}

} // namespace

namespace tesk {

void turnSlashes(char* path)
{
    const std::string_view text = orEmpty(path);
    for (std::size_t at = findDelimiter(text, "/"); at != kNotFound; at = findDelimiter(text, "/", at + 1))
        path[at] = '\\';
}

bool endsWithSeparator(std::string_view path)
{
    return path.ends_with('\\') && isSingleByteAt(path.data(), path.size() - 1);
}

std::string_view lastComponent(std::string_view path, std::string_view separators)
{
    return path.substr(directoryPart(path, separators).size());
}

std::string_view directoryPart(std::string_view path, std::string_view separators)
{
    const std::size_t last = findLastDelimiter(path, separators);
    return path.substr(0, last == kNotFound ? 0 : last + 1);
}

bool storePath(char* buffer, int size, std::string_view path)
{
    return std::ssize(path) < size && copyText(buffer, size, path);
}

void logPathTooLong(std::string_view path, int size)
{
    logAlert(ToolsAlert::PathTooLong, WorkPath(cutAt(path, kShownOfLongPath), " ...").c_str(), size - 1);
}

} // namespace tesk

int YkPathLen()
{
    return kLongestStoredPath;
}

char* YkPathCheck(char* path)
{
    turnSlashes(path);
    return nullptr;
}

void YkPathAddDelim(char* path)
{
    const std::string_view text = orEmpty(path);
    if (!text.empty() && !endsWithSeparator(text)) copyText(path + text.size(), 2, kSeparator);
}

int YkPathCompose(char* directory, int size, const char* name, int report)
{
    if (!directory || !name) return kFailure;
    const FixedText<1024> path(directory, endsWithSeparator(directory) ? "" : kSeparator, name);
    if (!path.isWhole() || YkPathErr(path.c_str(), size, report) != kOk) return kFailure;
    return resultOf(copyText(directory, size, path));
}

int YkPathErr(const char* path, int size, int report)
{
    if (std::ssize(orEmpty(path)) < size) return kOk;
    if (report) logPathTooLong(orEmpty(path), size);
    return kFailure;
}

int YkPathName(const char* path, int size, char* out)
{
    if (!path || !out || size < 1) return kFailure;
    const std::string_view name = lastComponent(path);
    const bool isTooLong = std::ssize(name) > size;
    if (isTooLong) logAlert(ToolsAlert::FileNameTooLong, name.data(), size);
    if (!name.empty() && !isDotName(path) && storePath(out, size, name)) return kOk;
    *out = '\0';
    return kFailure;
}

void YkPathDir(const char* path, char* out, int size)
{
    if (!out) return;
    const std::string_view directory = directoryPart(orEmpty(path));
    if (directory.empty())
        copyText(out, size, ".\\");
    else
        copyText(out, size, directory.substr(0, std::ssize(directory) < size ? directory.size() - 1 : 0));
}

void YkPathSplit(const char* path, char* drive, char* directory, char* name, char* extension)
{
    std::string_view rest = orEmpty(path);
    const std::size_t driveLength = rest.size() >= 2 && rest[1] == ':' ? 2 : 0;
    storePart(drive, kDriveSize, rest.substr(0, driveLength));
    rest.remove_prefix(driveLength);
    storePart(directory, kPartSize, directoryPart(rest, kEitherSlash));

    const std::string_view file = lastComponent(rest, kEitherSlash);
    const std::string_view stem = file.substr(0, findLastDelimiter(file, "."));
    storePart(name, kPartSize, stem);
    storePart(extension, kPartSize, file.substr(stem.size()));
}
