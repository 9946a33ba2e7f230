/*
 * Prints to a stream or a buffer after `isSafeFormat` has accepted the format together with its
 * arguments. A refused format prints nothing, and output of no characters is reported like a
 * failure.
 */
#include "tesk/tools/text.h"

#include "tools/result.h"
#include "tools/text/format.h"

#include <cstdarg>

using namespace tesk;

namespace {

int print(std::FILE* stream, const char* format, va_list arguments)
{
    // The check walks a copy of `arguments`, so `vfprintf` still finds them unread. The order
    // matters: nothing may be printed before the check has passed.
    return resultOf(stream && isSafeFormat(format, arguments) &&
                    std::vfprintf(stream, format, arguments) > 0);
}

} // namespace

int YkPrintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = print(stdout, format, arguments);
    va_end(arguments);
    return result;
}

int YkFprintf(std::FILE* stream, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = print(stream, format, arguments);
    va_end(arguments);
    return result;
}

int YkSprintf(char* buffer, int size, const char* format, ...)
{
    if (!buffer || size < 1) return kFailure;

    va_list arguments;
    va_start(arguments, format);
    const int length = isSafeFormat(format, arguments) ? std::vsnprintf(buffer, size, format, arguments) : -1;
    va_end(arguments);

    if (length < 0) buffer[0] = '\0';
    // A cut text may end in a lead byte whose trail byte did not fit, and that byte is dropped.
    // With a size of 1, index 0 always starts a character, so `size - 2` is never used.
    if (length >= size && !startsCharacter(buffer, size - 1)) buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return resultOf(length > 0 && length < size);
}
