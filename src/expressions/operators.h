// The operators and functions of the language: one table for the parser, the evaluators and the printer.
#pragma once

#include "tesk/expressions/tree.h"

#include <iterator>
#include <string_view>

namespace tesk::expressions {

/// How an operator is written. From `Conditional` to `Power` it follows its first operand, and binds ever
/// more tightly.
enum class Syntax { None, Conditional, Logic, Comparison, Sum, Product, Suffix, Power, Function, Geometric };

struct Operator {
    std::uint32_t code;
    Syntax syntax;
    std::string_view sourceName; ///< a literal, and so terminated
    const char* printedName;
    std::uint32_t slots;
    bool isNamedInAlerts = false; ///< whether its failure, or one inside it, adds an alert with its name
};

inline constexpr const char* kUnprintable = " Invalid_OpTyp ";
inline constexpr bool kNamedInAlerts = true;

inline constexpr Operator kOperators[] = {
    {YkOp::None, Syntax::None, "", "???", 0},
    {YkOp::Eval, Syntax::None, "", "EVAL", 1},
    {YkOp::Add, Syntax::Sum, "+", "+", 2},
    {YkOp::Subtract, Syntax::Sum, "-", "-", 2},
    {YkOp::Multiply, Syntax::Product, "*", "*", 2},
    {YkOp::Divide, Syntax::Product, "/", "/", 2, kNamedInAlerts},
    {YkOp::Sin, Syntax::Function, "sin", "sin", 1, kNamedInAlerts},
    {YkOp::Cos, Syntax::Function, "cos", "cos", 1, kNamedInAlerts},
    {YkOp::Tan, Syntax::Function, "tan", "tan", 1, kNamedInAlerts},
    {YkOp::Sec, Syntax::Function, "sec", "sec", 1, kNamedInAlerts},
    {YkOp::Csc, Syntax::Function, "csc", "csc", 1, kNamedInAlerts},
    {YkOp::Cot, Syntax::Function, "cot", "cot", 1, kNamedInAlerts},
    {YkOp::Sinh, Syntax::Function, "sinh", "sinh", 1, kNamedInAlerts},
    {YkOp::Cosh, Syntax::Function, "cosh", "cosh", 1, kNamedInAlerts},
    {YkOp::Tanh, Syntax::Function, "tanh", "tanh", 1, kNamedInAlerts},
    {YkOp::Asin, Syntax::Function, "asin", "arcSin", 1, kNamedInAlerts},
    {YkOp::Acos, Syntax::Function, "acos", "arcCos", 1, kNamedInAlerts},
    {YkOp::Atan, Syntax::Function, "atan", "arcTan", 1, kNamedInAlerts},
    {YkOp::Atan2, Syntax::Function, "atan2", "atan2", 2, kNamedInAlerts},
    {YkOp::Log10, Syntax::Function, "log", "log10", 1, kNamedInAlerts},
    {YkOp::Ln, Syntax::Function, "ln", "ln", 1, kNamedInAlerts},
    {YkOp::Exp, Syntax::Function, "exp", "e^", 1, kNamedInAlerts},
    {YkOp::Power, Syntax::Power, "^", "^", 2, kNamedInAlerts},
    {YkOp::Sqrt, Syntax::Function, "sqrt", "sqrt", 1, kNamedInAlerts},
    {YkOp::If, Syntax::Conditional, "then", "if", 3},
    {YkOp::Less, Syntax::Comparison, "<", "<", 2},
    {YkOp::Greater, Syntax::Comparison, ">", ">", 2},
    {YkOp::Equal, Syntax::Comparison, "=", "=", 2},
    {YkOp::Not, Syntax::None, "!", "!", 1},
    {YkOp::And, Syntax::Logic, "&", "&", 2},
    {YkOp::Or, Syntax::Logic, "|", "|", 2},
    {YkOp::Abs, Syntax::Function, "abs", "abs", 1, kNamedInAlerts},
    {YkOp::Floor, Syntax::Function, "floor", "floor", 1, kNamedInAlerts},
    {YkOp::Mod, Syntax::Function, "mod", "mod", 1, kNamedInAlerts},
    {YkOp::Mod2, Syntax::Function, "mod2", "mod2", 2, kNamedInAlerts},
    {YkOp::Ceiling, Syntax::Function, "ceiling", kUnprintable, 1, kNamedInAlerts},
    {YkOp::Round, Syntax::Function, "round", kUnprintable, 1, kNamedInAlerts},
    {YkOp::Max, Syntax::Function, "max", kUnprintable, 2},
    {YkOp::Min, Syntax::Function, "min", kUnprintable, 2},
    {YkOp::Dec, Syntax::Function, "dec", kUnprintable, 2},
    {YkOp::Deg, Syntax::Function, "deg", kUnprintable, 1},
    {YkOp::Rad, Syntax::Function, "rad", kUnprintable, 1},
    {YkOp::Unit, Syntax::Suffix, ".", kUnprintable, 2},
    {YkOp::Num2Str, Syntax::Function, "num2str", kUnprintable, 1},
    {YkOp::Time, Syntax::Function, "time", kUnprintable, 0},
    {YkOp::Date, Syntax::Function, "date", kUnprintable, 0},
    {YkOp::Dist, Syntax::Geometric, "Dist", kUnprintable, 1},
    {YkOp::ScreenDist, Syntax::Geometric, "ScreenDist", kUnprintable, 1},
    {YkOp::Sign, Syntax::Geometric, "Sign", kUnprintable, 1},
    {YkOp::Ang, Syntax::Geometric, "Ang", kUnprintable, 1},
    {YkOp::DirXAng, Syntax::Geometric, "DirXAng", kUnprintable, 1},
    {YkOp::DirYAng, Syntax::Geometric, "DirYAng", kUnprintable, 1},
    {YkOp::Pnt, Syntax::Geometric, "Pnt", kUnprintable, 1},
    {YkOp::Dir, Syntax::Geometric, "Dir", kUnprintable, 1},
    {YkOp::DirX, Syntax::Geometric, "DirX", kUnprintable, 1},
    {YkOp::DirY, Syntax::Geometric, "DirY", kUnprintable, 1},
    {YkOp::ProfPnt, Syntax::Geometric, "ProfPnt", kUnprintable, 1},
    {YkOp::ProfDir, Syntax::Geometric, "ProfDir", kUnprintable, 1},
    {YkOp::ProfDirX, Syntax::Geometric, "ProfDirX", kUnprintable, 1},
    {YkOp::ProfDirY, Syntax::Geometric, "ProfDirY", kUnprintable, 1},
    {YkOp::OffPnt, Syntax::Geometric, "OffPnt", kUnprintable, 1},
    {YkOp::OffDir, Syntax::Geometric, "OffDir", kUnprintable, 1},
    {YkOp::OffDirX, Syntax::Geometric, "OffDirX", kUnprintable, 1},
    {YkOp::OffDirY, Syntax::Geometric, "OffDirY", kUnprintable, 1},
    {YkOp::CenPnt, Syntax::Geometric, "CenPnt", kUnprintable, 1},
    {YkOp::CenDir, Syntax::Geometric, "CenDir", kUnprintable, 1},
    {YkOp::ArcPnt, Syntax::Geometric, "ArcPnt", kUnprintable, 1},
    {YkOp::Vector, Syntax::Function, "vector", kUnprintable, 3},
    {YkOp::Point, Syntax::Function, "point", kUnprintable, 3},
};

inline constexpr Operator kUnknownOperator{YkOp::None, Syntax::None, "", kUnprintable, 0};

/// A host may have put any code into a node.
constexpr const Operator& operatorOf(std::uint32_t code)
{
    return code < std::size(kOperators) ? kOperators[code] : kUnknownOperator;
}

/// Whether the geometric functions are known, or their names are free for variables.
enum class Dialect { Standard, Extended };

/// The function of that name, in any case; null when there is none.
const Operator* findFunction(std::string_view name, Dialect dialect);

} // namespace tesk::expressions
