#include "tesk/tools/text_parsing.h"

#include "tesk/tools/text.h"
#include "tools/errors/report.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace tesk;

namespace {

enum FitMode { kCut = 0, kMark = 1, kNumber = 2 };

void alignRight(std::string_view text, int width, char* out)
{
    if (width < 1) return;
    const std::string_view kept = cutAt(text, width);
    std::memmove(out + width - kept.size(), kept.data(), kept.size());
    std::fill_n(out, width - kept.size(), ' ');
}

std::string_view withDecimals(std::string_view number, int decimals)
{
    const std::size_t point = number.find('.');
    if (point == kNotFound || decimals < 0) return number;
    return number.substr(0, decimals == 0 ? point : point + 1 + decimals);
}

} // namespace

int YkStrFitToFrmt(const char* text, int mode, int width, int decimals, char* out)
{
    if (!text) return kFailure;
    const std::string_view shown = mode == kNumber ? withDecimals(text, decimals) : text;
    if (mode == kCut || std::ssize(shown) <= width) {
        alignRight(shown, width, out);
        return kOk;
    }

    const int kept = width > 0 && (mode == kMark || mode == kNumber) ? width - 1 : 0;
    alignRight(shown, kept, out);
    std::fill_n(out + kept, width - kept, '*');
    return kFailure;
}

int YkStrFmtLbl(const char* label, int labelWidth, int gap, int number, int numberWidth, int totalWidth,
                char* out)
{
    if (!label) return kFailure;
    if (labelWidth < 1 || numberWidth < 1) return failWith(ToolsAlert::BadFieldWidth);
    if (totalWidth < 0) return kFailure;

    char digits[16];
    YkSprintf(digits, sizeof digits, "%d", number);
    YkStrTruncEnd(digits, std::min<int>(numberWidth, sizeof digits) + 1, '+');
    const std::int64_t digitCount = std::ssize(std::string_view(digits));

    const std::int64_t width = std::int64_t{labelWidth} + gap + numberWidth;
    const std::string_view shownLabel = cutAt(label, std::clamp<std::int64_t>(width, 0, labelWidth));
    const std::int64_t numberColumn = std::max<std::int64_t>(width - digitCount, std::ssize(shownLabel));

    copyText(out, std::int64_t{totalWidth} + 1, shownLabel);
    YkStrPadWith(out, static_cast<int>(std::min<std::int64_t>(numberColumn, totalWidth)), '.');
    if (numberColumn + digitCount < totalWidth) YkStrCat(out, digits, totalWidth);
    return YkStrPad(out, totalWidth);
}

int YkStrFmtLines(char* lines, int count, int stride, const char* delimiters)
{
    if (!lines || count < 1) return kFailure;
    const auto lineAt = [&](int index) { return lines + std::ptrdiff_t{index} * stride; };
    const auto delimiterOf = [&](int index) {
        return delimiters ? std::strpbrk(lineAt(index), delimiters) : nullptr;
    };

    std::ptrdiff_t column = 0;
    for (int index = 0; index < count; ++index)
        if (const char* delimiter = delimiterOf(index)) column = std::max(column, delimiter - lineAt(index));

    for (int index = 0; index < count; ++index) {
        char* const delimiter = delimiterOf(index);
        char* const target = lineAt(index) + column;
        if (!delimiter || column + std::ssize(std::string_view(delimiter)) >= stride) continue;
        std::memmove(target, delimiter, std::strlen(delimiter) + 1);
        std::fill(delimiter, target, ' ');
    }
    return kOk;
}
