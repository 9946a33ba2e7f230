#include "platform/symbols.h"

#include "platform/module.h"
#include "platform/windows/process_modules.h"

#include <dbghelp.h>
#include <memory>
#include <new>

namespace tesk::platform {
namespace {

constexpr DWORD kNameSize = 1024;

/// The library is not linked, so that the product also runs on a machine without it.
struct DebugHelp {
    Module library{"dbghelp.dll"};

    decltype(&SymCleanup) cleanUp;
    decltype(&SymFunctionTableAccess64) accessFunctionTable;
    decltype(&SymGetLineFromAddr64) getLine;
    decltype(&SymGetModuleBase64) getModuleBase;
    decltype(&SymGetModuleInfo64) getModule;
    decltype(&SymGetOptions) getOptions;
    decltype(&SymGetSymFromAddr64) getSymbol;
    decltype(&SymInitialize) initialise;
    decltype(&SymSetOptions) setOptions;
    decltype(&StackWalk64) walkStack;
    decltype(&UnDecorateSymbolName) undecorate;
    decltype(&SymLoadModule64) loadModule;

    char functionName[kNameSize];
    IMAGEHLP_MODULE64 moduleRecord;

    bool findFunctions()
    {
        return library.find("SymCleanup", cleanUp) &&
               library.find("SymFunctionTableAccess64", accessFunctionTable) &&
               library.find("SymGetLineFromAddr64", getLine) &&
               library.find("SymGetModuleBase64", getModuleBase) &&
               library.find("SymGetModuleInfo64", getModule) && library.find("SymGetOptions", getOptions) &&
               library.find("SymGetSymFromAddr64", getSymbol) && library.find("SymInitialize", initialise) &&
               library.find("SymSetOptions", setOptions) && library.find("StackWalk64", walkStack) &&
               library.find("UnDecorateSymbolName", undecorate) &&
               library.find("SymLoadModule64", loadModule);
    }
};

/// A plain pointer, since the leak report needs it while static objects are being destroyed.
DebugHelp* debugHelp = nullptr;

void YkDbgSymLoadModules(HANDLE process, const std::vector<YsModuleEntry>& modules)
{
    for (const YsModuleEntry& entry : modules)
        debugHelp->loadModule(process, nullptr, entry.image.c_str(), entry.module.c_str(), entry.base,
                              entry.size);
}

} // namespace

std::size_t captureStack(std::span<void*> addresses)
{
    static const auto capture = [] {
        decltype(&RtlCaptureStackBackTrace) function = nullptr;
        Module("ntdll.dll").find("RtlCaptureStackBackTrace", function); // which is never unloaded
        return function;
    }();
    return capture ? capture(0, static_cast<DWORD>(addresses.size()), addresses.data(), nullptr) : 0;
}

SymbolLibraryStatus loadSymbolLibrary()
{
    using Outcome = SymbolLibraryStatus::Outcome;
    std::unique_ptr<DebugHelp> loaded(new (std::nothrow) DebugHelp{});
    if (!loaded) return {Outcome::NotFound, ERROR_NOT_ENOUGH_MEMORY};
    if (!loaded->library) return {Outcome::NotFound, GetLastError()};
    if (!loaded->findFunctions()) return {Outcome::Incomplete};
    debugHelp = loaded.release();
    return {Outcome::Loaded};
}

void unloadSymbolLibrary()
{
    debugHelp->cleanUp(GetCurrentProcess());
    delete debugHelp;
    debugHelp = nullptr;
}

void readProcessSymbols(const char* searchPath)
{
    // The options come first, since they hold only for the modules that are read afterwards.
    debugHelp->setOptions((debugHelp->getOptions() & ~(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS)) |
                          SYMOPT_LOAD_LINES);
    const HANDLE process = GetCurrentProcess();
    if (!debugHelp->initialise(process, searchPath, /*list the modules*/ TRUE)) return;

    std::vector<YsModuleEntry> modules;
    try {
        if (!YkModulesByToolhelp(GetCurrentProcessId(), modules)) YkModulesByPsapi(process, modules);
    } catch (const std::bad_alloc&) {
        // Those listed so far are still worth loading.
    }
    YkDbgSymLoadModules(process, modules);
}

std::optional<FunctionPlace> functionAt(std::uint64_t address)
{
    // The record ends in the first byte of the name.
    alignas(IMAGEHLP_SYMBOL64) char storage[sizeof(IMAGEHLP_SYMBOL64) + kNameSize] = {};
    auto* symbol = reinterpret_cast<IMAGEHLP_SYMBOL64*>(storage);
    symbol->SizeOfStruct = sizeof *symbol;
    symbol->MaxNameLength = kNameSize;

    DWORD64 offset = 0;
    if (!debugHelp->getSymbol(GetCurrentProcess(), address, &offset, symbol)) return std::nullopt;

    char* const name = debugHelp->functionName;
    if (!debugHelp->undecorate(symbol->Name, name, kNameSize, UNDNAME_NAME_ONLY)) name[0] = '\0';
    name[kNameSize - 1] = '\0';
    return FunctionPlace{name, offset};
}

std::optional<LinePlace> lineAt(std::uint64_t address)
{
    IMAGEHLP_LINE64 line{};
    line.SizeOfStruct = sizeof line;
    DWORD offset = 0;
    if (!debugHelp->getLine(GetCurrentProcess(), address, &offset, &line)) return std::nullopt;
    return LinePlace{line.FileName, line.LineNumber, offset};
}

std::optional<ModulePlace> moduleAt(std::uint64_t address)
{
    IMAGEHLP_MODULE64& record = debugHelp->moduleRecord;
    record.SizeOfStruct = sizeof record;
    if (!debugHelp->getModule(GetCurrentProcess(), address, &record)) return std::nullopt;
    return ModulePlace{record.ModuleName, record.BaseOfImage};
}

} // namespace tesk::platform
