#pragma once

namespace tesk {

/// Puts the storage manager's globals into the state from which it starts, unless it is running.
void prepareStorageManager();

} // namespace tesk
