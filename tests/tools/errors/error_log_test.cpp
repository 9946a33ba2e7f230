/*
 * Follows an error record from the logging call to the host, the list, the counters and the
 * display. The fixture starts Tools on a set of alerts, registers the same alerts as a second
 * module and names a running function in the host's context. Tests log through one of the fronts,
 * then compare what the fake host received with what the list and counters hold. A module and
 * number logged twice within one second give one record, so tests that reuse a number must move
 * the clock.
 */
#include "tesk/tools/error_log.h"

#include "support/clock.h"
#include "support/code_page.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/scratch.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace tesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each line is a number, a level and a printf format. Alerts 3 and 7 to 10 hold conversions that
// need care: a write through %n, a long long, huge widths or precisions, and sizes taken from
// arguments.
constexpr char kAlerts[] = "1,0,Disk %s is %d%% full\n"
                           "2,1,100%% sure\n"
                           "3,2,Count%n\n"
                           "4,1,Size %5d\n"
                           "5,1,Name %.3s\n"
                           "6,1,%s\n"
                           "7,1,Wide %lld\n"
                           "8,1,Vast %-50000000d\n"
                           "9,1,Fine %5.50000000d\n"
                           "10,1,Star %*d|%.*s\n";

/// Tools is started on the alerts above, which are also registered a second time as another module's.
class ErrorLog : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile("text/Tools.ALERT", kAlerts);
        writeFile("text/Tools.MSG", "A,a\n");
        writeFile("text/Other.ALERT", kAlerts);
        ASSERT_EQ(YkToolsInit(0, nullptr), 0);
        ASSERT_EQ(YkErrLoadFile("Other.ALERT", &other), 0);
        *BaseContext() = {.name = "extrude", .label = 9};
        // Drops any host calls made while starting up, so that a test sees only its own.
        BaseClearEvents();
    }

    static std::array<int, 3> counters()
    {
        std::array<int, 3> counts{};
        // Reading sets the level 1 count back to 0, so two calls in a row need not agree. The last
        // count stays as it is.
        YkErrStatus(&counts[0], &counts[1], &counts[2]);
        return counts;
    }

    static std::array<int, 3> record(int index)
    {
        // The fill shows that the zeros expected for an index past the end are written by the
        // call.
        std::array<int, 3> moduleNumberLevel{-1, -1, -1};
        YkErrInq(index, &moduleNumberLevel[0], &moduleNumberLevel[1], &moduleNumberLevel[2]);
        return moduleNumberLevel;
    }

    int other = -1;
    FakeClock clock{1'000'000};
};

TEST_F(ErrorLog, KeepsRecordsInOrderAndRemovesTheOldest)
{
    YkErrLogFmt(other, 1, "", 0, "C", 99);
    YkErrLogNum(other, 2, nullptr, 0);
    YkErrLogMsg(8, 5, "", 0, "plain");
    // The last number is the host's own grade: level 0 goes out as 4 and level 1 as 3. Level 5
    // also goes out as 4, although the record keeps the 5.
    EXPECT_THAT(takeHostCalls(),
                ElementsAre("EsLogGeneral(extrude, 9, 4) Disk C is 99% full",
                            "EsLogGeneral(extrude, 9, 3) 100% sure", "EsLogGeneral(extrude, 9, 4) plain"));
    EXPECT_THAT(record(1), ElementsAre(other, 2, 1));
    EXPECT_THAT(record(2), ElementsAre(0, 8, 5));
    EXPECT_THAT(record(3), ElementsAre(-1, 0, 0));
    // Counts the given level and those below it, here 0 and 1 but not 5.
    EXPECT_EQ(YkErrCntLevel(1), 2);

    // Takes the oldest record, not the newest, and returns 1 once the list is empty.
    EXPECT_EQ(YkErrDelLast(), 0);
    EXPECT_FALSE(YkErrIsLogged(other, 1));
    EXPECT_TRUE(YkErrIsLogged(other, 2));
    YkErrClear();
    EXPECT_EQ(YkErrDelLast(), 1);
    YkErrLogMsg(9, 0, "", 0, "again");
    EXPECT_THAT(takeAlerts(), ElementsAre(9));
}

TEST_F(ErrorLog, CountsARepeatWithinTheSecondButDropsIt)
{
    YkErrInt(4, 1);
    // Dropped despite its other level and text, because YkErrLogMsg files under module 0 as
    // YkErrInt does. The same number under the other module is a different key.
    YkErrLogMsg(4, 2, "", 0, "shares the key of Tools alert 4");
    YkErrLogFmt(other, 4, "", 0, 2);
    EXPECT_EQ(YkErrDisplay(), 0);
    YkErrInt(4, 9); // neither another argument nor the display makes it new
    clock.advance(1);
    YkErrInt(4, 3);
    EXPECT_THAT(takeHostTexts(), ElementsAre("Size     1", "Size     2", "Size     3"));
    // Dropped repeats are counted too: four calls at level 1, though only three reached the host,
    // and one at level 2.
    EXPECT_THAT(counters(), ElementsAre(0, 4, 1));

    int count = 0;
    YkErrStatus(&count, nullptr, &count);
    EXPECT_THAT(counters(), ElementsAre(0, 0, 1));
}

TEST_F(ErrorLog, UsesATextThatDoesNotFitItsArgumentsAsItStands)
{
    // Alert 5 is used twice below and would be dropped the second time if the clock stood still.
    const TickingClock ticking;
    int untouched = -1;
    YkErrLogFmt(other, 3, "", 0, &untouched);
    YkErrLogNum(other, 4, "", 0);
    YkErrInt(5, 1);
    YkErrInt(7, 1);
    YkErrStr(1, "C");
    YkErrStr(5, "%s%s%s");
    YkErrStr(2, "unused");
    // A text is filled in only if its conversions match the arguments in number and type. Alert 2
    // needs none, so its %% still becomes one percent sign. Percent signs inside an argument are
    // plain characters, and %.3s cuts "%s%s%s" to "%s%".
    EXPECT_THAT(takeHostTexts(), ElementsAre("Count%n", "Size %5d", "Name %.3s", "Wide %lld",
                                             "Disk %s is %d%% full", "Name %s%", "100% sure"));
    EXPECT_EQ(untouched, -1);
}

TEST_F(ErrorLog, UsesATextWithAnAbsurdWidthAsItStands)
{
    YkErrInt(8, 1);
    YkErrLogFmt(other, 9, "", 0, 1);
    EXPECT_THAT(takeHostTexts(), ElementsAre("Vast %-50000000d", "Fine %5.50000000d"));
}

TEST_F(ErrorLog, UsesATextAsItStandsWhenAnArgumentMakesItTooWide)
{
    const TickingClock ticking;
    // Width 3, value 5 and precision 2 give "  5|ab". The later calls spoil the width or the
    // precision, and the whole text then stays unfilled. INT_MIN is the hardest width, since its
    // magnitude does not fit an int.
    YkErrLogFmt(other, 10, "", 0, 3, 5, 2, "abc");
    YkErrLogFmt(other, 10, "", 0, 4'000'000, 5, 2, "abc");
    YkErrLogFmt(other, 10, "", 0, 3, 5, INT_MAX, "abc");
    errno = EDOM;
    YkErrLogSysFmt(other, 10, "", 0, INT_MIN, 5, 2, "abc");
    EXPECT_THAT(takeHostTexts(), ElementsAre("Star   5|ab", "Star %*d|%.*s", "Star %*d|%.*s",
                                             "Star %*d|%.*s: " + std::string(std::strerror(EDOM))));
}

TEST_F(ErrorLog, LogsNothingWithoutAText)
{
    EXPECT_EQ(YkErrStr(6, ""), 0);
    // A format that prints nothing counts as success but leaves no record, whereas an unknown
    // alert number fails with 1.
    EXPECT_EQ(YkErrLogMsg(1, 0, "", 0, "%s", ""), 0);
    EXPECT_EQ(YkErrLogNum(other, 99, "", 0), 1);
    EXPECT_EQ(YkErrCnt(), 0);
    EXPECT_THAT(counters(), ElementsAre(1, 1, 0));
}

TEST_F(ErrorLog, LogsAHostFormatThatIsNotWellFormedAsItStands)
{
    // The unfilled text is held to 512 bytes as well, so the percent sign at the end is cut off.
    const std::string longText = std::string(600, 'x') + "%";
    EXPECT_EQ(YkErrLogMsg(1, 0, "", 0, "Progress 100%"), 0);
    EXPECT_EQ(YkErrLogMsg(2, 0, "", 0, "%y of it", 5), 0);
    EXPECT_EQ(YkErrLogVa(-1, 3, 0, "", 0, "%d of %y", 5), 0);
    EXPECT_EQ(YkErrLogMsg(4, 0, "", 0, longText.c_str()), 0);
    EXPECT_THAT(takeHostTexts(),
                ElementsAre("Progress 100%", "%y of it", "%d of %y", longText.substr(0, 512)));

    // Writing through an argument, or choosing arguments by position, stays refused.
    int untouched = -1;
    EXPECT_EQ(YkErrLogMsg(5, 0, "", 0, "%n of it", &untouched), 1);
    // The scan must go on past the malformed %y, or the %hn behind it would be missed and the
    // format accepted.
    EXPECT_EQ(YkErrLogMsg(6, 0, "", 0, "%y and %hn", &untouched), 1);
    EXPECT_EQ(YkErrLogMsg(7, 0, "", 0, "%1$d of it", 5), 1);
    EXPECT_EQ(YkErrLogVa(-1, 8, 0, "", 0, "%*2$d%y", 5, 3), 1);
    EXPECT_THAT(takeHostTexts(), IsEmpty());
    EXPECT_EQ(untouched, -1);
    EXPECT_EQ(YkErrCnt(), 4);
}

// A va_list can only be made inside a function with an ellipsis, so this one stands between the
// test and YkErrLogVarArg.
int logThroughVarArg(int number, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = YkErrLogVarArg(-1, number, 0, "", 0, format, arguments);
    va_end(arguments);
    return result;
}

/// Logs `format` with `argument` through each front that takes a host's format.
template <typename Argument>
void logThroughEachFront(int number, const std::string& format, Argument argument)
{
    // Each front gets a number of its own, so that none is dropped as a repeat of another within
    // the same second.
    EXPECT_EQ(YkErrLogMsg(number, 0, "", 0, format.c_str(), argument), 0) << format;
    EXPECT_EQ(YkErrLogVa(-1, number + 1, 0, "", 0, format.c_str(), argument), 0) << format;
    EXPECT_EQ(logThroughVarArg(number + 2, format.c_str(), argument), 0) << format;
}

/// The first 512 bytes that printf makes of `format`.
template <typename Argument>
std::string printed(const std::string& format, Argument argument)
{
    // Has room for the longest number tried: -1.5e300 with 9999 decimals is a sign, 301 digits, a
    // point and the decimals, 10,302 bytes. Only the first 512 are compared, as that is all the
    // log passes on.
    std::vector<char> text(20'000);
    std::snprintf(text.data(), text.size(), format.c_str(), argument);
    return std::string(text.data()).substr(0, 512);
}

TEST_F(ErrorLog, LogsAHostFormatWiderThan9999AsItStands)
{
    // Each kind of conversion, with the number as a width, a precision or both, behind any flags.
    const char* const shapes[] = {"%N", "%-N", "%0N", "%+.N", "%5.N", "%N.5", "% #N"};
    const auto check = [&](const char* conversion, auto argument) {
        for (const std::string shape : shapes) {
            const auto withNumber = [&](const std::string& number) {
                // The shape "%5.N" with conversion "f" and number 10000 gives "at %5.10000f end".
                std::string format = "at " + shape + conversion + " end";
                return format.replace(format.find('N'), 1, number);
            };
            // 9999 is the last number accepted and 10000 the first refused. The last one does not
            // even fit a 32-bit int, so reading it must not wrap round to something small.
            for (const char* number : {"9999", "10000", "4000000", "2147483647", "99999999999"}) {
                const std::string format = withNumber(number);
                logThroughEachFront(1, format, argument);
                const std::string expected =
                    std::string(number) == "9999" ? printed(format, argument) : format;
                EXPECT_THAT(takeHostTexts(), ElementsAre(expected, expected, expected)) << format;
                YkErrClear();
                // Numbers 1 to 3 come back in the next round and need a new second.
                clock.advance(1);
            }
        }
    };
    for (const char* conversion : {"d", "i", "u", "o", "x", "X", "c"}) check(conversion, 65);
    for (const char* conversion : {"f", "F", "e", "E", "g", "G", "a", "A"}) check(conversion, -1.5e300);
    check("s", "text");
    // How %p shows a null pointer depends on the C library, which is why the expected text comes
    // from printf too.
    check("p", static_cast<void*>(nullptr));
}

/// The first 512 bytes that printf makes of `format` and its arguments.
template <typename... Arguments>
std::string printedWith(const char* format, Arguments... arguments)
{
    std::vector<char> text(20'000);
    std::snprintf(text.data(), text.size(), format, arguments...);
    return std::string(text.data()).substr(0, 512);
}

TEST_F(ErrorLog, LogsAHostFormatAsItStandsWhenAnArgumentMakesItWiderThan9999)
{
    // The widths and precisions come after arguments of each kind, which are read past as printf reads them.
    const auto check = [&](const char* format, bool isPrinted, auto... arguments) {
        const std::string expected = isPrinted ? printedWith(format, arguments...) : format;
        EXPECT_EQ(YkErrLogMsg(1, 0, "", 0, format, arguments...), 0) << format;
        EXPECT_EQ(YkErrLogVa(-1, 2, 0, "", 0, format, arguments...), 0) << format;
        EXPECT_THAT(takeHostTexts(), ElementsAre(expected, expected)) << format;
        YkErrClear();
        clock.advance(1);
    };
    for (const int width : {9999, -9999, 10000, -10000, 4'000'000, INT_MAX, INT_MIN}) {
        // A negative width means its magnitude, aligned left, so -10000 is as wide as 10000.
        const bool fits = width >= -9999 && width <= 9999;
        check("at %*d end", fits, width, 5);
        check("at %-*.3f end", fits, width, 1.5);
        check("%c %s %p %.2e %Lg %lld %ld %hd %zu %*s", fits, 'a', "b", nullptr, 2.5, 1.0L, 3LL, 4L, 5,
              std::size_t{6}, width, "c");
        // Here the number is a precision, and printf treats a negative one as absent, so only the
        // upper limit counts.
        check("%g %d %g %5.*f|", width <= 9999, 1.25, 7, 2.5, width, 1.5);
    }
    check("%*.*d|", false, 3, 10000, 5);
    check("%*.*d|", true, 3, -10000, 5);
}

TEST_F(ErrorLog, CutsALongTextBetweenCharacters)
{
    useCodePage(kJapanese);
    // Leaves one byte of the 512. The "y" fits and the "z" is cut, but the first character of
    // JP_TABLE needs more than one byte and is left out whole.
    const std::string start(511, 'x');
    YkErrLogMsg(1, 0, std::string(300, 's').c_str(), 0, "%syz", start.c_str());
    YkErrLogMsg(2, 0, "", 0, "%s" JP_TABLE "z", start.c_str());
    EXPECT_THAT(takeHostTexts(), ElementsAre(start + "y", start));
}

TEST_F(ErrorLog, AppendsTheRuntimesReason)
{
    const std::string reason = std::strerror(EACCES);
    errno = EACCES;
    // The text is a prefix and not a format, so its percent sign stays. No number is given, and
    // the record is filed as number 1 at level 0.
    YkErrLogSys("100%", "", 0);
    // Set again because the call before may have changed it.
    errno = EACCES;
    YkErrLogSysFmt(other, 5, "", 0, "abcdef");
    errno = -1;
    EXPECT_EQ(YkErrLogSys(nullptr, "", 0), 1);
    EXPECT_THAT(takeHostTexts(), ElementsAre("100% " + reason, "Name abc: " + reason));
    EXPECT_THAT(record(0), ElementsAre(0, 1, 0));
    // The record is filed under module 0, although the call names the other module.
    EXPECT_THAT(record(1), ElementsAre(0, 5, 1));
}

TEST_F(ErrorLog, ForwardsToAFormOrAnOperation)
{
    // The given level 2 goes to the host as grade 1. The file has level 1 for this alert, and that
    // is what counts once the level is asked for.
    YkErrLogVa(other, 2, 2, "", 0, "deferred");
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsLogGeneral(extrude, 9, 1) deferred", "EsEnter(extrude, 4, 0)",
                                             "EsLogGeneral(extrude, 9, 1) deferred", "EsLeave(, 0, 0)"));
    EXPECT_EQ(YkErrCntLevel(1), 1) << "the level is read again from the file";

    *BaseContext() = {.form = "sketch", .field = 3};
    // With a form in the context the first report goes to its field, through EsLogControl instead
    // of EsLogGeneral.
    YkErrLogMsg(1, 1, "", 0, "typed");
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsLogControl(sketch, 3, 3) typed", "EsEnter(sketch, 0, 0)",
                                             "EsLogGeneral(sketch, 3, 3) typed", "EsLeave(, 0, 0)"));

    // Silences the host only; the record is still added to the list.
    BaseContext()->isEnabled = 0;
    YkErrLogMsg(2, 1, "", 0, "kept back");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
    EXPECT_EQ(YkErrCnt(), 3);
}

TEST_F(ErrorLog, SwitchesNestFreezeAndCanBeBypassed)
{
    // Does nothing, as logging is already on, and is not saved up against a later switch-off. Two
    // calls to disable and one to enable therefore leave logging off.
    YkErrEnable();
    YkErrDisable();
    YkErrDisable();
    YkErrEnable();
    EXPECT_EQ(YkErrLogNum(other, 99, "", 0), 0) << "the file is not even read";
    EXPECT_EQ(YgErrOccurred, 1);

    // Lets alert 4 through without touching the nesting, which is still one deep afterwards.
    YkErrTempEnable(1);
    YkErrInt(4, 0);
    YkErrTempEnable(0);
    // Freezes the switch: the next call to enable has no effect until the override is lifted.
    YkErrDisableOverride(1);
    YkErrEnable();
    EXPECT_TRUE(YkErrIsDisabled());
    YkErrDisableOverride(0);
    YkErrEnable();
    EXPECT_FALSE(YkErrIsDisabled());
    EXPECT_THAT(takeAlerts(), ElementsAre(4));
}

TEST_F(ErrorLog, ATimedAlertWaitsForItsInterval)
{
    // With an interval of 10, the tries at 5 and exactly 10 seconds are held back. The one at 15
    // is logged and moves the start on, so the try at 20 comes only 5 seconds later and is held
    // back again.
    std::uint32_t last = 1'000'000;
    for (const int expected : {0, 0, 1, 1}) {
        clock.advance(5);
        YkErrLogNumTime(other, 2, 10, &last);
        EXPECT_EQ(YkErrCnt(), expected);
    }
}

TEST_F(ErrorLog, DisplayEmptiesTheListAndConsultsTheHost)
{
    // Level 1 does not raise YgActiveErrOccurred at the display; the level 0 record below does.
    YkErrInt(4, 0);
    EXPECT_EQ(YkErrDisplay(), 0);
    EXPECT_EQ(YgActiveErrOccurred, 0);
    YkErrLogMsg(1, 0, "", 0, "grave");
    BaseClearEvents();
    YkErrDisplay();
    EXPECT_EQ(YgActiveErrOccurred, 1);
    EXPECT_EQ(YkErrCnt(), 0);
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsReport(, 0, 0)"));

    // Static, so that the lambda can reach it without a capture.
    static int reactions = 0;
    BaseContext()->check = 1;
    setHostFunction(28, [] { return 1; });
    setHostFunction(32, [] { return 0; });
    setHostFunction(35, [] { ++reactions; });
    YkErrDisplay();
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsCheck(, 6, 4)", "EsReport(, 0, 0)"));
    // Neither value can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(YgActiveErrOccurred + reactions, 0);
    // The reaction waits for function 33 too: with it returning 0, function 35 is called once.
    setHostFunction(33, [] { return 0; });
    YkErrDisplay();
    EXPECT_EQ(reactions, 1);
}

TEST_F(ErrorLog, ARecordThatCannotBeAllocatedIsStillCounted)
{
    const AllocationFault noMemory;
    // Fails and leaves the list empty, but the level 0 counter still goes up.
    EXPECT_EQ(YkErrLogMsg(1, 0, "", 0, "lost"), 1);
    EXPECT_EQ(YkErrCnt(), 0);
    EXPECT_THAT(counters(), ElementsAre(1, 0, 0));
}

TEST_F(ErrorLog, ThreadsNeverInterleaveAtTheHost)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    // With a form set, each message makes four host calls: EsLogControl, EsEnter, EsLogGeneral and
    // EsLeave. The check below steps through them in fours.
    BaseContext()->form = "sketch";
    {
        // The threads are joined at the end of this block, before anything is counted.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
            threads.emplace_back([=] {
                // The numbers run from 0 to 1599 without a duplicate, so no record is dropped as a
                // repeat. The text is the thread's number, which gives away calls mixed between
                // threads.
                for (int count = 0; count < kEach; ++count)
                    YkErrLogMsg(thread * kEach + count, 0, "", 0, "%d", thread);
            });
    }
    EXPECT_EQ(YkErrCnt(), kThreads * kEach);
    EXPECT_EQ(counters()[0], kThreads * kEach);
    for (int call = 0; call < BaseEventCount(); call += 4) {
        ASSERT_STREQ(BaseEventAt(call).text, BaseEventAt(call + 2).text);
        ASSERT_STREQ(BaseEventAt(call + 3).function, "EsLeave");
    }
}

} // namespace
} // namespace tesk::test
