// Call stacks, and what the modules' debug information says about an address. One caller at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

/// The address to which the enclosing function returns.
#if defined(_MSC_VER)
#include <intrin.h>
#define TESK_RETURN_ADDRESS() _ReturnAddress()
#else
#define TESK_RETURN_ADDRESS() __builtin_return_address(0)
#endif

namespace tesk::platform {

/// Stores the return addresses of the calling thread, innermost first. @return their number.
std::size_t captureStack(std::span<void*> addresses);

struct SymbolLibraryStatus {
    enum class Outcome { Loaded, NotFound, Incomplete };

    Outcome outcome;
    unsigned long systemError = 0; ///< for `Outcome::NotFound`
};

/// Loads the system's reader of debug information. All that follows needs it loaded.
SymbolLibraryStatus loadSymbolLibrary();
void unloadSymbolLibrary();

/// Reads the symbols of the modules that are in the process now.
/// `searchPath` lists the folders with Windows' separate symbol files, each followed by a semicolon.
void readProcessSymbols(const char* searchPath);

// The texts of these answers last until the next question.

struct FunctionPlace {
    const char* name;     ///< without result type and parameters
    std::uint64_t offset; ///< from its first instruction
};

struct LinePlace {
    const char* file; ///< may be null
    std::uint32_t line;
    std::uint32_t offset; ///< from its first instruction
};

struct ModulePlace {
    const char* name;
    std::uint64_t base;
};

std::optional<FunctionPlace> functionAt(std::uint64_t address);
std::optional<LinePlace> lineAt(std::uint64_t address);
std::optional<ModulePlace> moduleAt(std::uint64_t address);

} // namespace tesk::platform
