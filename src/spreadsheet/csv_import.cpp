#include "tesk/excel_lib.h"

#include "platform/system_facts.h"
#include "spreadsheet/csv_table.h"
#include "tesk/tools/files.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/text.h"
#include "tools/files/stream.h"
#include "tools/memory/block.h"
#include "tools/result.h"
#include "tools/text/fixed_text.h"

#include <algorithm>

using namespace tesk;

namespace {

constexpr int kCannotOpen = 2;

using Separator = FixedText<8>;

Separator usersSeparator()
{
    Separator separator;
    const bool isKnown = platform::listSeparator({separator.data(), Separator::kSize});
    return isKnown && !YkStrIsBlank(separator.c_str()) ? separator : Separator(",");
}

/// All up to a Ctrl-Z, at which Windows ends a text file.
std::string readText(Stream& file)
{
    std::string text;
    char buffer[16 * 1024];
    for (std::string_view piece; !(piece = file.read(buffer)).empty();) text += piece;
    text.resize(std::min(text.size(), text.find(kControlZ)));
    return text;
}

bool storeCopy(YsList& list, int index, const char* text)
{
    if (list.elementSize != sizeof(char*)) {
        YkListSizeError();
        return false;
    }
    char* copy = nullptr;
    if (YkStrDup(text, &copy) == kOk && YkListSet(&list, index, &copy) == kOk) return true;
    freeAndClear(copy);
    return false;
}

bool storeGrid(const CsvTable& table, int& rows, int& columns, YsList& list)
{
    if (table.widths.empty()) return true;
    const std::size_t widest = std::ranges::max(table.widths);
    if (table.widths.size() > INT32_MAX / std::max<std::size_t>(widest, 1)) return false;
    columns = static_cast<int>(widest);

    const char* field = table.fields.c_str();
    int index = 0;
    for (const std::size_t width : table.widths) {
        for (std::size_t column = 0; column < width; ++column, field += std::strlen(field) + 1)
            if (!storeCopy(list, index++, field)) return false;
        ++rows;
        while (index < rows * columns)
            if (!storeCopy(list, index++, "")) return false;
    }
    return true;
}

} // namespace

int YkExcelImportCsv(char* path, int* rows, int* cols, YsList* list)
{
    YkPathCheck(path);
    if (!rows || !cols || !list || !YkFileExists(path)) return kFailure;
    Stream file(path, "r");
    if (!file) return kCannotOpen;

    *rows = *cols = 0;
    return unlessOutOfMemory(kFailure, [&] {
        const CsvTable table = parseCsv(readText(file), usersSeparator());
        return resultOf(!file.hasFailed() && storeGrid(table, *rows, *cols, *list));
    });
}
