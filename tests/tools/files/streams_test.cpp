#include "fixture.h"

#include "support/file_fault.h"

namespace tesk::test {
namespace {

using namespace std::string_literals;
using Streams = FileTest;
using MappedFiles = FileTest;

std::vector<std::string> linesRead;

int collectLine(char* line)
{
    linesRead.emplace_back(line);
    return linesRead.back() == "stop" ? 7 : 0;
}

TEST_F(Streams, AnOpenFileCanBeReadButNotWrittenByOthers)
{
    writeFile("Folder/Data.txt", "kept");
    {
        const OpenFile reader("FOLDER\\data.TXT", "r");
        ASSERT_TRUE(reader);
        EXPECT_TRUE(OpenFile("folder/missing/../data.txt", "rb"));
        EXPECT_FALSE(OpenFile("Folder/Data.txt", "w"));
        EXPECT_EQ(YkFileWrite("Folder/Data.txt"), 0);
    }
    EXPECT_EQ(YkFileWrite("Folder/Data.txt"), 1);
    std::fputs("+", OpenFile("folder\\data.txt", "a+"));
    EXPECT_EQ(readTree(), (Tree{{"Folder/Data.txt", "kept+"}}));

    EXPECT_FALSE(OpenFile("Folder", "r"));
    EXPECT_FALSE(OpenFile("missing", "r"));
    EXPECT_EQ(YkFileWrite("missing"), -1);
    EXPECT_EQ(YkFileWrite(""), -1);
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(Streams, HandlesNeedACreationFlagAndOpeningWins)
{
    const auto opens = [](int flags) {
        YkHandle handle = nullptr;
        const bool isOpen = YkFileOpenEx(&handle, "file", flags) == 0;
        EXPECT_EQ(handle != nullptr, isOpen);
        YkFileCloseEx(&handle);
        EXPECT_EQ(handle, nullptr);
        return isOpen;
    };
    EXPECT_FALSE(opens(0x1 | 0x40000 | 0x80000));
    EXPECT_TRUE(opens(0x2 | 0x40000));
    EXPECT_FALSE(opens(0x2 | 0x40000));
    EXPECT_FALSE(opens(0x1));
    EXPECT_TRUE(opens(0x1 | 0x40000 | 0x80000));

    const OpenFile writer("file", "a");
    EXPECT_FALSE(opens(0x1 | 0x10000 | 0x80000));
    EXPECT_TRUE(opens(0x1 | 0x10000 | 0x20000 | 0x80000));
}

TEST_F(Streams, LinesLoseTheirEnds)
{
    writeFile("text", "a\tb\r\n\n0123456789\nlast");
    const OpenFile file("text", "rb");
    char line[32];
    for (const char* expected : {"a   b", "", "0123456789", "last"})
        EXPECT_STREQ(YkFileGetLine(line, sizeof line, file), expected);
    EXPECT_EQ(YkFileGetLine(line, sizeof line, file), nullptr);

    ASSERT_EQ(YkFileGoTo(file, 2), 0);
    for (const char* expected : {"012345", "6789", "last"}) {
        EXPECT_EQ(YkFileNextLine(file, 8, line), 1);
        EXPECT_STREQ(line, expected);
    }
    EXPECT_EQ(YkFileNextLine(file, 8, line), 0);
    EXPECT_STREQ(line, "");

    EXPECT_EQ(YkFileGoTo(file, 4), 0);
    EXPECT_EQ(YkFileGoTo(file, 5), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(64));
}

TEST_F(Streams, EachLongestLineCountsOnceAndALongerOneInPieces)
{
    writeFile("text", std::string(1022, 'x') + "\n" + std::string(1023, 'y') + "\nlast\n");
    const OpenFile file("text", "r");
    char line[8];
    for (const auto& [count, next] : {std::pair{1, "yyyyyy"}, {2, "y"}, {3, "last"}}) {
        ASSERT_EQ(YkFileGoTo(file, count), 0) << count;
        EXPECT_EQ(YkFileNextLine(file, sizeof line, line), 1);
        EXPECT_STREQ(line, next) << count;
    }
    EXPECT_EQ(YkFileGoTo(file, 4), 0);
    EXPECT_EQ(YkFileGoTo(file, 5), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(64));
}

TEST_F(Streams, ReadingATextFileHandsOverItsMeaningfulLines)
{
    const std::string full(1022, 'x');
    writeFile("a/text", " one \r\n \t\n  # note\n\f\n" + full + "yz\n\xE4 last");
    char path[] = "a/text";
    EXPECT_EQ(YkFileRead(path, collectLine), 0);
    EXPECT_STREQ(path, "a\\text");
    EXPECT_THAT(std::exchange(linesRead, {}), ElementsAre("one", full, "yz", "\xE4 last"));

    writeFile("a/text", "go\nstop\nnever\n");
    EXPECT_EQ(YkFileRead(path, collectLine), 7);
    writeFile("a/text", "");
    EXPECT_EQ(YkFileRead(path, collectLine), 0);
    EXPECT_THAT(std::exchange(linesRead, {}), ElementsAre("go", "stop"));
}

TEST_F(Streams, AFileThatIsNotTextIsRefusedBeforeAnyLine)
{
    for (const char byte : {'\0', '\x1B', '\x1A', '\xFF'}) {
        writeFile("data", "first\n" + std::string(9000, 'x') + byte);
        EXPECT_EQ(YkFileRead(writable("data"), collectLine), 1);
        EXPECT_THAT(takeAlerts(), ElementsAre(25));
    }
    EXPECT_EQ(YkFileRead(writable("missing"), collectLine), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(23));
    EXPECT_THAT(linesRead, IsEmpty());
}

TEST_F(Streams, AWholeStreamIsLoadedWithTheBytesAskedFor)
{
    std::FILE* const stream = YkFileTmp();
    ASSERT_TRUE(stream);
    const auto loaded = [&](char lead, char addNul, int close) {
        int size = 0;
        char* block = nullptr;
        EXPECT_EQ(YkFileToMem2(stream, lead, addNul, close, &size, &block), 0);
        const std::string bytes(block, size);
        std::free(block);
        return bytes;
    };
    EXPECT_EQ(loaded('\0', 1, 0), "\0"s);
    std::fputs("a\nc", stream);
    EXPECT_EQ(loaded('\0', 0, 0), "a\nc");
    EXPECT_EQ(loaded('>', 1, 1), ">a\nc\0"s);
    EXPECT_THAT(readTree(), IsEmpty());
}

TEST_F(Streams, AFailedLoadLeavesNoBlockAndStillCloses)
{
    const auto expectFailure = [](const char* path) {
        std::FILE* stream = nullptr;
        ASSERT_EQ(YkFileOpen(&stream, path, "rb"), 0);
        int size = -1;
        char* block = nullptr;
        EXPECT_EQ(YkFileToMem(stream, 1, &size, &block), 1);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(YkFileWrite(path), 1);
    };
    writeSparseFile("huge", 0x7FFFFFFC);
    expectFailure("huge");
    EXPECT_THAT(takeAlerts(), ElementsAre(72));

    writeFile("small", "x");
    const AllocationFault fault;
    expectFailure("small");
}

TEST_F(Streams, FilesAreComparedAsText)
{
    const std::string start(6000, 'x');
    const struct {
        std::string a, b;
        int result;
    } cases[] = {{"", "", 0},
                 {"a\r\nb\r", "a\nb\r", 0},
                 {"a\x1A", "a", 0},
                 {"a\rb", "a\nb", 1},
                 {"a\r\r\n", "a\r\n", 1},
                 {start + "a", start + "b", 1},
                 {start, start + "\xFF", 1}};
    for (const auto& [a, b, result] : cases) {
        writeTree({{"a", a}, {"b", b}});
        EXPECT_EQ(YkFileDiff("a", "b"), result) << a;
        EXPECT_EQ(YkFileDiff("b", "a"), result) << a;
    }
    EXPECT_EQ(YkFileDiff("a", "missing"), 2);
}

TEST_F(Streams, TheTrackerReportsWhatIsStillOpen)
{
    EXPECT_EQ(printedBy(f_report), "");
    EXPECT_EQ(f_open("missing", "r"), nullptr);
    std::FILE* const closed = f_open("closed", "w");
    std::FILE* const forgotten = f_open("forgotten", "w");
    std::FILE* untracked = nullptr;
    YkFileOpen(&untracked, "untracked", "w");
    for (std::FILE* stream : {closed, untracked, static_cast<std::FILE*>(nullptr)})
        EXPECT_EQ(f_close(stream), 0);

    char expected[600];
    char path[256];
    YkSprintf(expected, sizeof expected, "----- open files -----\n%x = %s\n",
              static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(forgotten)),
              yk_realpath("forgotten", path, sizeof path));
    EXPECT_EQ(printedBy(f_report), expected);

    f_free();
    EXPECT_EQ(printedBy(f_report), "");
    EXPECT_EQ(f_close(forgotten), 0);
}

TEST_F(Streams, TheTrackerOpensFilesEvenWithoutMemory)
{
    sweep<AllocationFault>([](auto attempt) {
        std::FILE* stream = nullptr;
        attempt([&] { stream = f_open("file", "w"); });
        ASSERT_TRUE(stream);
        EXPECT_EQ(f_close(stream), 0);
        f_free();
    });
}

TEST_F(MappedFiles, ViewsShowAndChangeTheFile)
{
    writeFile("file", "abc");
    unsigned size = 0;
    auto* const first = static_cast<char*>(YkMap("file", 0, &size));
    auto* const second = static_cast<char*>(YkMap("FILE", 0, &size));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(YkUnMap(first), 0);
    EXPECT_EQ(YkUnMap(first), 1);
    EXPECT_EQ(std::string(second, size), "abc");
    EXPECT_EQ(YkMap("file", 2, &size), nullptr);
    EXPECT_EQ(YkUnMap(second), 0);

    for (const int mode : {1, 2}) {
        auto* const view = static_cast<char*>(YkMap("file", mode, &size));
        ASSERT_TRUE(view);
        view[mode] = 'X';
        EXPECT_EQ(YkUnMap(view), 0);
    }
    EXPECT_EQ(readFile("file"), "aXX");

    void* const view = YkMap("file", 2, &size);
    const FileFault fault;
    EXPECT_EQ(YkUnMap(view), 1);
}

TEST_F(MappedFiles, WhatCannotBeMappedGivesNull)
{
    unsigned size = 0;
    writeFile("file", "abc");
    EXPECT_EQ(YkMap("file", 3, &size), nullptr);
    EXPECT_EQ(YkMap("missing", 0, &size), nullptr);
    EXPECT_EQ(YkMap("new", 1, &size), nullptr);
    EXPECT_EQ(readTree(), (Tree{{"file", "abc"}, {"new", ""}}));

    writeSparseFile("huge", 0x100000005);
    EXPECT_EQ(YkMap("huge", 0, &size), nullptr);
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(MappedFiles, AtMost1023AreLive)
{
    writeFile("file", "abc");
    unsigned size = 0;
    std::vector<void*> views;
    while (void* view = YkMap("file", 0, &size)) views.push_back(view);
    ASSERT_EQ(views.size(), 1023);
    EXPECT_EQ(YkUnMap(views[500]), 0);
    views[500] = YkMap("file", 0, &size);
    for (void* view : views) EXPECT_EQ(YkUnMap(view), 0);
}

} // namespace
} // namespace tesk::test
