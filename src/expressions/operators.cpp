#include "expressions/operators.h"

#include "tools/text/multibyte.h"

#include <algorithm>
#include <array>

namespace tesk::expressions {
namespace {

static_assert(std::size(kOperators) == YkOp::Point + 1);
static_assert(std::all_of(std::begin(kOperators), std::end(kOperators),
                          [](const Operator& entry) { return &entry == &kOperators[entry.code]; }),
              "the table is indexed by code");

struct Alias {
    std::string_view name;
    std::uint32_t code;
};

constexpr Alias kGeometricAliases[] = {
    {"DirZ", YkOp::Dir}, {"ProfDirZ", YkOp::ProfDir}, {"OffDirZ", YkOp::OffDir}};

/// Under each initial, one bit for each length that a function's name has. Every name in a
/// text is looked up, and this rules out most variables at once.
constexpr auto kNameLengths = [] {
    std::array<std::uint32_t, 256> lengths{};
    const auto enter = [&](std::string_view name) { lengths[initialOf(name)] |= 1U << name.size(); };
    for (const Operator& entry : kOperators)
        if (entry.syntax >= Syntax::Function) enter(entry.sourceName);
    for (const Alias& alias : kGeometricAliases) enter(alias.name);
    return lengths;
}();

bool mayBeFunction(std::string_view name)
{
    constexpr std::size_t kBits = 32;
    return !name.empty() && name.size() < kBits && (kNameLengths[initialOf(name)] >> name.size() & 1) != 0;
}

bool isFunctionIn(Dialect dialect, const Operator& entry)
{
    return entry.syntax == Syntax::Function ||
           (entry.syntax == Syntax::Geometric && dialect == Dialect::Extended);
}

bool isSpelled(std::string_view name, std::string_view spelling)
{
    return name.size() == spelling.size() && initialOf(name) == initialOf(spelling) &&
           equalIgnoringCase(name, spelling);
}

} // namespace

const Operator* findFunction(std::string_view name, Dialect dialect)
{
    if (!mayBeFunction(name)) return nullptr;

    for (const Operator& entry : kOperators)
        if (isSpelled(name, entry.sourceName) && isFunctionIn(dialect, entry)) return &entry;
    for (const Alias& alias : kGeometricAliases)
        if (dialect == Dialect::Extended && isSpelled(name, alias.name)) return &operatorOf(alias.code);
    return nullptr;
}

} // namespace tesk::expressions
