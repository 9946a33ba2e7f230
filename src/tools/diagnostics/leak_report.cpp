// The XML report of the blocks that are still alive. Nothing here needs memory that could have run out.
#include "platform/calendar.h"
#include "platform/process.h"
#include "tesk/tools/calendar.h"
#include "tools/diagnostics/leak_tables.h"
#include "tools/files/stream.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

using namespace tesk;
using namespace YK::MemLeak;

namespace {

/// The frames between a leaking function and the capture of its stack.
constexpr std::string_view kHeapFunctions[] = {
    "YkCallstack",          "YK::MemLeak::AllocHashInsert", "YK::MemLeak::MyAllocHook",
    "_heap_alloc_dbg_impl", "_nh_malloc_dbg_impl",          "_nh_malloc_dbg",
    "_malloc_dbg",
};

/// Has room for a name of which every byte becomes the longest entity.
using EscapedText = FixedText<6 * decltype(FullCodePlace::decl)::kSize>;

// Every byte without a case of its own becomes the entity for `>`, so callers may pass only the
// five special characters.
std::string_view entityFor(char byte)
{
    switch (byte) {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '\'': return "&apos;";
    case '<': return "&lt;";
    default: return "&gt;";
    }
}

EscapedText YkMemLeakXmlEscape(std::string_view text)
{
    EscapedText escaped;
    // Each round copies the text before a special character, then its entity, and drops both from
    // the view. For `a<b` it appends `a` and `&lt;`, and `b` is left for the append after the
    // loop.
    for (std::size_t special; (special = text.find_first_of("\"&'<>")) != kNotFound;) {
        escaped.append(text.substr(0, special));
        escaped.append(entityFor(text[special]));
        text.remove_prefix(special + 1);
    }
    escaped.append(text);
    return escaped;
}

FullCodePlace placeOf(const Tables& tables, std::uint64_t address)
{
    // Until the addresses are resolved the symbol library is asked directly. Afterwards only the
    // table answers, and an address that it lacks gives an empty place.
    if (!tables.isResolved) return YkDbgSymFromAddr(address);
    const auto cached = tables.symbols.find(address);
    return cached == tables.symbols.end() ? FullCodePlace{} : resized<FullCodePlace>(cached->second);
}

void writeFrame(std::FILE* file, const FullCodePlace& place)
{
    std::fprintf(file, "<STACKENTRY decl=\"%s\" decl_offset=\"%+" PRId32 "\" ",
                 YkMemLeakXmlEscape(place.decl).c_str(), static_cast<std::int32_t>(place.declOffset));
    std::fprintf(file, "srcfile=\"%s\" line=\"%" PRIu32 "\" line_offset=\"%+" PRId32 "\" />\n",
                 YkMemLeakXmlEscape(place.srcfile).c_str(), place.line,
                 static_cast<std::int32_t>(place.lineOffset));
}

/// @return false, with nothing written, when the stack has no frame outside the heap.
bool YkMemLeakWriteOne(std::FILE* file, const Tables& tables, const AllocRec& leak)
{
    // The `LEAK` element is opened only at the first frame that is not a heap function, so a stack
    // of nothing but heap functions leaves no empty element behind. From that frame on every frame
    // is written, even one whose name is in `kHeapFunctions`.
    bool isShown = false;
    for (const std::uint64_t address : leak.stack->first.frames()) {
        const FullCodePlace place = placeOf(tables, address);
        if (!isShown) {
            if (std::ranges::count(kHeapFunctions, place.decl.view()) != 0) continue;
            std::fprintf(file, "<LEAK requestID=\"%u\" size=\"%zu\" macro=\"%s\">\n", leak.request, leak.size,
                         YkMemLeakXmlEscape(leak.macro).c_str());
            isShown = true;
        }
        if (address == 0)
            std::fputs("<STACKENTRY decl=\"(-nosymbols- PC == 0)\"/>\n", file);
        else
            writeFrame(file, place);
    }
    if (isShown) std::fputs("</LEAK>\n\n\n", file);
    return isShown;
}

std::size_t YkMemLeakWriteAll(std::FILE* file, const Tables& tables)
{
    std::size_t leaked = 0;
    // Only blocks that were written count, each with at least one byte. Sizes 0, 8 and 24 add up
    // to 1 + 8 + 24 = 33, so a leaked block of size 0 still makes the result nonzero.
    for (const auto& [request, leak] : tables.allocations)
        if (request != 0 && YkMemLeakWriteOne(file, tables, leak))
            leaked += std::max<std::size_t>(leak.size, 1);
    return leaked;
}

void writeOpening(std::FILE* file)
{
    // Without a local time the zeroed fields are printed as date 01/00/00. `tm_year` counts from
    // 1900, so 124 is written as 24.
    const std::tm now = platform::localTime(YkTime()).value_or(std::tm{});
    std::fprintf(file, "<MEMREPORT date=\"%02d/%02d/%02d\" time=\"%02d:%02d:%02d\" >\n", now.tm_mon + 1,
                 now.tm_mday, now.tm_year % 100, now.tm_hour, now.tm_min, now.tm_sec);
}

Stream createReport()
{
    char executable[261];
    // When the path of the executable is unknown, the report goes to the root of the current
    // drive; otherwise its name is that path with a suffix.
    if (!platform::executablePath(executable)) return {"\\mem-leaks.xml-leaks", "w"};
    return {FixedText<512>(executable, ".mem.xml-leaks").c_str(), "w"};
}

} // namespace

std::size_t YK::MemLeak::YkMemLeakReport(const Tables& tables)
{
    const Stream report = createReport();
    // Standard output takes the report when the file cannot be opened, so the leaks are still
    // listed and counted.
    std::FILE* const file = report ? report.get() : stdout;

    writeOpening(file);
    const std::size_t leaked = YkMemLeakWriteAll(file, tables);
    std::fputs("</MEMREPORT>\n", file);
    std::fflush(file);
    return leaked;
}
