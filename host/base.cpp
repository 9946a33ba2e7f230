/*
 * Plays the host for the library: it answers queries from one global state and keeps each logging
 * call as an event that the program can read back. The program fills the number tables and the
 * context through the Base functions, and the library reads them through the Ap and Es functions.
 * The lock guards the events alone, so the tables and the context should be changed only while no
 * other thread reads them.
 */
#include "tesk_base.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace {

// The texts are copied, so a caller may release its own after the call. `function` is a bare
// pointer, and has to be a string that lasts, such as `__func__`.
struct StoredEvent {
    const char* function;
    std::string name;
    int detail;
    int level;
    std::string text;
};

struct Host {
    std::map<int, ApFunction> functions;
    std::map<int, int*> variables;
    BaseErrorContext context;
    std::mutex eventsLock;
    // Appending to a deque leaves its elements where they are. `EsLog` and `BaseEventAt` hand out
    // pointers into them, which a vector would break as it grows.
    std::deque<StoredEvent> events;
} theHost;

// A number that was never set and one set to null give the same answer, null. `find` adds no entry
// for an unknown number, as indexing would.
template <typename Pointer>
Pointer lookUp(const std::map<int, Pointer>& table, int number)
{
    const auto entry = table.find(number);
    return entry == table.end() ? nullptr : entry->second;
}

StoredEvent& record(const char* function, const char* name = nullptr, int detail = 0, int level = 0,
                    const char* text = "")
{
    const std::lock_guard lock(theHost.eventsLock);
    // A null name is stored as an empty one, but `text` must not be null.
    theHost.events.push_back({function, name ? name : "", detail, level, text});
    return theHost.events.back();
}

void recordFormatted(const char* function, const char* name, int detail, int level, const char* format,
                     va_list arguments)
{
    // A longer text is cut to 2047 characters and the terminator.
    char text[2048];
    std::vsnprintf(text, sizeof text, format, arguments);
    record(function, name, detail, level, text);
}

} // namespace

int NsCadVer = 0;

void* ApBase()
{
    return &theHost;
}

ApFunction ApBaseGetFunction(void* host, int number)
{
    return lookUp(static_cast<Host*>(host)->functions, number);
}

int* ApBaseGetVariable(void* host, int number)
{
    return lookUp(static_cast<Host*>(host)->variables, number);
}

int EsIsEnabled()
{
    return theHost.context.isEnabled;
}

int EsControlHasForm()
{
    return theHost.context.form != nullptr;
}

const char* EsControlGetForm()
{
    return theHost.context.form;
}

int EsControlGetField()
{
    return theHost.context.field;
}

const char* EsGeneralGetName()
{
    return theHost.context.name;
}

int EsGeneralGetLabel()
{
    return theHost.context.label;
}

void EsLogControl(const char* form, int field, int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // `__func__` is taken here, not in the helper, so that the event bears the name of the
    // function that was called.
    recordFormatted(__func__, form, field, level, format, arguments);
    va_end(arguments);
}

void EsLogGeneral(const char* name, int label, int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    recordFormatted(__func__, name, label, level, format, arguments);
    va_end(arguments);
}

void EsPut(int kind, char* /*flag*/, int severity, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    recordFormatted(__func__, nullptr, kind, severity, format, arguments);
    va_end(arguments);
}

void* EsLog(int kind, const char* name, int level, const char* text)
{
    // The event's address serves as the handle for `EsSetTimeout`, and is good until the events
    // are cleared.
    return &record(__func__, name, kind, level, text);
}

int EsSetTimeout(void* entry, int milliseconds)
{
    // The timeout becomes an event of its own that repeats the entry's text; the entry stays as it
    // was.
    record(__func__, nullptr, milliseconds, 0, static_cast<StoredEvent*>(entry)->text.c_str());
    return 0;
}

void EsEnter(int kind, const char* name)
{
    record(__func__, name, kind);
}

void EsLeave()
{
    record(__func__);
}

void EsReport()
{
    record(__func__);
}

int EsCheck(int level, int kind)
{
    record(__func__, nullptr, kind, level);
    return theHost.context.check;
}

void BaseSetFunction(int number, ApFunction function)
{
    theHost.functions[number] = function;
}

void BaseSetVariable(int number, int* variable)
{
    theHost.variables[number] = variable;
}

BaseErrorContext* BaseContext()
{
    return &theHost.context;
}

int BaseEventCount()
{
    const std::lock_guard lock(theHost.eventsLock);
    return static_cast<int>(theHost.events.size());
}

BaseEvent BaseEventAt(int index)
{
    const std::lock_guard lock(theHost.eventsLock);
    // An index outside the stored events makes `at` throw `std::out_of_range`.
    const StoredEvent& event = theHost.events.at(index);
    return {event.function, event.name.c_str(), event.detail, event.level, event.text.c_str()};
}

void BaseClearEvents()
{
    const std::lock_guard lock(theHost.eventsLock);
    theHost.events.clear();
}
