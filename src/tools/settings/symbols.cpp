#include "tesk/tools/symbols.h"

#include "tesk/host_api.h"
#include "tesk/tools/system_facts.h"
#include "tools/errors/report.h"
#include "tools/load_time.h"
#include "tools/settings/symbols.h"

#include <cstring>
#include <map>
#include <string>

using namespace tesk;

namespace {

/// Ordered, so that a look-up does not allocate and a running self-test can register another.
template <typename Entry>
class Table {
public:
    Entry* find(const char* name)
    {
        const auto found = entries_.find(orEmpty(name));
        return found == entries_.end() ? nullptr : &found->second;
    }

    /// Does nothing when memory runs out.
    void enter(const char* name, const Entry& entry)
    {
        unlessOutOfMemory(false, [&] {
            entries_.insert_or_assign(std::string(orEmpty(name)), entry);
            return true;
        });
    }

    void remove(const char* name)
    {
        if (const auto found = entries_.find(orEmpty(name)); found != entries_.end()) entries_.erase(found);
    }

    void clear() { entries_.clear(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

struct Address {
    void* pointer; ///< never null
    bool isCode;
};

template <typename T>
struct Numbers {
    struct Number {
        T value;
        T initial;
    };

    Table<Number> table;
    int (*getter)(const char* name, T* out) = nullptr;
    int (*setter)(const char* name, T value) = nullptr;
};

struct Registry {
    Table<Address> addresses;
    Table<YkSelfTest> selfTests;
    Numbers<int> integers;
    Numbers<double> doubles;
};

constinit LoadTimeTable<Registry> symbolRegistry;

Registry& registry()
{
    return *symbolRegistry;
}

void enterAddress(const char* name, const Address& address)
{
    if (address.pointer)
        registry().addresses.enter(name, address);
    else
        registry().addresses.remove(name);
}

enum class Outcome { Done, Unknown, HookThrew };

template <typename T>
Outcome read(Numbers<T>& numbers, const char* name, T& out)
try {
    out = 0;
    if (T answer = 0; numbers.getter && numbers.getter(name, &answer))
        out = answer;
    else if (const auto* number = numbers.table.find(name))
        out = number->value;
    else if (const Address* address = registry().addresses.find(name))
        std::memcpy(&out, address->pointer, sizeof out);
    else
        return Outcome::Unknown;
    return Outcome::Done;
} catch (...) {
    return Outcome::HookThrew;
}

template <typename T>
Outcome store(Numbers<T>& numbers, const char* name, T value)
try {
    if (numbers.setter && numbers.setter(name, value)) return Outcome::Done;

    if (auto* number = numbers.table.find(name))
        number->value = value;
    else if (const Address* address = registry().addresses.find(name); address && !address->isCode)
        std::memcpy(address->pointer, &value, sizeof value);
    else
        return Outcome::Unknown;
    return Outcome::Done;
} catch (...) {
    return Outcome::HookThrew;
}

/// Logs what went wrong, if anything. @return whether all went well.
bool report(Outcome outcome, const char* name)
{
    if (outcome == Outcome::Done) return true;
    logAlert(outcome == Outcome::Unknown ? ToolsAlert::SymbolNotRegistered : ToolsAlert::SymbolRegistryFailed,
             orEmpty(name).data());
    return false;
}

template <typename T>
T readOrReport(Numbers<T>& numbers, const char* name)
{
    T value = 0;
    report(read(numbers, name, value), name);
    return value;
}

template <typename T>
void reset(Numbers<T>& numbers)
{
    for (auto& [name, number] : numbers.table) number.value = number.initial;
}

void runSelfTest(const char* name, YkSelfTest test)
{
    constexpr int kSelfTestLine = 0;
    constexpr int kPassed = 1;
    constexpr int kFailed = 5;
    if (test && test() != 0)
        EsPut(kSelfTestLine, nullptr, kPassed, "[Pass] %s", name);
    else
        EsPut(kSelfTestLine, nullptr, kFailed, "[Fail] %s", name);
}

} // namespace

void tesk::makeSymbolRegistry()
{
    symbolRegistry.make();
}

void tesk::endSymbolRegistry()
{
    symbolRegistry.end();
}

void YkSymLog(const char* name, void* address, double /*unused*/)
{
    enterAddress(name, {.pointer = address, .isCode = false});
}

void YkSymLogFcn(const char* name, void* function)
{
    enterAddress(name, {.pointer = function, .isCode = true});
}

void YkSymLogOff(const char* name)
{
    registry().addresses.remove(name);
}

void* YkSymGetFcnNoErr(const char* name)
{
    const Address* address = registry().addresses.find(name);
    return address ? address->pointer : nullptr;
}

void* YkSymGetFcn(const char* name)
{
    void* address = YkSymGetFcnNoErr(name);
    report(address ? Outcome::Done : Outcome::Unknown, name);
    return address;
}

int YkSymGet(const char* name, void** out)
{
    constexpr int kCallsBetweenChecks = 11;
    static int calls = 0;
    if (calls == 0) YkCheckMemory();
    calls = (calls + 1) % kCallsBetweenChecks;

    *out = YkSymGetFcnNoErr(name);
    return kOk;
}

void YkSymLogInt(const char* name, int value)
{
    registry().integers.table.enter(name, {value, value});
}

void YkSymLogDbl(const char* name, double value)
{
    registry().doubles.table.enter(name, {value, value});
}

int YkSymGetInt(const char* name)
{
    return readOrReport(registry().integers, name);
}

double YkSymGetDbl(const char* name)
{
    return readOrReport(registry().doubles, name);
}

int YkSymTryGetInt(const char* name, int* out)
{
    return read(registry().integers, name, *out) == Outcome::Done;
}

int YkSymTryGetDbl(const char* name, double* out)
{
    return read(registry().doubles, name, *out) == Outcome::Done;
}

int YkSymSetInt(const char* name, int value)
{
    return report(store(registry().integers, name, value), name);
}

int YkSymSetDbl(const char* name, double value)
{
    return report(store(registry().doubles, name, value), name);
}

int YkSymGlobalReset()
{
    reset(registry().doubles);
    reset(registry().integers);
    return kOk;
}

void YkSymSetIntGetter(YkSymIntGetter hook)
{
    registry().integers.getter = hook;
}

void YkSymSetDblGetter(YkSymDblGetter hook)
{
    registry().doubles.getter = hook;
}

void YkSymSetIntSetter(YkSymIntSetter hook)
{
    registry().integers.setter = hook;
}

void YkSymSetDblSetter(YkSymDblSetter hook)
{
    registry().doubles.setter = hook;
}

void YkSymLogTestFcn(const char* name, YkSelfTest test)
{
    registry().selfTests.enter(name, test);
}

YkSelfTest YkSymGetTestFcn(const char* name)
{
    const YkSelfTest* test = registry().selfTests.find(name);
    return test ? *test : nullptr;
}

void YkSymExecAllTestFcns()
try {
    for (const auto& [name, test] : registry().selfTests) runSelfTest(name.c_str(), test);
} catch (...) {
    // The tests that have run are reported; the host must not see the exception.
}

void YkSymFree()
{
    registry().addresses.clear();
    registry().integers.table.clear();
    registry().doubles.table.clear();
}
