/*
 * Times the CSV import in two ways: against reading the file and duplicating as many strings, and
 * one very long line against many shorter ones. The second pair imports a million fields on each
 * side, so a cost that grew faster than the line length would raise its ratio. `CsvFile` writes
 * the input before timing and deletes it afterwards.
 */
#include "comparison.h"

#include "tesk/excel_lib.h"
#include "tesk/tools_api.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace tesk::bench {
namespace {

constexpr int kFields = 1'000'000;
constexpr int kColumns = 10;

/// A temporary file of `fields` fields in rows of `columns`. Every tenth field is quoted.
struct CsvFile {
    CsvFile(int fields, int columns)
    {
        std::ofstream file(path, std::ios::binary);
        for (int field = 1; field <= fields; ++field) {
            // Fields 3, 13, 23 and so on get quotes, so a file begins `part 1,part 2,"part 3",part
            // 4`. With `columns` equal to `fields`, only the last field ends in a newline.
            const char* quote = field % 10 == 3 ? "\"" : "";
            file << quote << "part " << field << quote << (field % columns == 0 ? '\n' : ',');
        }
    }
    ~CsvFile() { std::filesystem::remove(path); }

    std::string path =
        std::filesystem::temp_directory_path() / ("tesk-bench-" + std::to_string(std::random_device()()));
};

/// Imports `kFields` fields in all, from a file of `fields` of them. Freeing the texts is not measured.
Measurement importing(int fields, int columns)
{
    return [=](benchmark::State& state) {
        const CsvFile file(fields, columns);
        // One list for a file of 1e6 fields, 100 for a file of 1e4.
        std::vector<YsList*> lists(kFields / fields);
        for (auto _ : state) {
            for (YsList*& list : lists) {
                std::string path = file.path;
                int rows = 0, cols = 0;
                YkListMk(kListArray, sizeof(char*), 1024, 1024, nullptr, &list);
                if (YkExcelImportCsv(path.data(), &rows, &cols, list) != 0) state.SkipWithError("no import");
            }

            state.PauseTiming();
            // The list holds only pointers, and the texts are released here with `free`. They must
            // be fetched before `YkListDel` takes the list away.
            for (YsList*& list : lists) {
                for (int index = 0; index < list->count; ++index) {
                    char* text = nullptr;
                    YkListGet(list, index, &text);
                    std::free(text);
                }
                YkListDel(&list);
            }
            state.ResumeTiming();
        }
    };
}

/// Reads the file and copies it in pieces as long as its fields, without looking for them.
void readAndCopy(benchmark::State& state)
{
    const CsvFile file(kFields, kColumns);
    const std::size_t size = std::filesystem::file_size(file.path);
    // The average length less one byte for the separator. The file has 12,088,896 bytes, so this
    // is 12 - 1 = 11, and the last piece ends at byte 11,000,000, well inside the buffer.
    const std::size_t length = size / kFields - 1;
    std::vector<char*> copies(kFields);
    for (auto _ : state) {
        std::string bytes(size, '\0');
        std::ifstream(file.path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
        for (int field = 0; field < kFields; ++field) copies[field] = strndup(&bytes[field * length], length);

        state.PauseTiming();
        for (char* copy : copies) std::free(copy);
        state.ResumeTiming();
    }
}

const Comparison kRows[] = {
    {"`YkExcelImportCsv`, 100,000 rows of 10", importing(kFields, kColumns), "reading and 1e6 `strndup`",
     readAndCopy, 3},
    {"`YkExcelImportCsv`, one line of 1e6 fields", importing(kFields, kFields), "100 times on a line of 1e4",
     importing(kFields / 100, kFields / 100), 1.5},
};

} // namespace
} // namespace tesk::bench
