/*
 * Turns evaluation faults into alerts and log lines. A fault can raise a general alert and, if its
 * operator is flagged for it, a second one that names the function and the reason. The
 * `reportToHost` pair bypasses the log and puts the line on the host's error stack itself.
 */
#include "expressions/reporting.h"

#include "expressions/operators.h"
#include "tesk/host_api.h"
#include "tesk/tools/error_log.h"
#include "tools/errors/report.h"

namespace tesk::expressions {
namespace {

constexpr int kExpressionLine = 6;
constexpr int kSeverity = 5;
constexpr int kAlertLineSize = 128;

/// A fault that has been logged already, or lies deeper in the tree, has none.
const char* reasonFor(Fault fault)
{
    switch (fault) {
    case Fault::UnitMismatch: return message(ToolsMessage::UnitMismatch);
    case Fault::AngleAtPole: return message(ToolsMessage::AngleAtPole);
    case Fault::AngleAtCotangentPole: return message(ToolsMessage::AngleAtCotangentPole);
    case Fault::ArgumentBeyondOne: return message(ToolsMessage::ArgumentBeyondOne);
    case Fault::ArgumentNotPositive: return message(ToolsMessage::ArgumentNotPositive);
    case Fault::ArgumentNegative: return message(ToolsMessage::ArgumentNegative);
    case Fault::DivisionByZero: return message(ToolsMessage::DivisionByZero);
    default: return "";
    }
}

} // namespace

void logFault(Fault fault, std::uint32_t code)
{
    if (fault == Fault::Unsupported) logAlert(ToolsAlert::CannotEvaluateNode);
    if (fault == Fault::UnitsDiffer) logAlert(ToolsAlert::UnitsDiffer);

    const Operator& failed = operatorOf(code);
    // `Unsupported` on a flagged operator logs twice: the general alert above, then the one with
    // the function's name, whose reason is empty.
    if (!failed.isNamedInAlerts) return;
    EsEnter(0, nullptr);
    logAlert(ToolsAlert::CannotEvaluateFunction, failed.sourceName.data(), reasonFor(fault));
    EsLeave();
}

void logWrongDimensions()
{
    // Passed through "%s", so that a percent sign in the message is not read as a format.
    YkErrLogMsg(0, kSeverity, "", 0, "%s", message(ToolsMessage::UnitMismatch));
}

void reportToHost(const char* line)
{
    if (!YerrLogInactive) EsPut(kExpressionLine, nullptr, kSeverity, "%s", line);
}

void reportToHost(Alert<void()> alert)
{
    // Tested here as well, so that no text is formatted while logging is off.
    if (!YerrLogInactive) reportToHost(FixedText<kAlertLineSize>(alertText(alert)).c_str());
}

} // namespace tesk::expressions
