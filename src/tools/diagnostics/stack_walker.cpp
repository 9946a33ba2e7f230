/*
 * Captures call stacks as plain addresses and turns addresses into function, file and line through
 * the symbol library. `YkStackCapture` and `YkDbgSymFromAddr` load the library on first use and
 * return an empty result when that fails. After `YkDbgSymUnload` the next use loads it again. They
 * share `isLoaded`, which the memory tracer guards with its own mutex.
 */
#include "tools/diagnostics/stack_walker.h"

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/symbols.h"
#include "tesk/tools/text.h"

#include <algorithm>
#include <cstdlib>

using namespace tesk;

namespace {

/// More than are kept, because the innermost ones are those of the capture itself.
constexpr std::size_t kCapturedFrames = 30;

constexpr const char* kUnknownFile = "Unknown File";

bool isLoaded = false;

void YkDbgSymInit()
{
    platform::readProcessSymbols(YkDbgSymSearchPath().c_str());
}

bool YkDbgSymLoad()
{
    // Only success is remembered, so after a failure the next call tries again and prints its
    // message again.
    if (isLoaded) return true;

    using Outcome = platform::SymbolLibraryStatus::Outcome;
    const platform::SymbolLibraryStatus status = platform::loadSymbolLibrary();
    switch (status.outcome) {
    case Outcome::NotFound:
        YkPrintf("LoadLibrary( \"dbghelp.dll\" ): GetLastError = %lu\n", status.systemError);
        return false;
    case Outcome::Incomplete: YkPrintf("GetProcAddress(): some required function not found.\n"); return false;
    case Outcome::Loaded: break;
    }
    YkDbgSymInit();
    isLoaded = true;
    return true;
}

/// A drive keeps its colon.
std::string_view folderOf(std::string_view path)
{
    const std::size_t separator = findLastDelimiter(path, "\\/:");
    // A path with no separator, or with its only one at the start, gives no folder.
    if (separator == kNotFound || separator == 0) return {};
    return path.substr(0, path[separator] == ':' ? separator + 1 : separator);
}

} // namespace

SymbolSearchPath tesk::YkDbgSymSearchPath()
{
    SymbolSearchPath searchPath;
    const auto add = [&](std::string_view folder) {
        // A semicolon follows only a folder that was appended, so one that is refused leaves no
        // empty entry.
        if (!folder.empty() && searchPath.append(folder)) searchPath.append(";");
    };

    char path[platform::kPathCapacity];
    if (platform::currentDirectory(path)) add(path);
    if (platform::executablePath(path)) add(folderOf(path));
    // An unset variable becomes empty text, which `add` skips.
    for (const char* variable : {"_NT_SYMBOL_PATH", "_NT_ALTERNATE_SYMBOL_PATH", "SYSTEMROOT"})
        add(orEmpty(std::getenv(variable)));
    return searchPath;
}

void tesk::YkDbgSymUnload()
{
    if (isLoaded) platform::unloadSymbolLibrary();
    isLoaded = false;
}

CallStack tesk::YkStackCapture(const void* returnAddress)
{
    CallStack stack;
    if (!YkDbgSymLoad()) return stack;

    void* captured[kCapturedFrames];
    // The frames end at the first null, even if more were captured.
    void** const end = std::find(captured, captured + platform::captureStack(captured), nullptr);
    // The last frame that equals the return address becomes the start: A, B, R, C with the address
    // R keeps R and C. Without a match all frames from the innermost on are kept, up to
    // `kMostFrames`.
    void** start = captured;
    for (void** frame = captured; frame != end; ++frame)
        if (*frame == returnAddress) start = frame;

    for (; start != end && stack.count < CallStack::kMostFrames; ++start)
        stack.slots[stack.count++] = reinterpret_cast<std::uintptr_t>(*start);
    return stack;
}

FullCodePlace tesk::YkDbgSymFromAddr(std::uint64_t address)
{
    FullCodePlace place;
    if (!YkDbgSymLoad()) return place;

    if (const auto function = platform::functionAt(address)) {
        place.decl.append(function->name);
        place.declOffset = function->offset;
    }
    if (const auto line = platform::lineAt(address)) {
        place.srcfile.append(line->file ? line->file : kUnknownFile);
        place.line = line->line;
        place.lineOffset = line->offset;
    } else if (const auto module = platform::moduleAt(address)) {
        place.srcfile.append(module->name);
        // Here `line` holds the low 32 bits of the module's base and not a source line:
        // 0x140000000 is stored as 0x40000000.
        place.line = static_cast<std::uint32_t>(module->base);
    } else {
        place.srcfile.append(kUnknownFile);
    }
    return place;
}
