#include "support/environment.h"
#include "support/fake_host.h"
#include "support/installation.h"
#include "tesk/tools/escape.h"
#include "tesk/tools/module.h"
#include "tesk/tools/text_files.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <csignal>
#include <thread>
#include <type_traits>

using namespace tesk::test;
using testing::ElementsAre;

namespace {

std::string called;

template <char Name>
void note()
{
    called += Name;
}

/// The callbacks that a new escape calls.
std::string calledByEscape()
{
    called.clear();
    YkEscReset();
    YkEscHandler();
    YkEscHandler();
    return called;
}

TEST(Escape, FourCallbacksRunOncePerEscapeInTheOrderOfTheirSlots)
{
    startTools();
    for (const YkCallback callback : {note<'a'>, note<'b'>, note<'a'>, note<'c'>})
        EXPECT_EQ(YkEscAddCall(callback), 0);
    EXPECT_EQ(YkEscAddCall(note<'d'>), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(29));
    EXPECT_EQ(calledByEscape(), "abac");
    EXPECT_EQ(YgEscapeFlag, 1);

    EXPECT_EQ(YkEscDelCall(note<'a'>) + YkEscDelCall(note<'x'>) + YkEscAddCall(note<'d'>), 0);
    EXPECT_EQ(calledByEscape(), "dbac");

    for (const auto clear : {YkEscDelAllCalls, YkEscInit}) {
        EXPECT_EQ(clear(), 0);
        EXPECT_EQ(calledByEscape(), "");
        YkEscAddCall(note<'e'>);
    }
}

TEST(Escape, TheDefaultHooksBracketAComputation)
{
    YgEscNumChk = 7;
    YkEscHandler();
    EXPECT_EQ(YkEscFnStart(100), 0);
    EXPECT_TRUE(YgEscMaxChk == 100 && YgEscNumChk == 0 && YgEscapeFlag == 0);

    YgEscNumChk = 101;
    EXPECT_TRUE(YkEscFnCheck() == 0 && YgEscNumChk == 0);
    YkEscHandler();
    YgEscapeDisable = 1;
    EXPECT_EQ(YkEscFnCheck(), 1);

    YkEscFnEnd();
    EXPECT_TRUE(YgEscMaxChk == INT_MAX && YgEscapeFlag == 0);
}

TEST(Escape, TheEscaperHooksAndTheirFlagsAreEmptyAndStaySo)
{
    static_assert(std::is_same_v<decltype(YgEscapeErrorTime), std::int64_t>);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(YkEscaperPush == nullptr && YkEscaperPop == nullptr);
        EXPECT_EQ((std::array{YgSkipPushEscaper, YgEchoEscaped, YgInLowLevelEscape}), (std::array{0, 0, 0}));
        EXPECT_EQ(YgEscapeErrorTime, 0);
        startTools();
    }
}

TEST(Escape, ARequestReachesAnotherThread)
{
    std::thread computation([] {
        while (!YkEscFnCheck()) std::this_thread::yield();
    });
    YkEscHandler();
    computation.join();
    EXPECT_EQ(YgEscapeFlag, 1);
}

constexpr int kSignals[] = {SIGINT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM};

TEST(Signals, EachIsReportedOnceAndHandedToTheSystem)
{
    startTools();
    YkSigAddCall(note<'x'>);
    YkSigDelAllCalls();
    for (int slot = 0; slot < 32; ++slot) ASSERT_EQ(YkSigAddCall(slot == 31 ? note<'z'> : note<'a'>), 0);
    EXPECT_EQ(YkSigAddCall(note<'x'>), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(30));
    for (int slot = 0; slot < 30; ++slot) YkSigDelCall(note<'a'>);

    static unsigned raised = 0;
    const ImportPatch posix(
        "raise", +[](int signal) { return raised = signal, 0; });
    const ImportPatch windows(
        "RaiseException", +[](unsigned code, unsigned, unsigned, void*) { raised = code; });
    EXPECT_EQ(YkSigInit(), 0);
    for (const int signal : kSignals) {
        called.clear();
        EXPECT_EQ(printedBy([&] { std::raise(signal); }),
                  "\n" + std::string(YkMsg(YkToolsMsgID(), 1)) + "\n");
        EXPECT_EQ(called, "az");
        EXPECT_EQ(raised, !kIsWindows ? signal : signal == SIGSEGV ? 0xC0000005 : 0x80000003);
        EXPECT_EQ(std::signal(signal, SIG_DFL), SIG_DFL);
    }
}

TEST(Signals, NoneIsCaughtWhenTheEnvironmentSaysSo)
{
    startTools();
    for (const int signal : kSignals) std::signal(signal, SIG_IGN);
    setVariable("YK_SIG_DISABLE", "0");
    EXPECT_EQ(printedBy(YkSigInit), std::string(YkMsg(YkToolsMsgID(), 0)) + "\n");
    for (const int signal : kSignals) EXPECT_EQ(std::signal(signal, SIG_DFL), SIG_IGN);
}

} // namespace
