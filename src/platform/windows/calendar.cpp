#include "platform/calendar.h"

#include <windows.h>

namespace tesk::platform {
namespace {

using Form = CalendarStyle::Form;

SYSTEMTIME asSystemTime(const std::tm& time)
{
    const auto word = [](int value) { return static_cast<WORD>(value); };
    return {word(time.tm_year + 1900), word(time.tm_mon + 1), word(time.tm_wday), word(time.tm_mday),
            word(time.tm_hour),        word(time.tm_min),     word(time.tm_sec),  0};
}

void format(decltype(&GetDateFormatA) formatter, DWORD flags, const std::tm& time, const char* picture,
            std::span<char> out)
{
    const SYSTEMTIME record = asSystemTime(time);
    if (!formatter(LOCALE_USER_DEFAULT, flags, &record, picture, out.data(), static_cast<int>(out.size())))
        out[0] = '\0';
}

} // namespace

std::optional<std::tm> localTime(std::time_t time)
{
    const std::tm* local = std::localtime(&time); // the runtime keeps one record for each thread
    return local ? std::optional(*local) : std::nullopt;
}

void formatDate(const std::tm& time, const CalendarStyle& style, std::span<char> out)
{
    const DWORD flags = style.form == Form::Short  ? DATE_SHORTDATE
                        : style.form == Form::Long ? DATE_LONGDATE
                                                   : 0;
    format(GetDateFormatA, flags, time, style.picture, out);
}

void formatTimeOfDay(const std::tm& time, const CalendarStyle& style, std::span<char> out)
{
    format(GetTimeFormatA, style.form == Form::Short ? TIME_NOSECONDS : 0, time, style.picture, out);
}

} // namespace tesk::platform
