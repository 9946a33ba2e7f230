// How failures reach the user: those of numeric evaluation through the log, the others straight through the
// host's error stack.
#pragma once

#include "tools/errors/catalog.h"

#include <cstdint>

namespace tesk::expressions {

/// Why a node has no numeric value.
enum class Fault {
    None,
    InOperand,
    Unsupported,
    UnitsDiffer,
    UnitMismatch,
    AngleAtPole,
    AngleAtCotangentPole,
    ArgumentBeyondOne,
    ArgumentNotPositive,
    ArgumentNegative,
    DivisionByZero,
};

/// Logs the failure of a node with operator `code`.
void logFault(Fault fault, std::uint32_t code);

/// Logs that a result does not fit the unit in which it is wanted.
void logWrongDimensions();

/// Both write one line, unless logging is off.
void reportToHost(const char* line);
void reportToHost(Alert<void()> alert);

} // namespace tesk::expressions
