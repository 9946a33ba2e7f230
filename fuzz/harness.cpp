/*
 * Runs the target once for each input, inside one scratch installation that the first input sets
 * up and the later ones share. The installation becomes the current folder, so the relative names
 * that targets write to land in it. The code page is set anew before each input, and both error
 * records are emptied after it, so that neither carries over to the next.
 */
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
    // The process number keeps fuzzers that run side by side out of each other's folders.
    fs::path root_ = fs::temp_directory_path() / ("tesk-fuzz-" + std::to_string(getpid()));
};

} // namespace

void writeFile(const char* name, const std::string& bytes)
{
    fs::remove(name); // emptying a file instead makes some file systems flush it first
    std::ofstream(name, std::ios::binary) << bytes;
}

const std::vector<int>& codePages()
{
    static const std::vector<int> accepted = [] {
        std::vector<int> pages;
        // The probing leaves the last accepted page current, so a caller has to select its own
        // page after the list is built.
        for (int page = 1; page <= 65535; ++page)
            if (_setmbcp(page) == 0) pages.push_back(page);
        return pages;
    }();
    return accepted;
}

std::string_view useCodePageOf(std::string_view input)
{
    const std::vector<int>& pages = codePages();
    const auto byte = [&](std::size_t index) {
        return index < input.size() ? static_cast<unsigned char>(input[index]) : 0u;
    };
    // The first byte is the low one: 5 and 1 make 261, which picks entry 61 if there are 100
    // pages. A missing byte counts as 0.
    require(_setmbcp(pages[(byte(0) | byte(1) << 8) % pages.size()]) == 0);
    return input.substr(std::min<std::size_t>(2, input.size()));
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
