#include "support/installation.h"

#include "support/import_patch.h"
#include "tesk/tools/module.h"

#include <gtest/gtest.h>

namespace tesk::test {

namespace fs = std::filesystem;

void installTexts(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const fs::directory_entry& file : fs::directory_iterator(TESK_SOURCE_DIR "/data/text"))
        if (const fs::path copy = folder / file.path().filename(); !fs::exists(copy))
            fs::copy_file(file, copy);
}

WithoutSignalHandlers::WithoutSignalHandlers()
    : posix_(
          "sigaction", +[](int, const void*, void*) { return 0; }),
      windows_(
          "signal", +[](int, void*) -> void* { return nullptr; })
{
}

void startTools()
{
    installTexts();
    const WithoutSignalHandlers guard;
    ASSERT_EQ(YkToolsInit(0, nullptr), 0);
}

} // namespace tesk::test
