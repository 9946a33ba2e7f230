// Paths as text. Nothing here looks at the disk, and a trail byte is never taken for a separator.
#pragma once

#include "tools/text/fixed_text.h"

#include <string_view>

namespace tesk {

inline constexpr std::string_view kSeparator = "\\";
inline constexpr std::string_view kEitherSlash = "\\/";

/// The longest path that the library stores, in bytes.
inline constexpr int kLongestStoredPath = 255;

using StoredPath = FixedText<kLongestStoredPath + 1>;
using SystemPath = FixedText<260>; ///< as long as Windows takes a path
using WorkPath = FixedText<512>;

/// Turns each slash into a backslash. A text without one is not written to, and `path` may be null.
void turnSlashes(char* path);

/// A copy of `path` with its slashes turned.
template <typename Path = WorkPath>
Path withBackslashes(std::string_view path)
{
    Path copy(path);
    turnSlashes(copy.data());
    return copy;
}

bool endsWithSeparator(std::string_view path);

/// What follows the last of the `separators`; all of `path` when it has none.
std::string_view lastComponent(std::string_view path, std::string_view separators = kSeparator);

/// What stands before `lastComponent`, with its separator.
std::string_view directoryPart(std::string_view path, std::string_view separators = kSeparator);

/// `name` in `directory`, with a backslash between them unless the directory is empty or ends with one.
template <typename Path = WorkPath>
Path joinPath(std::string_view directory, std::string_view name)
{
    return Path(directory, directory.empty() || endsWithSeparator(directory) ? "" : kSeparator, name);
}

/// Whether `name` is "." or "..".
constexpr bool isDotName(std::string_view name)
{
    return name == "." || name == "..";
}

/// Stores all of `path` in a buffer of `size` bytes, or nothing: a cut path would name another file.
bool storePath(char* buffer, int size, std::string_view path);

/// Logs Tools alert 55: `path`, or what was made of it, does not fit `size` bytes.
void logPathTooLong(std::string_view path, int size);

} // namespace tesk
