// The functions that log: each makes a text in its own way and hands it to the list.
#include "tesk/tools/error_log.h"

#include "platform/system_error.h"
#include "tesk/tools/text_files.h"
#include "tools/errors/error_list.h"
#include "tools/errors/report.h"

#include <cerrno>
#include <cstdio>

using namespace tesk;

namespace {

constexpr int kNoAlertFile = -1;
constexpr int kSystemErrorNumber = 1;

using AlertText = FixedText<512>;

/// An alert as a caller names it.
struct AlertCall {
    int file;
    int number;
    const char* source = "";
    std::uint32_t callerValue = 0;
};

/// Records `text`, unless formatting has made nothing of a `format` that was not empty.
int recordFormatted(const LogEntry& entry, const char* format, const char* text)
{
    if (text[0] != '\0' || format[0] == '\0') return record(entry, text);
    recordWithoutText(entry);
    return kOk;
}

int recordAlert(const AlertCall& alert, ArgumentTypes types, va_list arguments)
{
    int level = 0;
    AlertText format;
    if (YkErrGet(alert.file, alert.number, &level, format.data(), AlertText::kSize) != kOk) return kFailure;

    const FormattedText text = formatFileText(format.c_str(), types, arguments);
    return recordFormatted({~alert.file, alert.number, level, alert.source, alert.callerValue},
                           format.c_str(), text.c_str());
}

int recordAlertWithSystemError(const AlertCall& alert, ArgumentTypes types, va_list arguments)
{
    const char* reason = platform::systemErrorText(errno);
    int level = 0;
    AlertText format;
    if (!reason || YkErrGet(alert.file, alert.number, &level, format.data(), AlertText::kSize) != kOk)
        return kFailure;

    FormattedText text = formatFileText(format.c_str(), types, arguments);
    text.appendIfFits(": ");
    text.appendIfFits(reason);
    return record({kNoAlertFile, alert.number, level, alert.source, alert.callerValue}, text.c_str());
}

int logKnownArguments(const AlertCall* alert, ArgumentTypes types, ...)
{
    va_list arguments;
    va_start(arguments, types);
    const int result = noteFailure() ? recordAlert(*alert, types, arguments) : kOk;
    va_end(arguments);
    return result;
}

} // namespace

int detail::logAlert(Logging how, Module module, int number, ArgumentTypes types, ...)
{
    if (!noteFailure() && how != Logging::EvenIfDisabled) return kOk;

    const auto recordIt = how == Logging::WithSystemError ? recordAlertWithSystemError : recordAlert;
    va_list arguments;
    va_start(arguments, types);
    const int result = recordIt({filesOf(module).alerts, number}, types, arguments);
    va_end(arguments);
    return result;
}

FormattedText detail::alertText(Module module, int number)
{
    int level = 0;
    FormattedText text;
    YkErrGet(filesOf(module).alerts, number, &level, text.data(), FormattedText::kSize);
    return text;
}

const char* detail::messageText(Module module, int number)
{
    return YkMsg(filesOf(module).messages, number);
}

int YkErrLogNum(int file, int number, const char* source, std::uint32_t callerValue)
{
    const AlertCall alert{file, number, source, callerValue};
    return logKnownArguments(&alert, kArgumentTypes<>);
}

int YkErrLogArgs(int file, int number, const char* source, std::uint32_t callerValue, va_list arguments)
{
    return noteFailure() ? recordAlert({file, number, source, callerValue}, kUnknownArguments, arguments)
                         : kOk;
}

int YkErrLogFmt(int file, int number, const char* source, std::uint32_t callerValue, ...)
{
    va_list arguments;
    va_start(arguments, callerValue);
    const int result = YkErrLogArgs(file, number, source, callerValue, arguments);
    va_end(arguments);
    return result;
}

int YkErrInt(int number, int value)
{
    return detail::logAlert(detail::Logging::Plain, Module::Tools, number, kArgumentTypes<int>, value);
}

int YkErrStr(int number, const char* value)
{
    return detail::logAlert(detail::Logging::Plain, Module::Tools, number, kArgumentTypes<Text>, value);
}

void YkErrLogNumTime(int file, int number, int seconds, std::uint32_t* last)
{
    const std::uint32_t now = currentSecond();
    if (static_cast<std::int32_t>(now - *last) <= seconds) return;
    YkErrLogNum(file, number, "", 0);
    *last = now;
}

int YkErrLogSys(const char* prefix, const char* source, std::uint32_t callerValue)
{
    if (!noteFailure()) return kOk;
    const char* reason = platform::systemErrorText(errno);
    if (!reason) return kFailure;

    const FormattedText text = prefix ? FormattedText(prefix, " ", reason) : FormattedText(reason);
    return record({kNoAlertFile, kSystemErrorNumber, 0, source, callerValue}, text.c_str());
}

int YkErrLogSysFmt(int file, int number, const char* source, std::uint32_t callerValue, ...)
{
    if (!noteFailure()) return kOk;

    va_list arguments;
    va_start(arguments, callerValue);
    const int result =
        recordAlertWithSystemError({file, number, source, callerValue}, kUnknownArguments, arguments);
    va_end(arguments);
    return result;
}

int YkErrLogVarArg(int file, int number, int level, const char* source, std::uint32_t callerValue,
                   const char* format, va_list arguments)
{
    if (!noteFailure()) return kOk;

    // One byte more than a record keeps, to see whether the cut would split a character.
    char text[sizeof YsErrRec::text + 1];
    const LogEntry entry{file, number, level, source, callerValue};
    if (isSafeFormat(format, arguments)) {
        if (std::vsnprintf(text, sizeof text, format, arguments) >= 0)
            return recordFormatted(entry, format, text);
    } else if (format && !hasForbiddenConversion(format)) {
        // A format that is not well formed, such as "100%", is no reason to lose the record. A well-formed
        // one reads its arguments, so a user's text is safe only as the argument of "%s".
        return record(entry, format);
    }

    recordWithoutText(entry);
    return kFailure;
}

int YkErrLogVa(int file, int number, int level, const char* source, std::uint32_t callerValue,
               const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = YkErrLogVarArg(file, number, level, source, callerValue, format, arguments);
    va_end(arguments);
    return result;
}

int YkErrLogMsg(int number, int level, const char* source, std::uint32_t callerValue, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = YkErrLogVarArg(kNoAlertFile, number, level, source, callerValue, format, arguments);
    va_end(arguments);
    return result;
}
