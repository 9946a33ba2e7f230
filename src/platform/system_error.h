#pragma once

namespace tesk::platform {

/// The runtime's text for a value of `errno`; null when it has none.
const char* systemErrorText(int error);

} // namespace tesk::platform
