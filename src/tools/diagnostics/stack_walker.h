// Call stacks, and the names and lines behind their addresses. One caller at a time.
//
// The first use loads the system's symbol library and reads the modules then in the process. Without that
// library, each use prints a line on standard output and gives an empty result.
#pragma once

#include "tools/text/fixed_text.h"

#include <array>
#include <cstdint>
#include <span>

namespace tesk {

struct CallStack {
    static constexpr std::size_t kMostFrames = 20;

    std::size_t count = 0;
    std::array<std::uint64_t, kMostFrames> slots = {};

    /// The return addresses, innermost first.
    std::span<const std::uint64_t> frames() const { return {slots.data(), count}; }

    bool operator==(const CallStack&) const = default;
};

/// Where an address lies. Without line information, `srcfile` is the module's name and `line` the low half
/// of its load address; outside every module they are "Unknown File" and 0.
template <int TextSize>
struct CodePlace {
    FixedText<TextSize> decl; ///< the function's name; empty when it is not known
    FixedText<TextSize> srcfile;
    std::uint32_t line = 0;
    std::uint64_t declOffset = 0; ///< bytes from the function's first instruction
    std::uint32_t lineOffset = 0; ///< bytes from the line's first instruction
};

using FullCodePlace = CodePlace<1024>;

/// The same place with texts of another size.
template <typename To, typename From>
To resized(const From& place)
{
    using Text = decltype(To::decl);
    return {Text(place.decl.view()), Text(place.srcfile.view()), place.line, place.declOffset,
            place.lineOffset};
}

/// The calling thread's stack from the outermost frame with `returnAddress` on; all of it without one.
CallStack YkStackCapture(const void* returnAddress);

FullCodePlace YkDbgSymFromAddr(std::uint64_t address);

/// Releases the symbol library, which the next use loads again.
void YkDbgSymUnload();

using SymbolSearchPath = FixedText<8096>;

/// The folders in which separate symbol files are looked for, each followed by a semicolon.
SymbolSearchPath YkDbgSymSearchPath();

} // namespace tesk
