// The parse tree, which hosts walk, annotate and may build themselves.
//
// Every node and every text is one block from `YkMemAlloc`, and a node owns what its first `numOpnd` slots
// point to. Whatever evaluates, differentiates or prints a tree fails on one of more than 3072 levels.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// The values of `YsCnsGenOp::opTyp`. Operands and arguments fill the slots in the order of the text.
namespace YkOp {
enum : std::uint32_t {
    None,
    Eval, ///< the root of an expression that is only a number, a variable or a string
    Add,
    Subtract,
    Multiply, ///< also a minus sign before anything but a number, as -1 times the operand
    Divide,
    Sin,
    Cos,
    Tan,
    Sec,
    Csc,
    Cot,
    Sinh,
    Cosh,
    Tanh,
    Asin,
    Acos,
    Atan,
    Atan2,
    Log10,
    Ln,
    Exp,
    Power,
    Sqrt,
    If, ///< the condition and both branches; a missing "else" is the number 0
    Less,
    Greater,
    Equal,
    Not,
    And,
    Or,
    Abs,
    Floor,
    Mod,
    Mod2,
    Ceiling,
    Round,
    Max,
    Min,
    Dec,
    Deg,
    Rad,
    Unit, ///< an operand and the name of its unit
    Num2Str,
    Time,
    Date,

    // The geometric functions, which only the host evaluates.
    Dist,
    ScreenDist,
    Sign,
    Ang,
    DirXAng,
    DirYAng,
    Pnt,
    Dir,
    DirX,
    DirY,
    ProfPnt,
    ProfDir,
    ProfDirX,
    ProfDirY,
    OffPnt,
    OffDir,
    OffDirX,
    OffDirY,
    CenPnt,
    CenDir,
    ArcPnt,

    Vector,
    Point,
};
} // namespace YkOp

/// The values of `YsGenExOperand::kind`.
namespace YkOperandKind {
enum : std::uint32_t { Empty = 0, Node = 1, Variable = 2, Number = 6, String = 7, Unit = 8 };
} // namespace YkOperandKind

/// The size of the block that holds the text of an operand.
inline constexpr int kYkOperandTextSize = 1024;

struct YsCnsGenOp;

struct YsGenExOperand {
    std::uint32_t kind;
    union {
        double number;
        YsCnsGenOp* node;
        char* text; ///< the name of a variable or a unit, or a string without its quotes
    } value;
    std::int32_t index;   ///< the host's; parsed as -1 for a number, variable or string of the text, else 0
    std::uint64_t handle; ///< the host's; parsed as 0. It tells `YkGenDrvEvlRcrs` which variable this is.
};

struct YsCnsGenOp {
    std::uint32_t opTyp;
    std::uint32_t numOpnd; ///< the slots in use, 0 to 3
    YsGenExOperand opnd[3];
};

static_assert(YkOp::If == 24 && YkOp::Dist == 46 && YkOp::Point == 68);
static_assert(offsetof(YsGenExOperand, value) == 8 && offsetof(YsGenExOperand, index) == 16 &&
              offsetof(YsGenExOperand, handle) == 24 && sizeof(YsGenExOperand) == 32);
static_assert(offsetof(YsCnsGenOp, numOpnd) == 4 && offsetof(YsCnsGenOp, opnd) == 8 &&
              sizeof(YsCnsGenOp) == 104);

/// Frees `*tree`, which may be null and of any depth, and clears the pointer.
TESK_API void YkGenExFree(YsCnsGenOp** tree);

/// Prints a tree on standard output, for debugging: on one line, or with `dump` non-zero one line a node.
/// Strings, units and the operators from `YkOp::Ceiling` on are printed as invalid.
/// @return 0; 1 when the output fails or the tree is too deep.
TESK_API int YkGenExPrint(int dump, const YsCnsGenOp* tree);
