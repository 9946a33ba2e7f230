// A host with a few variables and units, and ways to write down what the library makes of a text.
#pragma once

#include "support/clock.h"
#include "support/fake_host.h"
#include "tesk/expressions_api.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

namespace tesk::test {

/// Starts Tools and sets the four callbacks. The variables and units are those of docs/expressions.md,
/// and x = 3, half = 0.5, zero = 0, minus = -3, the vector v and the string label.
class ModelTest : public testing::Test {
protected:
    ModelTest();

private:
    TickingClock clock_;
};

struct FreeTree {
    void operator()(YsCnsGenOp* tree) const { YkGenExFree(&tree); }
};

using Tree = std::unique_ptr<YsCnsGenOp, FreeTree>;

/// The tree of a text that must parse. The slots of the variable x get the handle `kHandleOfX`.
Tree parsed(const std::string& text);
inline constexpr std::uint64_t kHandleOfX = 0x1'0000'0007;

/// The size of a unit in base units; 1 for none.
double sizeOf(const std::string& unit);

std::optional<double> valueOf(const std::string& text, const std::string& unit = "");
std::optional<double> derivativeOf(const std::string& text);

/// A typed value as one would type it.
std::string spelled(const EvalValue& value);

/// The typed value of a text, spelled; or "error".
std::string typedValueOf(const std::string& text, double scale = 1);

/// What `takeHostTexts` shows for a Tools alert without arguments.
std::string alert(int number);

std::string repeated(std::string_view piece, int count);

} // namespace tesk::test
