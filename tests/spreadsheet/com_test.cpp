// The library on the system's own COM, with the application in a process of its own.
#include "spreadsheet/fixture.h"

#if defined(_WIN32)

#include "spreadsheet/server/windows/local_server.h"
#include "support/scratch.h"

namespace tesk::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The exit codes by which the tests tell how the server's process ended: 0 when the library
// terminated it, 7 when it came to its own end, as after stop().
constexpr DWORD kTerminated = 0;
constexpr DWORD kEndedByItself = 7;

// CoGetApartmentType fails on a thread where COM is not initialized, so its success is the answer.
// The two results are not used but have to be given a place.
bool isInApartment()
{
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

TEST(SpreadsheetCom, AStartedInstanceDoesNotOutliveRelease)
{
    LocalServer server;
    Session session;
    ASSERT_EQ(session.Init(0, 0), S_OK);

    std::string text;
    EXPECT_EQ(session.NewFile(), S_OK);
    EXPECT_EQ(session.AddAsheet("Parts"), S_OK);
    EXPECT_EQ(session.SetItem(2, 800, "caf\xE9"), S_OK);
    EXPECT_EQ(session.GetItem(2, 800, text), S_OK);
    EXPECT_EQ(text, "caf\xE9");
    EXPECT_EQ(session.SaveAs("book"), S_OK);
    // The byte E9 of the Western code page is U+00E9, and the server writes it down as such. This
    // shows the text was converted on the way out, which getting the same byte back would not
    // prove.
    EXPECT_EQ(readFile("book"), "workbook\n[Sheet1]\n[Parts]\n2 800 caf<00E9>\n");

    EXPECT_EQ(session.Release(0), S_OK);
    EXPECT_EQ(server.awaitExit(), kTerminated);
    EXPECT_THAT(readFile("journal"), Not(HasSubstr("Quit")));
}

TEST(SpreadsheetCom, TheProcessIsHeldBeforeItIsAskedToQuit)
{
    // Static, because the replacement has to be a plain function pointer and so cannot capture a
    // local.
    static std::string journalAtOpening;
    const ImportPatch opening(
        "OpenProcess", +[](DWORD access, BOOL inherits, DWORD id) {
            journalAtOpening = readFile("journal");
            return OpenProcess(access, inherits, id);
        });
    LocalServer server;
    Session session;
    ASSERT_EQ(session.Init(1, 0), S_OK);

    EXPECT_EQ(session.Release(1), S_OK);
    // After Quit the process may end before it is terminated, so either code will do.
    EXPECT_THAT(server.awaitExit(), testing::AnyOf(kTerminated, kEndedByItself));
    // When the process was opened, neither Close nor Quit had been called yet. Opened later, the
    // process might already be gone.
    EXPECT_THAT(journalAtOpening, EndsWith("UserControl = bool 1\n"));
    EXPECT_THAT(readFile("journal"), EndsWith("Workbooks.Close()\nApplication.Quit()\n"));
}

TEST(SpreadsheetCom, ARunningInstanceIsUsedAndLeftRunning)
{
    LocalServer server;
    ASSERT_TRUE(server.startAsUser());
    Session session;
    ASSERT_EQ(session.Init(1, 1), S_OK);
    EXPECT_EQ(session.NewFile(), S_OK);
    EXPECT_EQ(session.Release(1), S_OK);
    // Only the session's own workbook is closed. There is no Quit, and the server goes on until
    // stop() below.
    EXPECT_THAT(readFile("journal"), EndsWith("Workbook.Close(short 0, _, _)\n"));

    server.stop();
    EXPECT_EQ(server.awaitExit(), kEndedByItself);
}

TEST(SpreadsheetCom, AConversionLetsItsInstanceEnd)
{
    writeFile("in.csv", "a,b\n");
    {
        // With no server to start, the result is -2. The scope ends this state before the
        // LocalServer is made.
        const PrivateClass withoutServer;
        EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), -2);
    }
    LocalServer server;
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 0);
    EXPECT_EQ(readFile("book"), "workbook\n[Sheet1]\n1 1 a\n1 2 b\n");
    EXPECT_EQ(server.awaitExit(), kEndedByItself);
}

TEST(SpreadsheetCom, OnlyAProcessKnownToBeTheApplicationIsTerminated)
{
    static int terminations;
    // Counts and terminates nothing. The window below belongs to the test's own process, so the
    // real function would end the test itself. The count is never 0 here, which the caller reads
    // as success.
    const ImportPatch sparing(
        "TerminateProcess", +[](HANDLE, UINT) { return ++terminations; });
    const int window = HandleToLong(
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    const Answer gone = Failure{HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)};
    const Answer busy = Failure{RPC_E_CALL_REJECTED};

    // The answer to Hwnd during Init, the answer during Release, and the terminations expected. A
    // window known from Init is enough as long as the application still answers at Release, even
    // if only with a refusal or an exception. If the server is gone or disconnected, or the window
    // is 0, the process is spared.
    const std::tuple<Answer, Answer, int> cases[] = {
        {window, window, 1},
        {window, busy, 1},
        {window, Failure{DISP_E_EXCEPTION}, 1},
        {window, Failure{kInjected}, 1},
        {window, gone, 0},
        {window, Failure{RPC_E_DISCONNECTED}, 0},
        {window, 0, 0},
        {busy, busy, 0},
        {0, 0, 0},
    };
    for (const auto& [atInit, atRelease, expected] : cases) {
        CheckedApplication application;
        Session session;
        application.answer("Hwnd", atInit);
        EXPECT_EQ(session.Init(0, 0), S_OK);
        application.answer("Hwnd", atRelease);
        terminations = 0;
        session.Release(1);
        EXPECT_EQ(terminations, expected);
    }
}

TEST(SpreadsheetCom, TheThreadsApartmentIsLeftAsItWasFound)
{
    const CheckedApplication application;
    const auto work = [] {
        // The session is a temporary, so it is gone again, with whatever it did to the apartment,
        // before the next line.
        EXPECT_EQ(Session().Init(0, 0), S_OK);
        EXPECT_EQ(YkExcelConvert(0, "absent", "book"), 1);
    };
    work();
    EXPECT_FALSE(isInApartment());

    // Checks both directions: had the library uninitialized once too often, the first check would
    // fail; had it left one initialization behind, the thread would still be in an apartment after
    // CoUninitialize.
    for (const COINIT kind : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}) {
        CoInitializeEx(nullptr, kind);
        work();
        EXPECT_TRUE(isInApartment());
        CoUninitialize();
        EXPECT_FALSE(isInApartment());
    }

    const ImportPatch failing(
        "CoInitialize", +[](void*) { return E_OUTOFMEMORY; });
    CoInitialize(nullptr);
    EXPECT_EQ(Session().Init(0, 0), E_OUTOFMEMORY);
    EXPECT_EQ(YkExcelConvert(0, "absent", "book"), 1);
    // An initialization that failed must not be paired with a CoUninitialize, which would take
    // away the one made by the test.
    EXPECT_TRUE(isInApartment());
    CoUninitialize();
}

} // namespace
} // namespace tesk::test

#else

TEST(SpreadsheetCom, ServersRunInProcessesOfTheirOwn)
{
    GTEST_SKIP() << "on Linux a server is an object in the host's process, and there are no apartments";
}

#endif
