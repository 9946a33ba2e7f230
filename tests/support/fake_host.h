// The host's side of a test: supplying functions, and seeing what the library told the host or printed.
#pragma once

#include "tesk_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesk::test {

/// Supplies host function `number`: a function, or a lambda that captures nothing.
template <typename Function>
void setHostFunction(int number, Function function)
{
    BaseSetFunction(number, reinterpret_cast<ApFunction>(+function));
}

/// The calls that the error stack received since the last look, as "function(name, detail, level) text".
std::vector<std::string> takeHostCalls();

/// Only the texts of those calls that had one.
std::vector<std::string> takeHostTexts();

/// The numbers of the records in the error log, oldest first; the log is then empty.
/// The log drops an alert that came already in the same second: see `TickingClock`.
std::vector<int> takeAlerts();

/// What `operation` prints on standard output.
template <typename Operation>
std::string printedBy(Operation&& operation)
{
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
}

} // namespace tesk::test
