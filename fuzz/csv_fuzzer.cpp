// Any file reads as a full grid of texts.
#include "harness.h"

#include "tesk/excel_lib.h"

void tesk::fuzz::run(const std::string& input)
{
    // Short rows are padded, so the grid can grow with the square of the size.
    char path[] = "table.csv";
    writeFile(path, input.substr(0, 1024));

    YsList* cells = nullptr;
    int rows = 0;
    int columns = 0;
    require(YkListMk(kListArray, sizeof(char*), 1, 1024, nullptr, &cells) == 0);
    require(YkExcelImportCsv(path, &rows, &columns, cells) == 0 && cells->count == rows * columns);

    for (int index = 0; index < cells->count; ++index) {
        void* text = nullptr;
        require(YkListGet(cells, index, &text) == 0 && text);
        YkMemFree(&text);
    }
    YkListDel(&cells);
}
