#include "harness.h"

#include "tesk_base.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tesk::fuzz {
namespace {

namespace fs = std::filesystem;

class Installation {
public:
    Installation()
    {
        fs::create_directories(root_ / "languages/de_DE/text");
        fs::copy(TESK_TEXT_DIR, root_ / "text");
        fs::current_path(root_);
        setenv("YK_SIG_DISABLE", "1", 1); // a crash is for libFuzzer to report
        require(YkLangSet("de_DE") == 0 && YkToolsInit(0, nullptr) == 0);
    }
    ~Installation() { fs::remove_all(root_); }

private:
    fs::path root_ = fs::temp_directory_path() / ("tesk-fuzz-" + std::to_string(getpid()));
};

} // namespace

void writeFile(const char* name, const std::string& bytes)
{
    fs::remove(name); // emptying a file instead makes some file systems flush it first
    std::ofstream(name, std::ios::binary) << bytes;
}

} // namespace tesk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tesk::fuzz::Installation installation;
    _setmbcp(size % 2 != 0 ? 932 : 1252);
    tesk::fuzz::run(std::string(data, data + size));
    YkErrClear();
    BaseClearEvents();
    return 0;
}
