// Local time, and how the user's locale writes it.
#pragma once

#include <ctime>
#include <optional>
#include <span>

namespace tesk::platform {

/// Nothing for a time that the runtime cannot convert.
std::optional<std::tm> localTime(std::time_t time);

struct CalendarStyle {
    enum class Form { Default, Short, Long, Picture };

    Form form = Form::Default;
    const char* picture = nullptr; ///< for `Form::Picture`, such as "dd.MM.yyyy" or "HH:mm"
};

/// Both store a terminated text, which is empty when it cannot be made or does not fit.
void formatDate(const std::tm& time, const CalendarStyle& style, std::span<char> out);
void formatTimeOfDay(const std::tm& time, const CalendarStyle& style, std::span<char> out);

} // namespace tesk::platform
