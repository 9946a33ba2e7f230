// Where the product is installed, as its start-up finds out and the lookups use it.
#pragma once

namespace tesk {

/// The installation, or the driver folder of a development tree, with a backslash at the end.
extern char YkPathRoot[256];

/// The directory of the executable, without a backslash at the end.
extern char YkPathInstallDir[261];

bool hasSearchPaths();

} // namespace tesk
