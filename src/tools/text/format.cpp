#include "tools/text/format.h"

#include <algorithm>
#include <cstdio>

namespace tesk {
namespace {

constexpr std::string_view kFlagsAndWidths = "-+ #0123456789.*";
constexpr std::string_view kFlagsAndMarks = "-+ #.*";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLengthModifiers = "hlLjztwI2346";
constexpr std::string_view kIntConversions = "dicouxX";
constexpr std::string_view kConversions = "dicouxXseEfFgGaApSC";
constexpr std::string_view kFloatConversions = "eEfFgGaA";

/// The Windows build's printf makes room for a width or a precision on the stack, however large it is, and
/// the C library's takes seconds to fill a huge one: no text we keep is that wide.
constexpr int kWidest = 9999;

/// Takes the leading bytes that are in `set` off `text`.
std::string_view takeAll(std::string_view& text, std::string_view set)
{
    const std::string_view taken = text.substr(0, text.find_first_not_of(set));
    text.remove_prefix(taken.size());
    return taken;
}

/// Uses up the next argument, if it is of that type.
bool takeArgument(ArgumentTypes& types, char type)
{
    return *types != '\0' && *types++ == type;
}

/// The largest of the numbers among a conversion's options.
int largestNumber(std::string_view options)
{
    int largest = 0;
    while (!options.empty()) {
        takeAll(options, kFlagsAndMarks);
        largest = std::max(largest, leadingInt(takeAll(options, kDigits)));
    }
    return largest;
}

/// What follows a '%': flags, widths and precisions, length modifiers, and the conversion's letter, which is
/// '\0' when the text ends before it.
struct Conversion {
    std::string_view options;
    std::string_view length;
    char letter = '\0';
};

/// Takes the conversion that follows a '%' off `text`.
Conversion takeParts(std::string_view& text)
{
    Conversion parts{takeAll(text, kFlagsAndWidths), takeAll(text, kLengthModifiers)};
    if (!text.empty()) {
        parts.letter = text.front();
        text.remove_prefix(1);
    }
    return parts;
}

/// Takes the conversion that follows a '%' off `text`, and what it needs off `types`.
bool takeConversion(std::string_view& text, ArgumentTypes& types, int widest)
{
    const auto [options, length, conversion] = takeParts(text);
    if (conversion == '\0' || largestNumber(options) > widest) return false;

    if (conversion == '%') return options.empty() && length.empty();
    if (types == kUnknownArguments) return kConversions.find(conversion) != kNotFound;

    // A width from an argument could be anything, and a length modifier names a type that we never pass.
    if (options.find('*') != kNotFound || !length.empty()) return false;
    if (conversion == 's') return takeArgument(types, 's');
    return kIntConversions.find(conversion) != kNotFound && takeArgument(types, 'd');
}

/// Whether printf may run `text` on such arguments: its conversions take the first ones, each as its own
/// type, and have no width or precision above `widest`. "%n" never fits.
bool fitsArguments(std::string_view text, ArgumentTypes types, int widest)
{
    for (std::size_t percent = 0; (percent = text.find('%')) != kNotFound;) {
        text.remove_prefix(percent + 1);
        if (!takeConversion(text, types, widest)) return false;
    }
    return true;
}

template <typename T>
void skip(va_list& arguments)
{
    static_cast<void>(va_arg(arguments, T));
}

/// Reads past the argument that a conversion takes, as printf reads it.
void skipArgument(va_list& arguments, char conversion, std::string_view length)
{
    const bool isInt = length.empty() || length == "h" || length == "hh" || length == "I32" || length == "w";
    if (kFloatConversions.find(conversion) != kNotFound)
        length == "L" ? skip<long double>(arguments) : skip<double>(arguments);
    else if (conversion == 's' || conversion == 'S' || conversion == 'p')
        skip<void*>(arguments);
    else if (length == "l")
        skip<long>(arguments);
    else
        isInt ? skip<int>(arguments) : skip<long long>(arguments);
}

/// Whether the widths and precisions that the arguments give a well-formed `text` ("%*d", "%.*f") are no
/// larger than `widest`. A negative width asks for the left edge, and a negative precision for none.
bool argumentWidthsFit(std::string_view text, va_list arguments, int widest)
{
    va_list walk;
    va_copy(walk, arguments);
    bool fits = true;
    for (std::size_t percent = 0; fits && (percent = text.find('%')) != kNotFound;) {
        text.remove_prefix(percent + 1);
        const auto [options, length, conversion] = takeParts(text);
        if (conversion == '%') continue;

        const std::size_t point = options.find('.');
        for (std::size_t star = options.find('*'); fits && star != kNotFound;
             star = options.find('*', star + 1)) {
            const int value = va_arg(walk, int);
            fits = value <= widest && (star > point || value >= -widest);
        }
        skipArgument(walk, conversion, length);
    }
    va_end(walk);
    return fits;
}

} // namespace

bool isSafeFormat(const char* format, va_list arguments)
{
    return format && fitsArguments(format, kUnknownArguments, kWidest) &&
           argumentWidthsFit(format, arguments, kWidest);
}

bool hasForbiddenConversion(const char* format)
{
    std::string_view text = orEmpty(format);
    for (std::size_t percent = 0; (percent = text.find('%')) != kNotFound;) {
        text.remove_prefix(percent + 1);
        const auto [options, length, conversion] = takeParts(text);
        const bool isPositional =
            conversion == '$' && !options.empty() && kDigits.find(options.back()) != kNotFound;
        if (conversion == 'n' || isPositional) return true;
    }
    return false;
}

FormattedText formatFileText(const char* text, ArgumentTypes types, va_list arguments)
{
    // One byte more than is kept, to see whether the cut would split a character.
    char formatted[FormattedText::kSize + 1];
    const bool isFormatted = fitsArguments(text, types, kWidest) &&
                             (types != kUnknownArguments || argumentWidthsFit(text, arguments, kWidest)) &&
                             std::vsnprintf(formatted, sizeof formatted, text, arguments) >= 0;
    return FormattedText(isFormatted ? formatted : text);
}

FormattedText formatFileTextWith(const char* text, ArgumentTypes types, ...)
{
    va_list arguments;
    va_start(arguments, types);
    const FormattedText formatted = formatFileText(text, types, arguments);
    va_end(arguments);
    return formatted;
}

std::string formatFileTextInFull(const char* text, ArgumentTypes types, ...)
{
    if (!fitsArguments(text, types, kWidest)) return text;

    va_list arguments;
    va_start(arguments, types);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, text, arguments);
    std::string formatted(std::max(length, 0), '\0');
    if (length > 0) std::vsnprintf(formatted.data(), formatted.size() + 1, text, again);
    va_end(again);
    va_end(arguments);
    return formatted;
}

} // namespace tesk
