#include "fixture.h"

#include "support/code_page.h"
#include "support/file_fault.h"
#include "support/import_patch.h"

#include <random>

namespace tesk::test {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;
using Copying = FileTest;
using Moving = FileTest;
using TreeCopy = FileTest;

constexpr std::size_t kChunk = 2 * 1024 * 1024;

std::string noise(std::size_t size)
{
    std::minstd_rand random;
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

TEST_F(Copying, CopiesHaveTheBytesOfTheSourceAtAnySize)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kChunk, kChunk + 1}) {
        const std::string bytes = noise(size);
        writeTree({{"a/file", bytes}, {"b/File", "old"}, {"log", "old"}});
        EXPECT_EQ(YkFileCpy("a/file", "new"), 0);
        EXPECT_EQ(YkFileCpy2("file", "a", "b\\"), 0);
        EXPECT_EQ(YkFileConcat("a/file", "log"), 0);
        EXPECT_EQ(YkFileConcat("a/file", "new log"), 0);
        EXPECT_EQ(readTree().size(), 5);
        for (const char* copy : {"new", "b/File", "new log"})
            EXPECT_TRUE(readFile(copy) == bytes) << copy << size;
        EXPECT_TRUE(readFile("log") == "old" + bytes) << size;
    }
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(Copying, ACopyOfAProtectedFileIsWritable)
{
    writeFile("source", "new");
    writeProtect("source");
    EXPECT_EQ(YkFileCpy("source", "copy"), 0);
    EXPECT_EQ(YkFileWrite("copy"), 1);
}

TEST_F(Copying, RefusalsChangeNothing)
{
    const Tree before = {
        {"file", "new"}, {"alias", "new"}, {"folder/x", ""}, {"target", "old"}, {"protected", "old"}};
    writeTree(before);
    fs::remove("alias");
    fs::create_hard_link("file", "alias");
    writeProtect("protected");

    const std::string tooLong(600, 'n');
    const struct {
        const char *source, *target;
        std::vector<int> alerts;
    } cases[] = {
        {"file", "./folder/../FILE", {58}}, {"file", "alias", {58}},         {"missing", "target", {}},
        {"file", "protected", {}},          {"folder", "target", {23}},      {"file", "folder", {23}},
        {"file", "missing/x", {23}},        {"folder/x", "missing/x", {22}}, {"file", tooLong.c_str(), {55}}};
    for (const auto copy : {YkFileCpy, YkFileConcat}) {
        for (const auto& [source, target, alerts] : cases) {
            EXPECT_EQ(copy(source, target), 1) << source << " to " << target;
            EXPECT_EQ(takeAlerts(), alerts) << source << " to " << target;
        }
    }
    EXPECT_EQ(YkFileCpy2("file", ".", tooLong.c_str()), 1);
    EXPECT_EQ(YkDirCpy2(tooLong.c_str(), ".", "folder"), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(55, 55));
    EXPECT_EQ(readTree(), before);
}

TEST_F(Copying, AFailureLeavesTheOldTargetAndNoPartialFile)
{
    const std::string bytes = noise(kChunk + 10);
    const Tree after = {{"source", bytes}, {"target", bytes}};
    const auto copy = [] { return YkFileCpy("source", "target"); };
    expectAllOrNothing<FileFault>({{"source", bytes}, {"target", "old"}}, after, copy);
    EXPECT_THAT(takeAlerts(), testing::IsSupersetOf({26, 54}));
    expectAllOrNothing<FileFault>({{"source", bytes}}, after, copy);
    expectAllOrNothing<AllocationFault>({{"source", bytes}, {"target", "old"}}, after, copy);
}

TEST_F(Copying, AnAppendThatFailsSaysSo)
{
    sweep<FileFault>([](auto attempt) {
        writeTree({{"source", "new!"}, {"target", "old"}});
        int result = -1;
        attempt([&] { result = YkFileConcat("source", "target"); });
        EXPECT_THAT(readFile("target"), testing::StartsWith(result == 0 ? "oldnew!" : "old"));
        EXPECT_EQ(takeAlerts(), result == 0 ? std::vector<int>() : std::vector({kSystemError, 26}));
    });
}

TEST_F(Copying, ATrailByteIsNoSeparator)
{
    useCodePage(kJapanese);
    ASSERT_EQ(YkDirsMk(JP_TABLE "\\" JP_TABLE JP_TABLE "\\x"), 0);
    std::fputs("data", OpenFile(JP_TABLE "\\" JP_TABLE, "w"));
    EXPECT_EQ(YkFileCpy2(JP_TABLE, JP_TABLE, JP_TABLE "\\" JP_TABLE JP_TABLE), 0);
    EXPECT_EQ(YkFileMv(JP_TABLE "/" JP_TABLE, JP_TABLE "/" JP_TABLE "a"), 0);
    EXPECT_EQ(YkDirCpy(JP_TABLE, "copy" JP_TABLE), 0);

    std::vector<std::string> names;
    char name[32];
    for (int restart = 1; YkFileNext(1, writable("copy" JP_TABLE), "*", &restart, name, sizeof name);)
        names.emplace_back(name);
    EXPECT_THAT(names, ElementsAre(JP_TABLE "a", JP_TABLE JP_TABLE "\\" JP_TABLE));
    EXPECT_EQ(YkFileSize(writable("copy" JP_TABLE "\\" JP_TABLE JP_TABLE "\\" JP_TABLE)), 4);
    EXPECT_THAT(takeAlerts(), IsEmpty());

    // Two trees of two folders and two files, and nothing made at a trail byte.
    const fs::recursive_directory_iterator entries(".");
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 8);
}

TEST_F(Moving, AFileIsMovedWholeOrNotAtAll)
{
    const auto move = [] { return YkFileMv("source", "a/target"); };
    const auto rename = [] { return YkFileRename(writable("source"), writable("a/target")); };
    const Tree taken = {{"source", "new"}, {"a/target", "old"}};
    expectAllOrNothing<FileFault>(taken, {{"a/target", "new"}}, rename);
    EXPECT_THAT(takeAlerts(), ElementsAre(54, 27));
    expectAllOrNothing<FileFault>(taken, {{"a/target", "new"}}, move);
    expectAllOrNothing<FileFault>({{"source", "new"}, {"a/x", ""}}, {{"a/target", "new"}, {"a/x", ""}}, move);
}

TEST_F(Moving, RefusalsChangeNothing)
{
    const Tree before = {{"file", "1"}, {"alias", "1"}, {"protected", "2"}, {"open", "3"}};
    writeTree(before);
    fs::remove("alias");
    fs::create_hard_link("file", "alias");
    writeProtect("protected");
    const OpenFile inUse("open", "r");

    const struct {
        const char *source, *target;
        int moveAlert;
        std::vector<int> renameAlerts;
    } cases[] = {{"missing", "file", 61, {54, 27}}, {"protected", "new", 61, {}},
                 {"open", "new", 61, {}},           {"file", "protected", 61, {}},
                 {"file", "open", 61, {}},          {"file", "missing/x", 22, {54, 27}},
                 {"file", "./FILE", 58, {27}},      {"file", "alias", 58, {27}}};
    for (const auto& [source, target, moveAlert, renameAlerts] : cases) {
        SCOPED_TRACE(testing::Message() << source << " to " << target);
        EXPECT_EQ(YkFileMv(source, target), 1);
        EXPECT_THAT(takeAlerts(), ElementsAre(moveAlert));
        takeHostTexts();
        EXPECT_EQ(YkFileRename(writable(source), writable(target)), 1);
        EXPECT_EQ(takeAlerts(), renameAlerts);
        if (renameAlerts.empty()) {
            EXPECT_THAT(takeHostTexts(), Contains(HasSubstr("is write-protected or in use")));
        }
    }
    EXPECT_EQ(readTree(), before);
}

TEST_F(Moving, AFileMovesToAnotherVolume)
{
    const fs::path volume = kIsWindows ? "Z:/dev/shm" : "/dev/shm";
    if (!fs::is_directory(volume)) GTEST_SKIP() << "there is no second volume at " << volume;
    const fs::path folder = volume / fs::current_path().parent_path().filename();
    const std::string target = (folder / "target").string();

    for (const bool isRename : {false, true}) {
        sweep<FileFault>([&](auto attempt) {
            writeTree({{"source", "new"}});
            writeFile(target, "old");
            int result = -1;
            const bool hasStruck = attempt([&] {
                result = isRename ? YkFileRename(writable("source"), std::string(target).data())
                                  : YkFileMv("source", target.c_str());
            });
            EXPECT_THAT(result, AnyOf(0, hasStruck));
            EXPECT_EQ(readTree(folder), (Tree{{"target", result == 0 ? "new" : "old"}}));
            EXPECT_EQ(fs::exists("source"), result != 0);
        });
    }
    fs::remove_all(folder);
}

/// In place of the system's deletion of a file.
template <typename Char>
int refuseToDelete(const Char* /*path*/)
{
    errno = EACCES;
    return -1;
}

TEST_F(Moving, ASourceThatCannotBeDeletedAfterACopyToAnotherVolumeStays)
{
    const fs::path volume = kIsWindows ? "Z:/dev/shm" : "/dev/shm";
    if (!fs::is_directory(volume)) GTEST_SKIP() << "there is no second volume at " << volume;
    const fs::path folder = volume / fs::current_path().parent_path().filename();
    const std::string target = (folder / "target").string();
    writeTree({{"source", "new"}});
    writeFile(target, "old");
    {
        const ImportPatch posix("unlink", refuseToDelete<char>);
        const ImportPatch windows("_wunlink", refuseToDelete<wchar_t>);
        EXPECT_EQ(YkFileMv("source", target.c_str()), 0);
    }
    EXPECT_THAT(takeAlerts(), ElementsAre(20));
    EXPECT_EQ(readTree(folder), (Tree{{"target", "new"}}));
    EXPECT_EQ(readTree(), (Tree{{"source", "new"}}));
    fs::remove_all(folder);
}

TEST_F(Moving, DeletingNeedsAFileThatIsNotProtected)
{
    writeTree({{"a/1", ""}, {"a/2", ""}, {"protected", ""}});
    writeProtect("protected");
    EXPECT_EQ(YkFileDel(writable("a/1")), 0);
    for (const char* path : {"A/2", "a/2", "  "}) EXPECT_EQ(YkFileRem(writable(path)), 0);
    EXPECT_THAT(takeAlerts(), IsEmpty());

    EXPECT_EQ(YkFileDel(writable("a/1")), 1);
    EXPECT_EQ(YkFileRem(writable("protected")), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(20, 20));
    EXPECT_EQ(readTree(), (Tree{{"protected", ""}}));
}

TEST_F(TreeCopy, AddsWhatIsMissingAndOverwritesNothing)
{
    writeTree({{"from/t/a", "1"}, {"from/t/sub/deep/b", "2"}, {"from/t/kept", "new"}, {"to/t/KEPT", "old"}});
    fs::create_directory("from/t/empty");
    fs::last_write_time("from/t/a", fs::last_write_time("from/t/a") - std::chrono::hours(48));
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(YkDirCpy2("t", "from", "to"), 0);
        EXPECT_EQ(readTree("to/t"), (Tree{{"a", "1"}, {"sub/deep/b", "2"}, {"KEPT", "old"}}));
    }
    EXPECT_TRUE(fs::is_directory("to/t/empty"));
    EXPECT_EQ(YkFileLastWrite("to/t/a"), YkFileLastWrite("from/t/a"));

    EXPECT_EQ(YkDirCpy("from", "missing/to"), 1);
    EXPECT_EQ(YkDirCpy("missing", "to"), 1);
}

TEST_F(TreeCopy, DoesNotDescendIntoItsOwnDestination)
{
    writeTree({{"tree/a", "1"}, {"tree/sub/b", "2"}});
    EXPECT_EQ(YkDirCpy("tree", "TREE/sub/copy"), 0);
    EXPECT_EQ(readTree("tree/sub/copy"), (Tree{{"a", "1"}, {"sub/b", "2"}}));
}

TEST_F(TreeCopy, GoesOnAfterAFailedFileButFails)
{
    const Tree files = {{"a", "1"}, {"sub/b", "2"}, {"z", "3"}};
    for (const auto& [path, bytes] : files) writeFile("from/" + path, bytes);
    sweep<FileFault>([&](auto attempt) {
        fs::remove_all("to");
        int result = -1;
        const bool hasStruck = attempt([&] { result = YkDirCpy("from", "to"); });
        EXPECT_EQ(result, hasStruck);
        EXPECT_THAT(readTree("to"), testing::IsSubsetOf(files));
        EXPECT_EQ(readTree("to").size(), files.size() - hasStruck);
    });
}

/// What the host was shown while line ends were converted.
std::vector<std::string> shown;

class LineEnds : public FileTest {
protected:
    LineEnds()
    {
        YgGetPromptFn = [](char** text) { YkStrDup("Ready", text); };
        YgDspPromptFn = [](const char* text) { shown.emplace_back(text); };
        setHostFunction(113, [](const char* text, int kind) {
            shown.push_back(std::to_string(kind) + ": " + text);
            return 0;
        });
    }
};

TEST_F(LineEnds, OnlyTheCarriageReturnOfAPairIsDropped)
{
    // Pairs fall on both sides of every boundary at which the file may be read.
    std::string before = "\r\r\n\n\r";
    std::string after = "\r\n\n\r";
    for (int line = 0; line < 20000; ++line) {
        before += "x\r\n";
        after += "x\n";
    }
    writeTree({{"a/text", before + '\r'}, {"a/text.bak", "older"}});
    EXPECT_EQ(YkFileClean(writable("a/text")), 0);
    EXPECT_TRUE(readTree("a") == (Tree{{"text", after + '\r'}, {"text.bak", before + '\r'}}));
    EXPECT_THAT(shown, Contains(HasSubstr("20001 carriage returns")));
    EXPECT_EQ(shown.size(), 9 + 3);
}

TEST_F(LineEnds, TheUserSeesProgressASummaryAndTheFormerPrompt)
{
    writeFile("a/text", "x\r\n");
    EXPECT_EQ(YkFileClean(writable("a/text")), 0);
    EXPECT_THAT(
        shown,
        ElementsAre(
            "Converting text: 10%", "Converting text: 20%", "Converting text: 100%",
            R"(1: 1 carriage returns were removed from "a\text".@@The former file is kept as "a\text.bak".)",
            "Ready"));
}

TEST_F(LineEnds, AFailureLeavesTheFileAsItWas)
{
    const auto clean = [] { return YkFileClean(writable("text")); };
    expectAllOrNothing<FileFault>({{"text", "a\r\nb"}}, {{"text", "a\nb"}, {"text.bak", "a\r\nb"}}, clean);

    for (const Tree& tree : {Tree{}, Tree{{"text", ""}}}) {
        writeTree(tree);
        shown.clear();
        takeHostCalls();
        EXPECT_EQ(clean(), 1);
        EXPECT_EQ(readTree(), tree);
        EXPECT_THAT(shown, ElementsAre("Ready"));
        EXPECT_THAT(takeHostCalls(), Contains(testing::StartsWith("EsReport")));
    }
}

TEST_F(LineEnds, WhatCannotBeCommittedToTheDiskIsNotSwappedIn)
{
    writeFile("text", "a\r\nb");
    {
        const auto failToCommit = +[](int /*descriptor*/) { return errno = EIO, -1; };
        const ImportPatch posix("fsync", failToCommit), windows("_commit", failToCommit);
        EXPECT_EQ(YkFileClean(writable("text")), 1);
        EXPECT_EQ(YkFileCpy("text", "copy"), 1);
    }
    EXPECT_EQ(readTree(), (Tree{{"text", "a\r\nb"}}));
}

} // namespace
} // namespace tesk::test
