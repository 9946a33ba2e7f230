/*
 * Reads CSV files through YkExcelImportCsv and checks the texts, the counts and the state of the
 * list after a failure. Most tests go through gridOf, which writes the bytes to in.csv, imports
 * them and folds the flat list back into rows. The import fills a list of the caller's with
 * allocated texts, row after row, each row padded to the same number of columns; Import owns that
 * list and frees the texts with it. The separator and the code page are global to the process, so
 * a test that changes the code page has to put it back.
 */
#include "tesk/excel_lib.h"

#include "support/code_page.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/scratch.h"
#include "tesk/tools/memory.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>

namespace tesk::test {
namespace {

using Row = std::vector<std::string>;
using Grid = std::vector<Row>;

// No import gives a negative count, so finding this value again shows that the count was not
// written.
constexpr int kUntouched = -7;
constexpr int kStopHandler = 72;

/// A list for an import, and its outcome.
struct Import {
    explicit Import(int type = kListArray, int slots = 4, int elementSize = sizeof(char*))
    {
        YkListMk(type, elementSize, slots, slots, nullptr, &list);
    }
    ~Import()
    {
        // The texts belong to whoever owns the list, and deleting it does not free them, so they
        // go first.
        for (int index = 0; index < list->count; ++index) std::free(textAt(index));
        YkListDel(&list);
    }

    // The path is taken by value because the import turns its slashes in place and needs
    // characters it may write to.
    int from(std::string path) { return YkExcelImportCsv(path.data(), &rows, &cols, list); }

    char* textAt(int index) const
    {
        char* text = nullptr;
        YkListGet(list, index, &text);
        return text;
    }

    YsList* list = nullptr;
    int rows = kUntouched;
    int cols = kUntouched;
};

Grid gridOf(std::string_view bytes)
{
    writeFile("in.csv", bytes);
    Import import;
    EXPECT_EQ(import.from("in.csv"), 0);
    EXPECT_EQ(import.list->count, import.rows * import.cols);

    // After a failed import rows is still -7, which as a size would be enormous. With no columns
    // the list is empty, so the division below is not reached: three blank lines give three empty
    // rows.
    Grid grid(std::max(import.rows, 0));
    for (int index = 0; index < import.list->count; ++index)
        grid[index / import.cols].emplace_back(import.textAt(index));
    return grid;
}

TEST(SpreadsheetCsv, LinesAreSplitAndPadded)
{
    using namespace std::string_view_literals;
    // Short rows are padded to the widest. A quote opens a quoted field only at the field's start,
    // and within one a doubled quote stands for one and a line break is kept as \n. A zero byte
    // drops the rest of its line, and \x1A ends the file, so the "e" after it is not read; that
    // case needs the sv suffix, without which the bytes would end at the zero.
    const std::pair<std::string_view, Grid> cases[] = {
        {"", {}},
        {"\n\r\n\n", {Row{}, Row{}, Row{}}},
        {"a,b,c\nd", {Row{"a", "b", "c"}, Row{"d", "", ""}}},
        {"a,b\r\n\r\nc,d\r\r\n", {Row{"a", "b"}, Row{"", ""}, Row{"c", "d"}}},
        {", a ,\n", {Row{"", " a ", ""}}},
        {"a\rb;c", {Row{"a\rb;c"}}},
        {"\xEF\xBB\xBF\"a\",b", {Row{"\xEF\xBB\xBF\"a\"", "b"}}},
        {"a,b\0,c\nd\n\x1A\ne"sv, {Row{"a", "b"}, Row{"d", ""}}},

        {R"(a,"b,c",d)", {Row{"a", "b,c", "d"}}},
        {R"("x""y",a""b,"","""")", {Row{"x\"y", "a\"b", "", "\""}}},
        {R"(",x",y)", {Row{",x", "y"}}},
        {R"("say ""hi"", bye",2)", {Row{"say \"hi\", bye", "2"}}},
        {"bolt 1/2\",5\nab\"c\",d", {Row{"bolt 1/2\"", "5"}, Row{"ab\"c\"", "d"}}},
        {R"("a"b",c)", {Row{"a\"b", "c"}}},
        {"\"line1\"\"\r\n\r\nline2\",z\ny", {Row{"line1\"\n\nline2", "z"}, Row{"y", ""}}},
        {"a,\"b\n", {Row{"a", "\"b,"}}},
        {"\"b\"\"\nc,d", {Row{"\"b\"\"\nc,d,"}}},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(gridOf(bytes), expected) << bytes;
}

TEST(SpreadsheetCsv, AnyGridThatIsWrittenValidlyIsReadBack)
{
    // The fixed seed makes the same grid on each run.
    std::mt19937 random(1);
    Grid grid(300, Row(7));
    std::string bytes;
    for (Row& row : grid) {
        for (std::string& field : row) {
            // About one field in fifty has 5000 characters, the others up to five, drawn from
            // those that matter to the format.
            for (auto length = random() % 50 == 0 ? 5000 : random() % 6; length > 0; --length)
                field += "ab \",\n"[random() % 6];
            // A field with a quote, a comma or a line break must be quoted to be valid; the others
            // are quoted about half the time.
            const bool isQuoted = field.find_first_of("\",\n") != std::string::npos || random() % 2 == 0;
            std::string written;
            for (const char byte : field) written.append(byte == '"' ? 2 : 1, byte);
            // The address tells the last field of a row, as its text may occur elsewhere in the
            // row.
            bytes += (isQuoted ? '"' + written + '"' : written) + (&field == &row.back() ? "\r\n" : ",");
        }
    }
    EXPECT_EQ(gridOf(bytes), grid);
}

TEST(SpreadsheetCsv, LinesAndFieldsOfAnyLengthAreReadWhole)
{
    const std::string plain(100'000, 'p');
    // The field contains a quote, a comma and a quote, which in the file are doubled to "","" and
    // must not be taken for the end of the field.
    const std::string quoted = std::string(40'000, 'q') + "\",\"" + std::string(40'000, 'r');
    const std::string written = std::string(40'000, 'q') + "\"\",\"\"" + std::string(40'000, 'r');
    const std::string bytes = plain + ",\"" + written + "\"," + plain + "\nz\n";
    EXPECT_EQ(gridOf(bytes), (Grid{Row{plain, quoted, plain}, Row{"z", "", ""}}));
}

const char* localeSeparator = "";

// Follows GetLocaleInfoA: the result counts the closing zero, and is 0 if the buffer is too small.
// "<-sep->" needs 8 and is to be used; "too long" needs 9 and is expected to give way to the
// comma.
int fakeLocaleInfo(unsigned /*locale*/, unsigned item, char* out, int size)
{
    constexpr unsigned kListSeparator = 0xC;
    const int needed = static_cast<int>(std::strlen(localeSeparator)) + 1;
    std::memcpy(out, localeSeparator, std::min(needed, size));
    return item == kListSeparator && needed <= size ? needed : 0;
}

TEST(SpreadsheetCsv, TheSeparatorIsThatOfTheUsersLocale)
{
    if (!kIsWindows) GTEST_SKIP() << "Linux locales have no list separator";
    const ImportPatch locale("GetLocaleInfoA", fakeLocaleInfo);
    // In this code page the second byte of a character can equal a backslash, so with that
    // separator the text has to be walked by characters and not by bytes.
    useCodePage(kJapanese);
    const std::tuple<const char*, const char*, Row> cases[] = {
        {";", "a,b;\"c\",;d\";e", {"a,b", "c\",;d", "e"}},
        {"<-sep->", "a<-sep->\"b\"<-sep->c<-", {"a", "b", "c<-"}},
        {"\\", JP_TABLE "\\" JP_ASIA "\\", {JP_TABLE, JP_ASIA, ""}},
        {" \t", "a \tb,c", {"a \tb", "c"}},
        {"too long", "a,b", {"a", "b"}},
    };
    for (const auto& [separator, bytes, expected] : cases) {
        localeSeparator = separator;
        EXPECT_EQ(gridOf(bytes), Grid{expected}) << separator;
    }
    useCodePage(kWestern);
}

TEST(SpreadsheetCsv, ThePathIsTurnedAndAFileThatCannotBeHadLeavesTheCounts)
{
    writeFile("folder/in.csv", "a");
    char path[] = "folder/in.csv";
    Import import;
    // The path is turned even though the null list is refused.
    EXPECT_EQ(YkExcelImportCsv(path, &import.rows, &import.cols, nullptr), 1);
    EXPECT_STREQ(path, "folder\\in.csv");
    EXPECT_EQ(YkExcelImportCsv(nullptr, &import.rows, &import.cols, import.list), 1);
    EXPECT_EQ(YkExcelImportCsv(path, nullptr, &import.cols, import.list), 1);
    EXPECT_EQ(YkExcelImportCsv(path, &import.rows, nullptr, import.list), 1);
    EXPECT_EQ(import.list->count, 0);
    EXPECT_EQ(import.from("absent.csv"), 1);
    EXPECT_EQ(import.from("folder"), 2);
    // Neither the refused arguments, the absent file nor the folder, which has a result of its
    // own, has written the counts.
    EXPECT_EQ(std::tie(import.rows, import.cols), std::tuple(kUntouched, kUntouched));
    EXPECT_EQ(import.from(path), 0);
}

TEST(SpreadsheetCsv, AFailedStoreKeepsWhatWasReached)
{
    writeFile("in.csv", "a,b,c\nd\ne");
    // Three rows of three need nine slots. Five take a, b, c, d and the first padding of row 2;
    // the sixth store fails, which leaves 2 rows, 3 columns and 5 texts.
    Import full(kListFixed, 5);
    EXPECT_EQ(full.from("in.csv"), 1);
    EXPECT_EQ(std::tie(full.rows, full.cols, full.list->count), std::tuple(2, 3, 5));

    static Row complaints;
    setHostFunction(kStopHandler, [](const char* text) { complaints.emplace_back(text); });
    // Elements of the size of an int do not fit a pointer to text, so the first store is refused,
    // and the import stops after one complaint.
    Import narrow(kListArray, 4, sizeof(int));
    EXPECT_EQ(narrow.from("in.csv"), 1);
    EXPECT_EQ(narrow.list->count, 0);
    EXPECT_THAT(complaints, testing::ElementsAre("List size mismatch"));
}

TEST(SpreadsheetCsv, AReadErrorIsNotTakenForTheEnd)
{
    writeFile("in.csv", "a,b");
    // Reading ends the same way at an error as at the end of the file; only ferror tells them
    // apart.
    const ImportPatch error(
        "ferror", +[](std::FILE*) { return 1; });
    Import import;
    EXPECT_EQ(import.from("in.csv"), 1);
    EXPECT_EQ(import.list->count, 0);
}

TEST(SpreadsheetCsv, ALackOfMemoryIsAFailure)
{
    writeFile("in.csv", "a,\"a field that is long enough to need memory\",c\nd\n");
    sweep<AllocationFault>([](auto attempt) {
        Import import;
        int result = 0;
        // Only the import runs under the fault, so making the list is not struck.
        const bool hasStruck = attempt([&] { result = import.from("in.csv"); });
        // Fails exactly when an allocation did: a lack of memory is neither passed over nor
        // reported without cause.
        EXPECT_EQ(result != 0, hasStruck);
        for (int index = 0; index < import.list->count; ++index) EXPECT_NE(import.textAt(index), nullptr);
    });
}

} // namespace
} // namespace tesk::test
