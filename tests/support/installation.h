// The shipped alert and message files, for tests that want to see alerts and messages.
#pragma once

#include "support/import_patch.h"

#include <filesystem>

namespace tesk::test {

/// Copies the files of data/text that `folder` lacks into it. The library finds the default folder for as
/// long as the current one stays.
void installTexts(const std::filesystem::path& folder = "text");

/// While it lives, the library cannot install the signal handlers that would come between a test's crash
/// and the sanitizers' report of it.
class WithoutSignalHandlers {
public:
    WithoutSignalHandlers();

private:
    ImportPatch posix_, windows_;
};

/// Installs the texts and starts Tools, without its signal handlers.
void startTools();

} // namespace tesk::test
