#include "platform/symbols.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <string_view>
#include <unistd.h>

namespace tesk::platform {
namespace {

constexpr Dwfl_Callbacks kFinders = {dwfl_linux_proc_find_elf, dwfl_build_id_find_debuginfo, nullptr,
                                     nullptr};

struct SymbolReader {
    Dwfl* modules = nullptr;
    char functionName[1024] = "";
} reader;

/// The position of the last `wanted` in `text` that no brackets enclose; its size when there is none.
std::size_t findLastUnbracketed(std::string_view text, char wanted, char opening, char closing)
{
    int depth = 0;
    for (std::size_t index = text.size(); index-- > 0;) {
        depth += (text[index] == closing) - (text[index] == opening);
        if (depth == 0 && text[index] == wanted) return index;
    }
    return text.size();
}

/// "ns::f<int>" for "void ns::f<int>(int) const". Only a template is demangled with its result type.
std::string_view nameAlone(std::string_view signature)
{
    const std::string_view name = signature.substr(0, findLastUnbracketed(signature, '(', '(', ')'));
    if (!name.ends_with('>')) return name;

    std::size_t blank = findLastUnbracketed(name, ' ', '<', '>');
    while (blank < name.size() && name.substr(0, blank).ends_with("(anonymous"))
        blank = name.substr(0, blank).rfind(' ');
    return blank < name.size() ? name.substr(blank + 1) : name;
}

const char* undecorated(const char* symbol)
{
    char* const signature = std::string_view(symbol).starts_with("_Z")
                                ? abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr)
                                : nullptr;
    if (!signature) return symbol;

    const std::string_view name = nameAlone(signature);
    std::snprintf(reader.functionName, sizeof reader.functionName, "%.*s", static_cast<int>(name.size()),
                  name.data());
    std::free(signature);
    return reader.functionName;
}

/// The library answers with the nearest module, also for an address beyond its end.
Dwfl_Module* moduleHolding(std::uint64_t address)
{
    Dwfl_Module* const nearest = dwfl_addrmodule(reader.modules, address);
    Dwarf_Addr start = 0;
    Dwarf_Addr end = 0;
    dwfl_module_info(nearest, nullptr, &start, &end, nullptr, nullptr, nullptr, nullptr);
    return address >= start && address < end ? nearest : nullptr;
}

} // namespace

std::size_t captureStack(std::span<void*> addresses)
{
    return backtrace(addresses.data(), static_cast<int>(addresses.size()));
}

SymbolLibraryStatus loadSymbolLibrary()
{
    using Outcome = SymbolLibraryStatus::Outcome;
    reader.modules = dwfl_begin(&kFinders);
    if (!reader.modules) return {Outcome::NotFound, ENOMEM};
    return {Outcome::Loaded};
}

void unloadSymbolLibrary()
{
    dwfl_end(reader.modules);
    reader.modules = nullptr;
}

void readProcessSymbols(const char* /*searchPath*/)
{
    dwfl_linux_proc_report(reader.modules, getpid());
    dwfl_report_end(reader.modules, nullptr, nullptr);
}

std::optional<FunctionPlace> functionAt(std::uint64_t address)
{
    GElf_Off offset = 0;
    GElf_Sym entry{};
    const char* symbol =
        dwfl_module_addrinfo(moduleHolding(address), address, &offset, &entry, nullptr, nullptr, nullptr);
    if (!symbol) return std::nullopt;
    return FunctionPlace{undecorated(symbol), offset};
}

std::optional<LinePlace> lineAt(std::uint64_t address)
{
    Dwfl_Line* const entry = dwfl_module_getsrc(moduleHolding(address), address);
    if (!entry) return std::nullopt;

    Dwarf_Addr start = 0;
    int line = 0;
    const char* file = dwfl_lineinfo(entry, &start, &line, nullptr, nullptr, nullptr);
    return LinePlace{file, static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(address - start)};
}

std::optional<ModulePlace> moduleAt(std::uint64_t address)
{
    Dwarf_Addr base = 0;
    const char* path =
        dwfl_module_info(moduleHolding(address), nullptr, &base, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!path) return std::nullopt;
    const char* separator = std::strrchr(path, '/');
    return ModulePlace{separator ? separator + 1 : path, base};
}

} // namespace tesk::platform
