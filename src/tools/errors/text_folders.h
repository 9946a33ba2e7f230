#pragma once

#include "tesk/tools/paths.h"
#include "tools/paths/path_text.h"

#include <optional>

namespace tesk {

/// Where the alert or message file of that name is.
inline std::optional<StoredPath> findTextFile(std::string_view name)
{
    constexpr int kEverywhere = 1;
    StoredPath path(name);
    if (!path.isWhole() || !YkPathFindIn(path.data(), StoredPath::kSize, "text", kEverywhere)) return {};
    return path;
}

} // namespace tesk
