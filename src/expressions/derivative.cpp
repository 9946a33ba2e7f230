// The derivative of a tree at one point, by the chain rule.
#include "tesk/expressions/evaluation.h"

#include "expressions/scalar_evaluator.h"
#include "tools/result.h"

#include <limits>
#include <numbers>

using namespace tesk;
using namespace tesk::expressions;

namespace {

/// Stands for a value or a slope that cannot be had; the arithmetic carries it to the top.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

double tangentSlope(double angle, double slope)
{
    const double squaredCosine = std::cos(angle) * std::cos(angle);
    return squaredCosine < kTolerance ? kUndefined : kRadiansPerDegree * slope / squaredCosine;
}

double arcSineSlope(double x, double slope)
{
    const double squaredCosine = 1 - x * x;
    return squaredCosine <= kTolerance ? kUndefined : slope / std::sqrt(squaredCosine);
}

double decimalLogarithmSlope(double x, double slope)
{
    const double divisor = std::numbers::ln10 * x;
    return std::abs(divisor) < kTolerance ? kUndefined : slope / divisor;
}

/// The slope of a function whose argument has the value `x` and the slope `slope`.
double functionSlope(std::uint32_t code, double x, double slope)
{
    const double angle = x * kRadiansPerDegree; // whatever `YgCdValIsRad` says
    switch (code) {
    case YkOp::Sin: return std::cos(angle) * kRadiansPerDegree * slope;
    case YkOp::Cos: return -std::sin(angle) * kRadiansPerDegree * slope;
    case YkOp::Tan: return tangentSlope(angle, slope);
    case YkOp::Asin: return arcSineSlope(x, slope);
    case YkOp::Acos: return -arcSineSlope(x, slope);
    case YkOp::Atan: return slope / (x * x + 1);
    case YkOp::Log10: return decimalLogarithmSlope(x, slope);
    case YkOp::Ln: return isZero(x) ? kUndefined : slope / x;
    case YkOp::Exp: return std::exp(x) * slope;
    case YkOp::Sqrt: return x <= kTolerance ? kUndefined : slope / (2 * std::sqrt(x));
    case YkOp::Abs: return isZero(x) ? kUndefined : std::abs(x) * slope / x;
    default: return kUndefined;
    }
}

/// The slope of an operator whose operands have the values `a` and `b`.
double operatorSlope(std::uint32_t code, double a, double slopeA, double b, double slopeB)
{
    switch (code) {
    case YkOp::Multiply: return slopeB * a + b * slopeA;
    case YkOp::Divide: return isZero(b) ? kUndefined : (b * slopeA - slopeB * a) / (b * b);
    case YkOp::Power:
        return a <= kTolerance ? kUndefined : std::pow(a, b) * (std::log(a) * slopeB + slopeA / a * b);
    default: return kUndefined;
    }
}

/// Asks only for the values that a rule needs, so that a long sum takes linear time. The values are what the
/// host's callback stores, whatever it answers.
class Differentiator {
public:
    explicit Differentiator(std::uint64_t handle) : handle_(handle) {}

    double slopeOf(const Node* node, int depth)
    {
        if (!node || depth >= kDeepestTree) return kUndefined;
        const double slope = slopeByRule(*node, depth + 1);
        return std::isfinite(slope) ? slope : kUndefined;
    }

private:
    double valueOf(const Operand& slot, int depth)
    {
        Quantity quantity = plain(0);
        return values_.evaluate(slot, quantity, depth) ? quantity.value : kUndefined;
    }

    /// A condition that fails is 0, as it started, unless the walk could not go on at all.
    const Operand* chosenBranch(const Node& conditional, int depth)
    {
        if (conditional.numOpnd != 3 || conditional.opTyp != YkOp::If) return nullptr;
        Quantity condition = plain(0);
        if (!values_.evaluate(conditional.opnd[0], condition, depth) && values_.isAbandoned()) return nullptr;
        return &conditional.opnd[isTrue(condition.value) ? 1 : 2];
    }

    double slopeOf(const Operand& slot, int depth)
    {
        switch (slot.kind) {
        case YkOperandKind::Number: return 0;
        case YkOperandKind::Variable: return slot.handle == handle_ ? 1 : 0;
        case YkOperandKind::Node: return slopeOf(slot.value.node, depth);
        default: return kUndefined;
        }
    }

    double slopeByRule(const Node& node, int depth)
    {
        if (node.numOpnd == 1) return unarySlope(node, depth);
        if (node.numOpnd == 2) return binarySlope(node, depth);
        const Operand* branch = chosenBranch(node, depth);
        return branch ? slopeOf(*branch, depth) : kUndefined;
    }

    double unarySlope(const Node& node, int depth)
    {
        const double slope = slopeOf(node.opnd[0], depth);
        if (std::isnan(slope)) return kUndefined;
        switch (node.opTyp) {
        case YkOp::Eval: return slope;
        case YkOp::Deg: return slope / kRadiansPerDegree;
        case YkOp::Rad: return slope * kRadiansPerDegree;
        case YkOp::Floor:
        case YkOp::Round: return 0;
        default: return functionSlope(node.opTyp, valueOf(node.opnd[0], depth), slope);
        }
    }

    double binarySlope(const Node& node, int depth)
    {
        const double slopeA = slopeOf(node.opnd[0], depth);
        const double slopeB = std::isnan(slopeA) ? kUndefined : slopeOf(node.opnd[1], depth);
        if (std::isnan(slopeB)) return kUndefined;
        if (node.opTyp == YkOp::Add) return slopeA + slopeB;
        if (node.opTyp == YkOp::Subtract) return slopeA - slopeB;

        const double a = valueOf(node.opnd[0], depth);
        return operatorSlope(node.opTyp, a, slopeA, valueOf(node.opnd[1], depth), slopeB);
    }

    std::uint64_t handle_;
    ScalarEvaluator values_{Lookup::BySlotWhateverTheAnswer, Faults::Silent};
};

} // namespace

int YkGenDrvEvlRcrs(const YsCnsGenOp* tree, std::uint64_t handle, double* derivative)
{
    const double slope = Differentiator(handle).slopeOf(tree, 0);
    if (std::isnan(slope)) return kFailure;
    *derivative = slope;
    return kOk;
}
