#pragma once

namespace tesk::platform {

/// The bytes in a page of virtual memory.
int pageSize();

} // namespace tesk::platform
