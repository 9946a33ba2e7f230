#include "tesk/tools_api.h"

#include "support/environment.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kExtension = kIsWindows ? ".exe" : "";
constexpr int kFileNotFound = 2;

/// A copy of programs/child.cpp. @return its path, as the command interpreter takes it.
std::string installChild(const std::string& folder = "bin", const std::string& name = "child")
{
    fs::create_directories(folder);
    fs::copy_file(TESK_BINARY_DIR "/system_child" + kExtension, folder + "/" + name + kExtension);
    return folder + (kIsWindows ? "\\" : "/") + name + kExtension;
}

std::string awaitFile(const char* name)
{
    // Windows may refuse to open a file for a moment while the child renames it into place.
    for (int round = 0; round < 12'000; ++round) {
        if (std::ifstream file(name, std::ios::binary); file)
            return {std::istreambuf_iterator<char>(file), {}};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << name << " did not appear";
    return {};
}

/// Lets a child that was started with "await go record done" run to its end.
void releaseChild()
{
    EXPECT_FALSE(fs::exists("done"));
    writeFile("go", "");
    awaitFile("done");
}

std::vector<unsigned> processesNamed(const std::string& name)
{
    std::vector<unsigned> ids(4096);
    int count = -1;
    EXPECT_EQ(YkProcessFind(name.c_str(), &count, ids.data()), 0);
    ids.resize(count);
    return ids;
}

TEST(ShellCommand, PassesOnTheErrorOutputOfAFailureOnly)
{
    const std::string child = installChild();
    EXPECT_EQ(YkSysCmd((child + " err noise exit 0").c_str(), 0), 0);
    EXPECT_EQ(YkSysCmd((child + " exit 3").c_str(), 0), 1);
    EXPECT_THAT(takeHostCalls(), IsEmpty());

    EXPECT_EQ(YkSysCmd((child + " err broken exit 3").c_str(), 0), 1);
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsLogGeneral(Tools, 0, 3) broken"));
}

TEST(ShellCommand, ItsThreadDrainsAFloodAndStandardErrorComesBack)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(YkSysCmd((installChild() + " err first flood 500000 exit 1").c_str(), 0), 1);
    std::fputs("afterwards", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "afterwards");
    EXPECT_THAT(takeHostTexts(), ElementsAre("first" + std::string(506, 'x')));
}

TEST(ShellCommand, DoesNotWaitForAProgramThatItLeavesRunning)
{
    const std::string command = installChild() + " await go record done";
    EXPECT_EQ(YkSysCmd((kIsWindows ? "start /b " + command : command + " &").c_str(), 0), 0);
    releaseChild();
}

TEST(ShellCommand, QuietModesWriteToTheNullFileWhateverItsFolderIsCalled)
{
    const std::string child = installChild();
    for (const std::string& folder :
         std::vector<std::string>{"a b", "a&echo", "it's $a", std::string(150, 'n')}) {
        fs::create_directory(folder);
        setVariable("TEMP", (fs::current_path() / folder).string());
        EXPECT_EQ(YkSysCmd((child + " out hello").c_str(), 1), 0) << folder;
        EXPECT_EQ(readFile(folder + "/nulls"), "hello") << folder;
    }
    EXPECT_FALSE(fs::exists("a"));

    setVariable("TEMP", "");
    EXPECT_EQ(YkSysCmd((child + " out loud").c_str(), 4), 0);
    EXPECT_FALSE(fs::exists("nulls"));
    EXPECT_EQ(YkSysCmd((child + " out quiet").c_str(), 2), 0);
    EXPECT_EQ(readFile("nulls"), "quiet");
}

TEST(ShellCommand, TheRedirectionLeavesTheCommandsOwnQuotesAndPercentSignsAlone)
{
    setVariable("TEMP", "");
    const std::string command = '"' + installChild("my programs") + R"(" out "two words")";
    EXPECT_EQ(YkSysCmd((kIsWindows ? '"' + command + '"' : command).c_str(), 1), 0);
    EXPECT_EQ(readFile("nulls"), "two words");

    EXPECT_EQ(YkSysCmd((installChild() + " out 50%").c_str(), 1), 0);
    EXPECT_EQ(readFile("nulls"), "50%");
}

TEST(ShellCommand, IsNotRunWhenItsErrorOutputCannotBeCaught)
{
    startTools();
    const ImportPatch pipe(
        kIsWindows ? "_pipe" : "pipe2", +[] { return -1; });
    EXPECT_EQ(YkSysCmd((installChild() + " record ran").c_str(), 0), 1);
    EXPECT_FALSE(fs::exists("ran"));
    EXPECT_THAT(takeAlerts(), ElementsAre(19));
}

TEST(ShellCommand, FailsCleanlyWhenMemoryRunsOut)
{
    startTools();
    setVariable("TEMP", "");
    const std::string command = installChild() + " out hello";
    sweep<AllocationFault>([&](auto attempt) {
        fs::remove("nulls");
        int result = -1;
        attempt([&] { result = YkSysCmd(command.c_str(), 1); });
        EXPECT_EQ(readFile("nulls"), result == 0 ? "hello" : "");
    });
}

TEST(HiddenCommand, ReturnsTheExitCodeOrZeroWhileItRuns)
{
    const std::string child = installChild();
    EXPECT_EQ(YkSysCmdHddn((child + " exit 7").c_str(), 1), 7);
    EXPECT_EQ(YkSysCmdHddn((child + " await go record done exit 7").c_str(), 0), 0);
    releaseChild();
}

TEST(HiddenCommand, UsesTheNamedInterpreterOrElseTheSystemsOwn)
{
    installChild(".", "cmd"); // must not be taken for the interpreter
    setVariable("COMSPEC", "");
    EXPECT_EQ(YkSysCmdHddn("exit 5", 1), 5);
    setVariable("COMSPEC", "absent.exe");
    EXPECT_EQ(YkSysCmdHddn("exit 5", 1), kFileNotFound);
    setVariable("COMSPEC", std::string(4092, 'x'));
    EXPECT_EQ(YkSysCmdHddn("exit 5", 1), 1);
}

TEST(Exec, StartsAProgramFromBinWithUpToThirtyArguments)
{
    installChild();
    std::intptr_t result = -1;
    const char* const x = "x";
    EXPECT_EQ(YkExec(("child" + kExtension).c_str(), &result, "record", "seen", x, x, x, x, x, x, x, x, x, x,
                     x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, "last", "dropped", nullptr),
              0);
    EXPECT_NE(result, -1);
    EXPECT_THAT(awaitFile("seen"), testing::EndsWith("[x][last]"));
}

TEST(Exec, LogsAProgramThatIsMissingOrCannotStart)
{
    startTools();
    std::intptr_t result = 0;
    EXPECT_EQ(YkExec("absent.exe", &result, nullptr), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(41));

    writeFile("bin/text.exe", "not a program");
    EXPECT_EQ(YkExec("text.exe", &result, nullptr), 1);
    EXPECT_EQ(result, -1);
    EXPECT_THAT(takeAlerts(), ElementsAre(36));
}

TEST(RunApp, PassesTheCommandLineAndReturnsTheExitCode)
{
    const std::string child = installChild("my programs");
    std::string line = R"(child record seen "two words" a;b exit 9)";
    EXPECT_EQ(YkRunApp(child.c_str(), line.data(), 1, 1), 9);
    EXPECT_EQ(readFile("seen"), "[two words][a;b][exit][9]");

    line = '"' + child + "\" await go record done exit 9";
    EXPECT_EQ(YkRunApp(nullptr, line.data(), 0, 0), 0);
    releaseChild();

    EXPECT_EQ(YkRunApp("absent.exe", nullptr, 1, 0), kFileNotFound);
}

TEST(RunApp, TheShortFormTakesAPathAndNothingElse)
{
    const std::string child = installChild("my programs");
    EXPECT_EQ(YkRunApp2((child + "\" \"exit").c_str(), 1), 0);
    EXPECT_EQ(YkRunApp2("absent.exe", 1), 0);
    EXPECT_EQ(YkRunApp2(child.c_str(), 0), 1);
    awaitFile("started");
}

TEST(ProcessFind, MatchesTheStartOfTheFileNameOrOfTheFullPath)
{
    // The final dash keeps this name from being the start of one that another test uses meanwhile.
    const std::string unique = fs::current_path().filename().string() + "-";
    std::string line = installChild("bin", unique + "child") + " record running await go record done";
    ASSERT_EQ(YkRunApp(nullptr, line.data(), 0, 0), 0);
    awaitFile("running");

    const std::vector<unsigned> ids = processesNamed("TESK" + unique.substr(4));
    EXPECT_EQ(ids.size(), 1);
    EXPECT_THAT(processesNamed(unique.substr(1)), IsEmpty());

    EXPECT_EQ(processesNamed(fullPath("bin") + "\\tesk"), ids);
    EXPECT_THAT(processesNamed("bin\\tesk"), IsEmpty());
    releaseChild();
}

#if defined(_WIN32)

LONG WINAPI describeNt4(OSVERSIONINFOEXW* version)
{
    version->dwPlatformId = VER_PLATFORM_WIN32_NT;
    version->dwMajorVersion = 4;
    return 0;
}

void* findAsOnNt4(HMODULE module, const char* name)
{
    return std::string_view(name) == "RtlGetVersion" ? reinterpret_cast<void*>(describeNt4)
                                                     : reinterpret_cast<void*>(GetProcAddress(module, name));
}

TEST(ProcessFind, UsesTheProcessStatusLibraryOnNt4)
{
    const ImportPatch nt4("GetProcAddress", findAsOnNt4);
    EXPECT_THAT(processesNamed("system_tests"), testing::Contains(GetCurrentProcessId()));

    const ImportPatch missing(
        "LoadLibraryA", +[](const char* name) { return name[0] == 'P' ? nullptr : LoadLibraryA(name); });
    int count = -1;
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkProcessFind("x", &count, nullptr), 1); }),
              "Error: Unable to load library PSAPI.DLL\n");
    EXPECT_EQ(count, 0);
}

#endif

TEST(Mould, HandsArgumentsToTheModuleAndResultsBack)
{
    EXPECT_EQ(NqMoldExit(1, 2, 3, 4), 0);
    EXPECT_EQ(NqMoldInit(), 42);
    EXPECT_EQ(NqMoldExit(1, 2, 3, 4), 1234);
    EXPECT_EQ(NqMoldExit(5, 6, 7, 8), 5678);
}

TEST(Mould, AMissingModuleOrEntryIsNoFailure)
{
    for (const char* call :
         {kIsWindows ? "LoadLibraryA" : "dlopen", kIsWindows ? "GetProcAddress" : "dlsym"}) {
        const ImportPatch missing(
            call, +[]() -> void* { return nullptr; });
        EXPECT_EQ(NqMoldInit(), 0);
        EXPECT_EQ(NqMoldExit(1, 2, 3, 4), 0);
    }
}

} // namespace
} // namespace tesk::test
