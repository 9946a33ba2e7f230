// The exported value and error classes.
#include "tesk/expressions/typed_evaluation.h"

#include "tools/errors/report.h"

#include <utility>

namespace BRENIX::TESK::Tool::Evaluation {

NsPoint::NsPoint(double x, double y, double z) noexcept : x_(x), y_(y), z_(z) {}
// Defaulted here and not in the class, the copy operations and the destructor are not inline, so
// the library holds a definition that hosts can link to.
NsPoint::NsPoint(const NsPoint& other) noexcept = default;
NsPoint& NsPoint::operator=(const NsPoint& other) noexcept = default;
NsPoint::~NsPoint() = default;

double NsPoint::x() const
{
    return x_;
}

double NsPoint::y() const
{
    return y_;
}

double NsPoint::z() const
{
    return z_;
}

NsVector::NsVector(double x, double y, double z) noexcept : x_(x), y_(y), z_(z) {}
NsVector::NsVector(const NsVector& other) noexcept = default;
NsVector& NsVector::operator=(const NsVector& other) noexcept = default;
NsVector::~NsVector() = default;

// NOLINTBEGIN(performance-unnecessary-value-param): hosts link to these signatures
NsVector& NsVector::operator+=(NsVector other)
{
    return *this = {x_ + other.x_, y_ + other.y_, z_ + other.z_};
}

NsVector& NsVector::operator-=(NsVector other)
{
    return *this = {x_ - other.x_, y_ - other.y_, z_ - other.z_};
}

NsVector& NsVector::operator*=(NsVector other)
{
    // Multiplies component by component, neither a dot nor a cross product: (1, 2, 3) and (4, 5,
    // 6) give (4, 10, 18).
    return *this = {x_ * other.x_, y_ * other.y_, z_ * other.z_};
}
// NOLINTEND(performance-unnecessary-value-param)

NsVector& NsVector::operator*=(double factor)
{
    return *this = {x_ * factor, y_ * factor, z_ * factor};
}

NsVector& NsVector::operator/=(double divisor)
{
    // A zero divisor does not throw: (1, 0, -2) / 0 gives infinity, NaN and minus infinity.
    return *this = {x_ / divisor, y_ / divisor, z_ / divisor};
}

double NsVector::x() const
{
    return x_;
}

double NsVector::y() const
{
    return y_;
}

double NsVector::z() const
{
    return z_;
}

std::string Error::Message() const
{
    // Typed evaluation logs this text for an operator whose operand has already failed and
    // reported its own cause.
    return "error";
}

std::string ErrorUnmatchOperand::Message() const
{
    return tesk::alertText(tesk::ToolsAlert::UnmatchedOperands).c_str();
}

// The exception owns a copy of the name, so its message does not depend on the text in the tree
// while the error travels up.
ErrorUndefineVariable::ErrorUndefineVariable(std::string variable) : name(std::move(variable)) {}

std::string ErrorUndefineVariable::Message() const
{
    return tesk::alertTextInFull(tesk::ToolsAlert::UndefinedVariable, name.c_str());
}

} // namespace BRENIX::TESK::Tool::Evaluation
