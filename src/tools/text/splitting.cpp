/*
 * Splits a text at delimiter characters into fields that lie one after another in a flat array of
 * the caller, each `width` bytes long. `*count` brings the capacity in and takes the number of
 * fields out, so it has to be set again before the next call. The entry points choose width and
 * delimiters and leave the work to split; the Clean ones trim the fields afterwards, and
 * YkStrParseUid turns three fields into numbers.
 */
#include "tesk/tools/text_parsing.h"

#include "tesk/tools/text.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>

using namespace tesk;

namespace {

constexpr int kShortField = 32;

enum class Runs { MakeEmptyFields, Collapse };

int split(const char* line, std::string_view delimiters, Runs runs, std::ptrdiff_t width, char* fields,
          int* count)
{
    if (!line || !fields || width < 1) {
        *count = 0;
        // A null line is a success without fields; a null array or a width below 1 is a failure.
        return resultOf(fields && width >= 1);
    }
    const int capacity = *count;
    if (capacity < 1) return kOk;
    // Empties the whole capacity, so that fields beyond the final count read as empty strings.
    for (int index = 0; index < capacity; ++index) fields[index * width] = '\0';

    std::string_view text = line;
    text = text.substr(0, text.find('\r'));
    bool isWhole = true;
    *count = 0;
    for (std::size_t start = 0; start < text.size() && *count < capacity;) {
        const std::size_t end = std::min(findDelimiter(text, delimiters, start), text.size());
        char* const field = fields + *count * width;
        // A field that is not copied whole spoils the result, but the splitting goes on.
        isWhole &= copyText(field, width, text.substr(start, end - start));
        if (end < text.size() || field[0] != '\0') ++*count;
        // "a,,b" gives "a", "" and "b" with MakeEmptyFields, but "a" and "b" with Collapse. If
        // nothing but delimiters follows, the search returns npos, which ends the loop. A
        // delimiter at index 0 makes an empty field in both modes.
        start = runs == Runs::Collapse && end > 0 ? text.find_first_not_of(delimiters, end) : end + 1;
    }
    return resultOf(isWhole);
}

// Blanks count against the width, since they are trimmed after the field was copied.
int splitAndTrim(const char* text, char a, char b, int width, char* fields, int* count)
{
    const int result = YkStrParseUtil(text, a, b, width, fields, count);
    for (int index = 0; index < *count; ++index) YkStrRem(fields + std::ptrdiff_t{index} * width);
    return result;
}

} // namespace

int YkStrParseUtil(const char* text, char a, char b, int width, char* fields, int* count)
{
    const char delimiters[] = {a, b};
    return split(text, {delimiters, 2}, Runs::MakeEmptyFields, width, fields, count);
}

int YkStrParse(const char* text, char delimiter, char* fields, int* count)
{
    return YkStrParseUtil(text, delimiter, delimiter, kShortField, fields, count);
}

int YkStrParse2(const char* text, char a, char b, char* fields, int* count)
{
    return YkStrParseUtil(text, a, b, kShortField, fields, count);
}

int YkStrParse_Space(const char* text, char* fields, int* count)
{
    return YkStrParse2(text, ' ', '\t', fields, count);
}

int YkStrParse80(const char* text, char delimiter, char* fields, int* count)
{
    return YkStrParseUtil(text, delimiter, delimiter, 80, fields, count);
}

int YkStrParse128(const char* text, char delimiter, char* fields, int* count)
{
    return YkStrParseUtil(text, delimiter, delimiter, 128, fields, count);
}

int YkStrParse256(const char* text, char delimiter, char* fields, int* count)
{
    return YkStrParseUtil(text, delimiter, delimiter, 256, fields, count);
}

int YkStrParse2_Clean(const char* text, char a, char b, char* fields, int* count)
{
    return splitAndTrim(text, a, b, kShortField, fields, count);
}

int YkStrParse80_Clean(const char* text, char a, char b, char* fields, int* count)
{
    return splitAndTrim(text, a, b, 80, fields, count);
}

int YkStrParse256_Clean(const char* text, char a, char b, char* fields, int* count)
{
    return splitAndTrim(text, a, b, 256, fields, count);
}

int YkStrParse3(const char* text, const char* delimiters, char* fields, int* count)
{
    // This one asks for no fields while there is nothing to put into them.
    if (!text) *count = 0;
    if (*count < 1) return kOk;
    return split(text, orEmpty(delimiters), Runs::Collapse, kShortField, fields, count);
}

int YkStrParseUid(const char* text, YsId* out)
{
    *out = {};
    char fields[3][kShortField];
    int count = 3;
    YkStrParse(text, '.', reinterpret_cast<char*>(fields), &count);
    // Fewer than three parts, as in "1.2", leave `*out` zeroed. What follows a third part is not
    // looked at, because the capacity is 3.
    if (count != 3 || !std::all_of(fields, fields + count, YkStrIsConst)) return 0;

    *out = {leadingInt(fields[0]), leadingInt(fields[1]), leadingInt(fields[2])};
    return 1;
}
