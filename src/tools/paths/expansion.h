#pragma once

#include "tools/paths/path_text.h"

#include <optional>

namespace tesk {

/// The absolute form of `path` with its long names, taken as it stands: "~" and "$" mean nothing here.
/// None when it does not fit.
std::optional<WorkPath> absoluteForm(const char* path);

/// What `YkPathReal2` makes of `path`; none, with Tools alert 55 logged, when that does not fit.
std::optional<WorkPath> realPath(const char* path);

} // namespace tesk
