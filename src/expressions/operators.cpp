#include "expressions/operators.h"

#include "expressions/tokenizer.h"

#include <algorithm>
#include <array>

namespace tesk::expressions {
namespace {

static_assert(std::size(kOperators) == YkOp::Point + 1);
static_assert(std::all_of(std::begin(kOperators), std::end(kOperators),
                          [](const Operator& entry) { return &entry == &kOperators[entry.code]; }),
              "the table is indexed by code");

constexpr bool isSpelled(std::string_view name, std::string_view spelling)
{
    return name.size() == spelling.size() && startsWithKeyword(name, spelling);
}

/// A hash table with linear probing. Every name in a text is looked up, so it is kept sparse: most variables
/// meet an empty place at once.
class FunctionIndex {
public:
    constexpr FunctionIndex()
    {
        for (const Operator& entry : kOperators)
            if (entry.syntax >= Syntax::Function) add(entry.sourceName, entry.code);
        add("DirZ", YkOp::Dir);
        add("ProfDirZ", YkOp::ProfDir);
        add("OffDirZ", YkOp::OffDir);
    }

    /// @return `YkOp::None` when no function has that name, which must not be empty.
    constexpr std::uint32_t codeOf(std::string_view name) const { return places_[placeOf(name)].code; }

private:
    struct Place {
        std::string_view name = "";
        std::uint32_t code = YkOp::None;
    };

    static constexpr std::size_t kSize = 256;
    static constexpr std::size_t kMultiplier = 31;

    constexpr void add(std::string_view name, std::uint32_t code) { places_[placeOf(name)] = {name, code}; }

    /// The place that holds `name`, or else the empty one where it would go.
    constexpr std::size_t placeOf(std::string_view name) const
    {
        const std::size_t hash =
            (asciiUpper(name.front()) * kMultiplier + name.size()) * kMultiplier + asciiUpper(name.back());
        std::size_t index = hash % kSize;
        while (places_[index].code != YkOp::None && !isSpelled(name, places_[index].name))
            index = (index + 1) % kSize;
        return index;
    }

    std::array<Place, kSize> places_{};
};

constexpr FunctionIndex kFunctions;

} // namespace

const Operator* findFunction(std::string_view name, Dialect dialect)
{
    if (name.empty()) return nullptr;

    const Operator& entry = kOperators[kFunctions.codeOf(name)];
    const bool isKnown = entry.syntax == Syntax::Function ||
                         (entry.syntax == Syntax::Geometric && dialect == Dialect::Extended);
    return isKnown ? &entry : nullptr;
}

} // namespace tesk::expressions
