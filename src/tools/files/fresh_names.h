#pragma once

#include "tools/files/stream.h"
#include "tools/paths/path_text.h"

namespace tesk {

/// Creates a file with a fresh name in the directory of `path`; none when that fails.
/// `name` gets its path, or that of the last try.
Stream createFileBeside(std::string_view path, platform::Content content, WorkPath& name);

} // namespace tesk
