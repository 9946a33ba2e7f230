/*
 * Times the spans between paired `YkFunctionProfilerBeg` and `YkFunctionProfilerEnd` calls and
 * sends one text per function to `YgDspMessage` when profiling is switched off. The caller's id
 * variable holds the position of the function's record, counted from 1, or 0 before its first call
 * of a run. Beginning pushes a start time on a stack and ending pops the innermost, so the calls
 * must nest properly. `makeProfilerTables` and `endProfilerTables` bracket the life of this shared
 * state.
 */
#include "tesk/tools/profiler.h"

#include "platform/performance_counter.h"
#include "tools/load_time.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

using namespace tesk;

// While this is null, the report displays nothing.
int (*YgDspMessage)(const char* text) = nullptr;

namespace {

/// Times are in ticks of the performance counter.
struct YsFuncProfRec {
    // The address is kept so that the next run can set the variable back to 0; the variable must
    // therefore outlive the record.
    unsigned* idSlot;
    int count;
    std::int64_t total;
    std::int64_t max;
    std::int64_t min;
    const char* name;
};

struct OpenCall {
    std::int64_t start;
    unsigned id; ///< the position of its function's record, from 1
};

struct Profiler {
    bool isEnabled = false;
    std::vector<YsFuncProfRec> records;
    std::vector<OpenCall> calls;
    int unrecordedCalls = 0; ///< the innermost open calls, from the first for which memory ran out
};

constinit LoadTimeTable<Profiler> profiler;

void YkFunctionProfilerPush(unsigned id)
{
    profiler->calls.push_back({platform::performanceCounter(), id});
}

void YkFunctionProfilerPop()
{
    if (profiler->calls.empty()) return;
    // The time of nested calls is included, so the totals of a caller and its callee overlap.
    const std::int64_t elapsed = platform::performanceCounter() - profiler->calls.back().start;
    const unsigned id = profiler->calls.back().id;
    profiler->calls.pop_back();
    if (id > profiler->records.size()) return; // the id variable did not start at 0

    YsFuncProfRec& record = profiler->records[id - 1];
    ++record.count;
    record.total += elapsed;
    record.max = std::max(record.max, elapsed);
    record.min = std::min(record.min, elapsed);
}

bool openCall(unsigned* idSlot, const char* name)
{
    if (*idSlot == 0) {
        // The minimum starts at the largest value, so the first measurement replaces it. The id is
        // set only after the record is stored, and stays 0 if that fails.
        profiler->records.push_back({idSlot, 0, 0, 0, std::numeric_limits<std::int64_t>::max(), name});
        *idSlot = static_cast<unsigned>(profiler->records.size());
    }
    YkFunctionProfilerPush(*idSlot);
    return true;
}

double millisecondsOf(std::int64_t ticks)
{
    static const std::int64_t frequency = platform::performanceFrequency();
    // A frequency of 10,000,000 gives 10,000 ticks per millisecond, so 25,000 ticks are 2.5 ms.
    // Without a usable frequency the ticks are shown unconverted.
    const double ticksPerMillisecond = frequency > 0 ? static_cast<double>(frequency) / 1000.0 : 1.0;
    return static_cast<double>(ticks) / ticksPerMillisecond;
}

/// The number is written as "%g" would write it, but in any locale with a point.
std::string timeLine(const std::string& label, double milliseconds)
{
    constexpr int kSignificantDigits = 6;
    char number[32];
    char* const end =
        std::to_chars(number, std::end(number), milliseconds, std::chars_format::general, kSignificantDigits)
            .ptr;
    return label + std::string(number, end) + "(ms)\n";
}

std::string YkFunctionProfilerFormat(const YsFuncProfRec& record)
{
    const double total = millisecondsOf(record.total);
    // A function that was entered but not yet left has a count of 0, and its average is shown as
    // not a number.
    const double average = record.count > 0 ? total / record.count : std::numeric_limits<double>::quiet_NaN();

    std::string text = "The profiler result of " + std::string(orEmpty(record.name)) + ":\n";
    text += "Called Time: " + std::to_string(record.count) + "\n";
    text += timeLine("The total time:", total);
    text += timeLine("The average time:", average);
    text += timeLine("The max time:", millisecondsOf(record.max));
    text += timeLine("The min time:", millisecondsOf(record.min));
    return text;
}

void YkFunctionProfilerReport()
{
    // By index, because the host may switch profiling on again while it displays.
    for (std::size_t index = 0; index < profiler->records.size() && YgDspMessage; ++index) {
        const YsFuncProfRec& record = profiler->records[index];
        // The text is complete before the host gets control, so the record is not read after the
        // host may have cleared the list.
        unlessOutOfMemory(kFailure, [&] { return YgDspMessage(YkFunctionProfilerFormat(record).c_str()); });
    }
}

} // namespace

void tesk::makeProfilerTables()
{
    profiler.make();
}

void tesk::endProfilerTables()
{
    profiler.end();
}

void YkFunctionProfilerOn()
{
    if (profiler->isEnabled) return;
    profiler->isEnabled = true;
    // The variables must be reset while the records still hold their addresses; an old id would
    // otherwise refer to a position in the emptied list.
    for (const YsFuncProfRec& record : profiler->records) *record.idSlot = 0;
    profiler->records.clear();
    profiler->calls.clear();
    profiler->unrecordedCalls = 0;
}

void YkFunctionProfilerOff()
{
    if (!profiler->isEnabled) return;
    // Profiling is off before the report, so profiled functions that the display calls are not
    // measured.
    profiler->isEnabled = false;
    YkFunctionProfilerReport();
}

void YkFunctionProfilerBeg(unsigned* idSlot, const char* name)
{
    if (!profiler->isEnabled) return;
    // Once a call goes unrecorded, those inside it must too, so that the count alone tells which
    // end belongs to which beginning. If A is recorded, B fails and C runs inside B, two ends
    // lower the count from 2 to 0 and the third closes A.
    if (profiler->unrecordedCalls > 0 || !unlessOutOfMemory(false, [&] { return openCall(idSlot, name); }))
        ++profiler->unrecordedCalls;
}

void YkFunctionProfilerEnd()
{
    if (!profiler->isEnabled) return;
    if (profiler->unrecordedCalls > 0)
        --profiler->unrecordedCalls;
    else
        YkFunctionProfilerPop();
}
