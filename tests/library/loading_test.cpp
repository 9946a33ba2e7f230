/*
 * Runs a small host program as a child process and checks what the library does at the end of that
 * program. The "freed: " lines of its output must give one exact order, while the leak report
 * beside the program is searched for macro names in any order.
 */
#include "support/environment.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsSupersetOf;

/// The lines of `text` that begin with `start`, without it.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at the line feed alone, so a Windows line end would leave a carriage
        // return on the tag and no comparison would match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(start)) found.push_back(line.substr(start.size()));
    }
    return found;
}

// Gathers the macro attribute of each LEAK element. Being a set, it counts a macro with several
// leaks once.
std::set<std::string> macrosIn(const std::string& report)
{
    const std::regex macro(R"re(<LEAK [^>]*macro="([^"]*)")re");
    std::set<std::string> found;
    for (std::sregex_iterator match(report.begin(), report.end(), macro), end; match != end; ++match)
        found.insert((*match)[1]);
    return found;
}

TEST(Library, WritesTheLeakReportBeforeItTakesItsTablesDownInReverseOrder)
{
    // The report lands beside the program, so a copy runs in this test's own folder.
    const std::string name = kIsWindows ? "tracing_host.exe" : "tracing_host";
    const std::string host = fs::absolute(name).string();
    fs::copy_file(TESK_BINARY_DIR "/" + name, host);
    if (kIsWindows) setVariable("PATH", fs::absolute(TESK_BINARY_DIR).make_preferred().string()); // its DLLs

    // The quotes keep a path with spaces together. The child inherits the current folder, so
    // order.txt lands where the next line reads it.
    ASSERT_EQ(std::system(('"' + host + "\" > order.txt").c_str()), 0);
    EXPECT_THAT(linesStartingWith(readFile("order.txt"), "freed: "),
                ElementsAre("tracer", "error log", "profiler", "registry", "label set"));
    // Further macros may be in the report; these five must be.
    EXPECT_THAT(macrosIn(readFile(host + ".mem.xml-leaks")),
                IsSupersetOf({"label", "label set", "registry", "profiler", "error log"}));
}

} // namespace
} // namespace tesk::test
