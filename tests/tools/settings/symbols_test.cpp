#include "support/clock.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"
#include "tesk/tools/module.h"
#include "tesk/tools/symbols.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace tesk::test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Symbols : public testing::Test {
    void SetUp() override { startTools(); }

    TickingClock clock_;
};

int pass()
{
    return -1;
}

TEST_F(Symbols, NumbersOfEachTypeAndCaseAreApartAndReturnToTheirLatestDefault)
{
    YkSymLogInt("a", 4);
    YkSymLogInt("a", 5);
    YkSymLogInt("A", 6);
    YkSymLogDbl("a", 0.5);
    EXPECT_EQ(YkSymSetInt("a", 7), 1);
    EXPECT_EQ(YkSymSetDbl("a", 0.75), 1);
    EXPECT_EQ(YkSymGetInt("a"), 7);
    EXPECT_EQ(YkSymGetInt("A"), 6);
    EXPECT_EQ(YkSymGetDbl("a"), 0.75);

    EXPECT_EQ(YkSymGlobalReset(), 0);
    int whole = 0;
    double real = 0;
    EXPECT_TRUE(YkSymTryGetInt("a", &whole) == 1 && whole == 5);
    EXPECT_TRUE(YkSymTryGetDbl("a", &real) == 1 && real == 0.5);
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(Symbols, TheHookComesBeforeTheTableAndThatBeforeTheVariable)
{
    int variable = 3;
    YkSymLog("x", &variable, 99.0);
    EXPECT_EQ(YkSymGetInt("x"), 3);
    EXPECT_EQ(YkSymSetInt("x", 4), 1);

    YkSymLogInt("x", 10);
    YkSymSetInt("x", 11);

    static int hooked = 20;
    static bool answers = true;
    YkSymSetIntGetter([](const char*, int* out) -> int { return *out = hooked, answers; });
    YkSymSetIntSetter([](const char*, int value) -> int { return hooked = value, answers; });
    EXPECT_EQ(YkSymSetInt("x", 21), 1);
    EXPECT_EQ(YkSymGetInt("x"), 21);

    answers = false;
    EXPECT_EQ(YkSymGetInt("x"), 11);
    int out = 9;
    EXPECT_TRUE(YkSymTryGetInt("unknown", &out) == 0 && out == 0);
    EXPECT_EQ(variable, 4);
}

TEST_F(Symbols, DoublesHaveTheirOwnHooksAndVariables)
{
    double variable = 1.5;
    YkSymLog("x", &variable, 0);
    EXPECT_EQ(YkSymSetDbl("x", YkSymGetDbl("x") + 0.1), 1);

    static double hooked = 0;
    YkSymSetDblGetter([](const char*, double* out) { return *out = hooked, 1; });
    YkSymSetDblSetter([](const char*, double value) { return hooked = value, 1; });
    YkSymSetDbl("x", 2.5);
    EXPECT_EQ(YkSymGetDbl("x"), 2.5);

    YkSymSetDblGetter(nullptr);
    EXPECT_EQ(YkSymGetDbl("x"), 1.5 + 0.1);
}

TEST_F(Symbols, AnUnknownRemovedOrNullAddressIsLoggedOnlyByTheLoudCalls)
{
    int variable = 1;
    for (const char* name : {"removed", "null"}) YkSymLog(name, &variable, 0);
    void* address = nullptr;
    EXPECT_TRUE(YkSymGet("removed", &address) == 0 && address == &variable);
    YkSymLogOff("removed");
    YkSymLogOff("unknown");
    YkSymLog("null", nullptr, 0);

    for (const char* name : {"unknown", "removed", "null"}) {
        double real = 1;
        EXPECT_TRUE(YkSymTryGetDbl(name, &real) == 0 && real == 0);
        EXPECT_TRUE(YkSymGet(name, &address) == 0 && address == nullptr);
        EXPECT_EQ(YkSymGetFcnNoErr(name), nullptr);
        EXPECT_EQ(YkSymGetTestFcn(name), nullptr);
        EXPECT_THAT(takeAlerts(), IsEmpty());

        EXPECT_EQ(YkSymGetFcn(name), nullptr);
        EXPECT_EQ(YkSymGetInt(name) + YkSymGetDbl(name) + YkSymSetInt(name, 1) + YkSymSetDbl(name, 1), 0);
        EXPECT_EQ(takeAlerts(), std::vector(5, 66));
        EXPECT_THAT(takeHostTexts(), testing::Each(HasSubstr(name)));
    }
}

TEST_F(Symbols, ANumberIsNeverStoredIntoAFunction)
{
    YkSymLogFcn("mine", reinterpret_cast<void*>(pass));
    for (const char* name : {"mine", "VerNum", "f_report"}) {
        EXPECT_NE(YkSymGetFcn(name), nullptr);
        EXPECT_EQ(YkSymSetInt(name, 1) + YkSymSetDbl(name, 1), 0);
        EXPECT_THAT(takeAlerts(), ElementsAre(66, 66));
    }
}

TEST_F(Symbols, TheFirstGetAndEveryEleventhCheckTheMemory)
{
    static int call = 0;
    static std::vector<int> checks;
    const auto check = +[](void* /*status*/) { return checks.push_back(call), 0; };
    const ImportPatch posix("sysinfo", check), windows("GlobalMemoryStatus", check);
    void* address = nullptr;
    for (call = 1; call <= 23; ++call) YkSymGet("VerNum", &address);
    EXPECT_THAT(checks, ElementsAre(1, 12, 23));
}

TEST_F(Symbols, AHookThatThrowsFailsTheCall)
{
    YkSymLogInt("x", 1);
    YkSymSetIntGetter([](const char*, int*) -> int { throw std::runtime_error("hook"); });
    YkSymSetIntSetter([](const char*, int) -> int { throw 1; });
    int out = 9;
    EXPECT_TRUE(YkSymTryGetInt("x", &out) == 0 && out == 0);
    EXPECT_EQ(YkSymGetInt("x"), 0);
    EXPECT_EQ(YkSymSetInt("x", 2), 0);
    EXPECT_THAT(takeAlerts(), ElementsAre(67, 67));
}

TEST_F(Symbols, RegisteringWithoutMemoryDoesNothing)
{
    constexpr const char* kName = "a name too long to be kept inside a string";
    sweep<AllocationFault>([&](auto attempt) {
        const bool failed = attempt([&] { YkSymLogInt(kName, 5); });
        int out = 0;
        EXPECT_EQ(YkSymTryGetInt(kName, &out), !failed);
    });
}

TEST_F(Symbols, SelfTestsAndHooksOutliveTools)
{
    YkSymLogTestFcn("good%s", pass);
    YkSymLogTestFcn("bad", [] { return 0; });
    YkSymLogTestFcn("null", nullptr);
    YkSymLogInt("number", 1);
    YkSymLogDbl("number", 1);
    YkSymSetIntGetter([](const char* name, int* out) -> int { return *out = 7, name[0] == 'h'; });
    YkToolsExit();
    takeHostCalls();

    int whole = 0;
    double real = 0;
    EXPECT_EQ(YkSymTryGetInt("number", &whole) + YkSymTryGetDbl("number", &real), 0);
    EXPECT_EQ(YkSymGetFcnNoErr("VerNum"), nullptr);
    EXPECT_EQ(YkSymGetInt("hooked"), 7);
    EXPECT_EQ(YkSymGetTestFcn("good%s"), pass);
    YkSymExecAllTestFcns();
    EXPECT_THAT(takeHostCalls(),
                testing::UnorderedElementsAre("EsPut(, 0, 1) [Pass] good%s", "EsPut(, 0, 5) [Fail] bad",
                                              "EsPut(, 0, 5) [Fail] null"));
}

TEST_F(Symbols, ASelfTestThatThrowsEndsTheRun)
{
    static int runs = 0;
    for (const char* name : {"one", "two"}) YkSymLogTestFcn(name, []() -> int { throw ++runs; });
    YkSymExecAllTestFcns();
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

} // namespace
