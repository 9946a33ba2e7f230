// Evaluating an expression to a number, a vector, a point or a string.
#pragma once

#include "tesk/expressions/tree.h"

#include <boost/variant.hpp>

#include <string>

namespace BRENIX::TESK::Tool::Evaluation {

class TESK_CXX_API NsPoint {
public:
    NsPoint(double x, double y, double z) noexcept;
    NsPoint(const NsPoint& other) noexcept;
    NsPoint& operator=(const NsPoint& other) noexcept;
    ~NsPoint(); // NOLINT(performance-trivially-destructible): hosts link to it

    double x() const;
    double y() const;
    double z() const;

private:
    double x_, y_, z_;
};

class TESK_CXX_API NsVector {
public:
    NsVector(double x, double y, double z) noexcept;
    NsVector(const NsVector& other) noexcept;
    NsVector& operator=(const NsVector& other) noexcept;
    ~NsVector(); // NOLINT(performance-trivially-destructible): hosts link to it

    /// All of these work component by component.
    NsVector& operator+=(NsVector other);
    NsVector& operator-=(NsVector other);
    NsVector& operator*=(NsVector other);
    NsVector& operator*=(double factor);
    NsVector& operator/=(double divisor);

    double x() const;
    double y() const;
    double z() const;

private:
    double x_, y_, z_;
};

static_assert(sizeof(NsPoint) == 3 * sizeof(double) && sizeof(NsVector) == 3 * sizeof(double));

/// What fails a typed evaluation. `YkGenExEval` catches these, also from a callback.
class TESK_CXX_API Error {
public:
    /// The line for the user; here just "error".
    virtual std::string Message() const;
};

/// An operator met types that it does not take: Tools alert 80.
class TESK_CXX_API ErrorUnmatchOperand : public Error {
public:
    std::string Message() const override;

    std::int32_t left = 0; ///< the library leaves both 0
    std::int32_t right = 0;
};

/// The host does not know a variable: Tools alert 81.
class TESK_CXX_API ErrorUndefineVariable : public Error {
public:
    explicit ErrorUndefineVariable(std::string variable);
    std::string Message() const override;

    std::string name;
};

using EvalValue = boost::variant<double, NsVector, NsPoint, std::string>;

} // namespace BRENIX::TESK::Tool::Evaluation

using BRENIX::TESK::Tool::Evaluation::EvalValue;

/// Stores a variable's value, and the name of its unit, if it has one. @return 0 when the variable is known.
using YkTypedVariableByName = int (*)(const char* name, EvalValue* value, char* unit, int unitSize);

/// The host's callback for `YkGenExEval`, null at first.
TESK_API YkTypedVariableByName YgfVarGetValObj;

/// Sets that callback. @return 0; 1, with nothing changed, for null.
TESK_API int YkCbVarGetValObj(YkTypedVariableByName callback);

/// Evaluates the four operations, "vector", "point", "num2str", "time" and "date". Any other operator with
/// one operand passes that through; the rest leave `*result` as it is. The arguments of the named functions
/// are evaluated as `YkGenExEvalRcrs` does it, with the variables of `YgfVarGetVal`.
///
/// `*scale` brings the size of the unit in which plain components are meant. It becomes 1 after a vector
/// or a point, whose components are in base units, and the size of its unit after a variable that has one.
/// @return 0; 1, and unless logging is off `EsPut` gets the error's message, and "error" once more for each
/// enclosing operator with two operands. @throws std::bad_alloc
TESK_API int YkGenExEval(const YsCnsGenOp* tree, double* scale, EvalValue* result);
