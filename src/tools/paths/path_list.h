// The lists of `YkPathNode` that the search paths and the data manager keep.
#pragma once

#include "tesk/tools/paths.h"

#include <string_view>

namespace tesk {

/// The link that points at the node with that path, ignoring case; else the null link that ends the list.
YkPathNode** findLink(YkPathNode** head, std::string_view path);

/// Puts a new node with `path`, which must fit, in front of `*link`.
/// @return false, with the failure logged, when memory runs out.
bool insertPath(YkPathNode** link, std::string_view path);

/// Frees the node that `link` points at, and closes the gap.
void removePath(YkPathNode** link);

void freePaths(YkPathNode** head);

} // namespace tesk
