// Code page 1361, Johab, where the system reads characters that iconv reads otherwise or not at all.
#pragma once

#include "tesk/system_types.h"

namespace tesk::platform {

/// The code that the system gives the character `code` (lead byte times 256 plus trail byte); 0 where
/// iconv's code is the system's.
YkWideChar johabToWide(unsigned code);

/// The character that the system gives `unit`; 0 where iconv's is the system's.
unsigned johabFromWide(YkWideChar unit);

} // namespace tesk::platform
