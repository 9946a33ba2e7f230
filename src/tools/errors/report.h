// How the library's own code logs its alerts and fetches its messages. The compiler checks the arguments
// against the catalog, and a text that does not fit them is used as it stands.
#pragma once

#include "tools/errors/catalog.h"
#include "tools/result.h"
#include "tools/text/format.h"

#include <type_traits>

namespace tesk {

namespace detail {

enum class Logging { Plain, EvenIfDisabled, WithSystemError };

int logAlert(Logging how, Module module, int number, ArgumentTypes types, ...);
FormattedText alertText(Module module, int number);
const char* messageText(Module module, int number);

} // namespace detail

template <typename... Arguments>
void logAlert(Alert<void(Arguments...)> alert, std::type_identity_t<Arguments>... arguments)
{
    detail::logAlert(detail::Logging::Plain, alert.module, alert.number, kArgumentTypes<Arguments...>,
                     arguments...);
}

/// Logs the alert. @return `kFailure`.
template <typename... Arguments>
int failWith(Alert<void(Arguments...)> alert, std::type_identity_t<Arguments>... arguments)
{
    logAlert(alert, arguments...);
    return kFailure;
}

/// Logs the alert past the disable count, which other threads may be changing and which stays as it is.
template <typename... Arguments>
void logAlertEvenIfDisabled(Alert<void(Arguments...)> alert, std::type_identity_t<Arguments>... arguments)
{
    detail::logAlert(detail::Logging::EvenIfDisabled, alert.module, alert.number,
                     kArgumentTypes<Arguments...>, arguments...);
}

/// Logs the alert with the runtime's text for `errno` after it, as `YkErrLogSysFmt` does.
inline void logSystemAlert(Alert<void()> alert)
{
    detail::logAlert(detail::Logging::WithSystemError, alert.module, alert.number, kArgumentTypes<>);
}

/// The alert's text with the arguments filled in, without logging it; empty when it cannot be read.
template <typename... Arguments>
FormattedText alertText(Alert<void(Arguments...)> alert, std::type_identity_t<Arguments>... arguments)
{
    return formatFileTextWith(detail::alertText(alert.module, alert.number).c_str(),
                              kArgumentTypes<Arguments...>, arguments...);
}

/// `alertText` in a string of any length, for arguments that may be long. @throws std::bad_alloc
template <typename... Arguments>
std::string alertTextInFull(Alert<void(Arguments...)> alert, std::type_identity_t<Arguments>... arguments)
{
    return formatFileTextInFull(detail::alertText(alert.module, alert.number).c_str(),
                                kArgumentTypes<Arguments...>, arguments...);
}

/// The text of a message that takes no arguments, as the file has it.
inline const char* message(Message<void()> entry)
{
    return detail::messageText(entry.module, entry.number);
}

/// The text of a message with the arguments filled in.
template <typename... Arguments>
FormattedText message(Message<void(Arguments...)> entry, std::type_identity_t<Arguments>... arguments)
{
    return formatFileTextWith(detail::messageText(entry.module, entry.number), kArgumentTypes<Arguments...>,
                              arguments...);
}

} // namespace tesk
