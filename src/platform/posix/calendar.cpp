#include "platform/calendar.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <new>
#include <string>
#include <string_view>

namespace tesk::platform {
namespace {

using Form = CalendarStyle::Form;

/// A letter of a picture, and the conversion for a run of one, two, three, and four or more of it.
struct Field {
    char letter;
    std::array<const char*, 4> conversions;
};

constexpr Field kDateFields[] = {
    {'d', {"%-d", "%d", "%a", "%A"}},
    {'M', {"%-m", "%m", "%b", "%B"}},
    {'y', {"%-y", "%y", "%Y", "%Y"}},
};

constexpr Field kTimeFields[] = {
    {'h', {"%-I", "%I", "%I", "%I"}}, {'H', {"%-H", "%H", "%H", "%H"}}, {'m', {"%-M", "%M", "%M", "%M"}},
    {'s', {"%-S", "%S", "%S", "%S"}}, {'t', {"%p", "%p", "%p", "%p"}},
};

/// The `strftime` format for a picture, in which text between apostrophes stands for itself.
std::string translate(std::string_view picture, std::span<const Field> fields)
{
    std::string format;
    bool isQuoted = false;
    while (!picture.empty()) {
        const char letter = picture[0];
        const auto field = std::ranges::find(fields, letter, &Field::letter);
        std::size_t used = 1;
        if (picture.starts_with("''")) {
            format += letter;
            used = 2;
        } else if (letter == '\'') {
            isQuoted = !isQuoted;
        } else if (isQuoted || field == fields.end()) {
            format.append(letter == '%' ? 2 : 1, letter);
        } else {
            used = std::min(picture.find_first_not_of(letter), picture.size());
            format += field->conversions[std::min(used, field->conversions.size()) - 1];
        }
        picture.remove_prefix(used);
    }
    return format;
}

void format(const std::tm& time, const char* conversions, std::span<char> out)
{
    locale_t locale = newlocale(LC_TIME_MASK, "", nullptr);
    if (!locale) locale = newlocale(LC_TIME_MASK, "C", nullptr);
    if (!locale || strftime_l(out.data(), out.size(), conversions, &time, locale) == 0) out[0] = '\0';
    if (locale) freelocale(locale);
}

void formatPicture(const std::tm& time, const char* picture, std::span<const Field> fields,
                   std::span<char> out)
{
    try {
        format(time, translate(picture, fields).c_str(), out);
    } catch (const std::bad_alloc&) {
        out[0] = '\0';
    }
}

} // namespace

std::optional<std::tm> localTime(std::time_t time)
{
    tzset();
    std::tm local{};
    return localtime_r(&time, &local) ? std::optional(local) : std::nullopt;
}

void formatDate(const std::tm& time, const CalendarStyle& style, std::span<char> out)
{
    if (style.form == Form::Picture) return formatPicture(time, style.picture, kDateFields, out);
    format(time, style.form == Form::Long ? "%A, %B %-d, %Y" : "%x", out);
}

void formatTimeOfDay(const std::tm& time, const CalendarStyle& style, std::span<char> out)
{
    if (style.form == Form::Picture) return formatPicture(time, style.picture, kTimeFields, out);
    format(time, style.form == Form::Short ? "%R" : "%X", out);
}

} // namespace tesk::platform
