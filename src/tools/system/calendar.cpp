#include "tesk/tools/calendar.h"

#include "platform/calendar.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"

#include <cstring>
#include <ctime>

using namespace tesk;
using platform::CalendarStyle;

namespace {

constexpr int kResultSize = 48;
constexpr std::size_t kLongestPicture = 127;

using Picture = FixedText<kLongestPicture + 1>;
using PartText = FixedText<256>;

/// Null for a time that cannot be converted.
char* runtimeText(std::time_t time)
{
    char* text = std::ctime(&time);
    if (text) text[std::strcspn(text, "\r\n")] = '\0';
    return text;
}

/// What stands between the first `opening` and the next closing bracket on its line.
std::optional<Picture> findPart(std::string_view format, std::string_view opening)
{
    const std::size_t start = findText(format, opening);
    if (start == kNotFound) return std::nullopt;

    format.remove_prefix(start + opening.size());
    const std::size_t end = findDelimiter(format, ")\r\n");
    if (end == kNotFound || format[end] != ')' || end > kLongestPicture) return std::nullopt;
    return Picture(format.substr(0, end));
}

CalendarStyle styleOf(const Picture& picture)
{
    using Form = CalendarStyle::Form;
    if (picture.empty() || picture.view() == "0") return {Form::Default};
    if (equalIgnoringCase(picture, "S")) return {Form::Short};
    if (equalIgnoringCase(picture, "L")) return {Form::Long};
    return {Form::Picture, picture.c_str()};
}

PartText formatPart(const std::tm& time, const std::optional<Picture>& picture,
                    decltype(&platform::formatDate) format)
{
    PartText text;
    if (picture) format(time, styleOf(*picture), {text.data(), PartText::kSize});
    return text;
}

} // namespace

std::int64_t YkTime()
{
    return std::time(nullptr);
}

char* YkTimeAsc()
{
    return runtimeText(YkTime());
}

char* YkTimeToAsc(int time)
{
    static char result[kResultSize];
    const char* text = runtimeText(time);
    copyText(result, kResultSize, text ? text : message(ToolsMessage::InvalidTime));
    return result;
}

char* YkTimeToAsc2(int time)
{
    static char result[kResultSize];
    if (const std::optional<std::tm> local = platform::localTime(time))
        YkSprintf(result, kResultSize, "%d.%d.%d_%d:%d", local->tm_year % 100, local->tm_mon + 1,
                  local->tm_mday, local->tm_hour, local->tm_min);
    return result;
}

int YkTimeToFmt(int time, const char* format, char* out, int size)
{
    if (size < 1) return kFailure;
    out[0] = '\0';
    const std::optional<std::tm> local = platform::localTime(time);
    if (!local) return kFailure;

    const PartText date = formatPart(*local, findPart(orEmpty(format), "D("), platform::formatDate);
    const PartText clock = formatPart(*local, findPart(orEmpty(format), "T("), platform::formatTimeOfDay);
    if (date.empty()) return YkStrCpy(out, clock.empty() ? YkTimeToAsc(time) : clock.c_str(), size);

    const int copied = YkStrCpy(out, date.c_str(), size);
    if (clock.empty()) return copied;
    YkStrCat(out, " ", size);
    return YkStrCat(out, clock.c_str(), size);
}
