#include "fixture.h"

#include "support/code_page.h"
#include "support/directory_link.h"
#include "support/faults.h"
#include "support/import_patch.h"

#include <algorithm>
#include <span>

namespace tesk::test {
namespace {

using Names = std::vector<std::string>;
using Listings = FileTest;
using Directories = FileTest;
using DirectoryReader = FileTest;

struct Listing {
    int count = -1;
    char* block = nullptr;

    ~Listing() { std::free(block); }

    Names names(int slotSize = 255) const
    {
        Names names;
        for (int index = 0; index < count; ++index) names.emplace_back(block + index * slotSize);
        return names;
    }
};

Names glob(const char* directory, const char* pattern, int recurse = 0, YsDirentFilter filter = nullptr)
{
    Listing found;
    EXPECT_EQ(YkFileGlob(writable(directory), pattern, filter, 0, &found.count, &found.block, recurse), 0);
    return found.names();
}

Names directories(const char* directory, int slotSize, int recurse)
{
    Listing found;
    EXPECT_EQ(YkDirList(directory, slotSize, recurse, &found.count, &found.block), 0);
    return found.names(slotSize != 0 ? slotSize : 255);
}

Names readAll(YsDir* directory)
{
    Names names;
    while (const YsDirent* entry = ykreaddir(directory)) names.emplace_back(entry->d_name);
    return names;
}

TEST_F(Listings, EachDirectoryIsFollowedByItsOwn)
{
    writeTree({{"top/a/b/c/file", ""}, {"top/B/file", ""}, {"top/c/file", ""}, {"top/file", ""}});
    EXPECT_THAT(directories("top", 0, 0), ElementsAre("a", "B", "c"));
    EXPECT_THAT(directories("top/", 0, 1), ElementsAre("a", "a\\b", "a\\b\\c", "B", "c"));
    EXPECT_THAT(directories("top", 4, 1), ElementsAre("a", "a\\b", "a\\b", "B", "c"));
    EXPECT_THAT(directories("top/c", 0, 1), IsEmpty());
}

TEST_F(Listings, APatternMatchesAsWrittenInLowerCaseOrInCapitals)
{
    writeTree(
        {{"a.txt", ""}, {"b.TXT", ""}, {"c.Txt", ""}, {"d.txt/e.txt", ""}, {"f.r5prt", ""}, {"g.yk", ""}});
    EXPECT_THAT(glob(".", "*.TXT"), ElementsAre("a.txt", "b.TXT"));
    EXPECT_THAT(glob(".", "*.Txt", 1), ElementsAre("a.txt", "b.TXT", "c.Txt", "d.txt\\e.txt"));
    EXPECT_THAT(glob(".", nullptr), ElementsAre("f.r5prt", "g.yk"));
    EXPECT_THAT(glob(".", ""), IsEmpty());

    // These two differ only in a trail byte, which looks like 'A' and 'a'.
    useCodePage(kJapanese);
    EXPECT_TRUE(OpenFile("\x83\x61", "w"));
    EXPECT_THAT(glob(".", "\x83\x41"), IsEmpty());
    EXPECT_THAT(glob(".", "?"), ElementsAre("\x83\x61"));
}

TEST_F(Listings, AWalkGoesAlongEveryLinkButBackUp)
{
    // Two links back up would double the paths at each level; the two links to one folder elsewhere are
    // walked both, and from there the way back up is refused too.
    writeTree({{"t/f.txt", ""}, {"elsewhere/g.txt", ""}});
    const DirectoryLink links[] = {
        {"t/a", "t"}, {"t/b", "t"}, {"t/c", "elsewhere"}, {"t/d", "elsewhere"}, {"elsewhere/up", "t"}};
    if (!std::ranges::all_of(links, [](const DirectoryLink& link) { return static_cast<bool>(link); }))
        GTEST_SKIP() << "this system can make no link to a directory";

    EXPECT_THAT(directories("t", 0, 1), ElementsAre("a", "b", "c", "c\\up", "d", "d\\up"));
    EXPECT_THAT(glob("t", "*.txt", 1), ElementsAre("c\\g.txt", "d\\g.txt", "f.txt"));
    EXPECT_THAT(glob("t", "*.txt", 1, YkFileIsNotDir), ElementsAre("c\\g.txt", "d\\g.txt", "f.txt"));
    int restart = 1;
    int taken = 0;
    while (YkFileNext(1, writable("t"), "*.txt", &restart, nullptr, 0)) ++taken;
    EXPECT_EQ(taken, 3);
    YkFileNext(0, nullptr, nullptr, nullptr, nullptr, 0);
}

TEST_F(Listings, AWalkBackUpIsStoppedWhereItMeetsTheWayAgain)
{
    // The link leads to the folder above the top, and from there a plain folder leads to the top again.
    writeTree({{"f/d/e/keep", ""}, {"f/d/x.txt", ""}, {"f/y.txt", ""}});
    const DirectoryLink up("f/d/e/up", "f");
    if (!up) GTEST_SKIP() << "this system can make no link to a directory";

    EXPECT_THAT(directories("f/d", 0, 1), ElementsAre("e", "e\\up", "e\\up\\d"));
    EXPECT_THAT(glob("f/d", "*.txt", 1), ElementsAre("e\\up\\y.txt", "x.txt"));
}

TEST_F(Listings, AWalkEntersEveryFileSystemMountedInAnother)
{
    // On this machine the control groups are file systems mounted in one more. Under Wine each of them has
    // the volume serial number 0, and the root of each the same file index. Below the first two levels,
    // groups come and go with the processes of the machine.
    const fs::path top = kIsWindows ? "Z:/sys/fs/cgroup" : "/sys/fs/cgroup";
    constexpr int kSteadyDepth = 1;
    Names expected;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(top, fs::directory_options::skip_permission_denied, error),
         end;
         !error && entry != end; entry.increment(error)) {
        if (entry.depth() == kSteadyDepth) entry.disable_recursion_pending();
        if (!entry->is_directory(error)) continue;
        std::string relative = entry->path().lexically_relative(top).generic_string();
        std::ranges::replace(relative, '/', '\\');
        expected.push_back(relative);
    }
    const auto depth = [](const std::string& name) { return std::ranges::count(name, '\\'); };
    if (error || std::ranges::none_of(expected, depth))
        GTEST_SKIP() << "this machine has no file system with folders mounted in another";

    Names listed = directories(top.string().c_str(), 0, 1);
    std::erase_if(listed, [&](const std::string& name) { return depth(name) > kSteadyDepth; });
    std::ranges::sort(listed);
    std::ranges::sort(expected);
    EXPECT_EQ(listed, expected);
}

TEST_F(Listings, AWalkBackUpEndsOnAFileSystemOfItsOwn)
{
    // A memory file system is one of its own on this machine. Under Wine it has the volume serial number 0,
    // and its directories' indexes may be those of another such; two links back up would double the walk at
    // every level until the path grew too long. The links are made from within, since a Unix program makes
    // them under Wine.
    const fs::path memory = kIsWindows ? "Z:/dev/shm" : "/dev/shm";
    const fs::path top = memory / fs::current_path().parent_path().filename();
    std::error_code error;
    if (!fs::create_directories(top / "x/a", error))
        GTEST_SKIP() << "this machine has no memory file system to write in";
    const struct Visit {
        fs::path folder, previous = fs::current_path();
        ~Visit()
        {
            std::error_code ignored;
            fs::current_path(previous, ignored);
            fs::remove_all(folder, ignored);
        }
    } visit{top};
    fs::current_path(top);
    writeFile("x/f.txt", "");
    const DirectoryLink up("x/a/up", "x");
    const DirectoryLink up2("x/a/up2", "x");
    if (!up || !up2) GTEST_SKIP() << "this system can make no link to a directory";

    EXPECT_THAT(directories("x", 0, 1), testing::UnorderedElementsAre("a", "a\\up", "a\\up2"));
    EXPECT_THAT(glob("x", "*.txt", 1), ElementsAre("f.txt"));
}

TEST_F(Listings, ALinkThatLeadsNowhereIsNeitherAFileNorADirectory)
{
    writeTree({{"t/f.txt", ""}, {"gone/g.txt", ""}});
    const DirectoryLink file("t/dangling.txt", "gone");
    const DirectoryLink folder("t/nowhere", "gone");
    if (!file || !folder) GTEST_SKIP() << "this system can make no link to a directory";
    fs::remove_all("gone");

    EXPECT_THAT(glob("t", "*.txt"), ElementsAre("f.txt"));
    EXPECT_THAT(glob("t", "*", 1), ElementsAre("f.txt"));
    EXPECT_THAT(glob("t", "*", 1, YkFileIsNotDir), ElementsAre("f.txt"));
    EXPECT_THAT(directories("t", 0, 1), IsEmpty());
    int restart = 1;
    char name[16] = "";
    EXPECT_EQ(YkFileNext(1, writable("t"), "*", &restart, name, sizeof name), 1);
    EXPECT_STREQ(name, "f.txt");
    EXPECT_EQ(YkFileNext(1, writable("t"), "*", &restart, name, sizeof name), 0);
    YkFileNext(0, nullptr, nullptr, nullptr, nullptr, 0);

    // The links are removed as links to a directory.
    fs::create_directory("gone");
}

TEST_F(Listings, AFilterRunsInTheFolderOfItsFile)
{
    writeTree({{"top/a", "big"}, {"top/m/b", "big"}, {"top/m/c", ""}, {"top/y", ""}, {"top/z", "big"}});
    const fs::path current = fs::current_path();
    const auto isBig = [](YsDirent* entry) -> int {
        return YkFileIsNotDir(entry) && YkFileSize(entry->d_name) > 0;
    };
    EXPECT_THAT(glob("top", "*", 1, isBig), ElementsAre("a", "m\\b", "z"));
    EXPECT_EQ(fs::current_path(), current);
}

TEST_F(Listings, AFileAbove2GiBIsAFile)
{
    writeSparseFile("huge", 0x80000001);
    EXPECT_THAT(glob(".", "*", 1, YkFileIsNotDir), ElementsAre("huge"));
    EXPECT_THAT(directories(".", 0, 1), IsEmpty());
    EXPECT_EQ(YkFileSize(writable("huge")), 0x80000001);
    YsStat status;
    EXPECT_EQ(ykstat(writable("huge"), &status), -1);
}

TEST_F(Listings, AFailureLeavesNoBlock)
{
    writeFile("file", "");
    for (const char* directory : {"missing", "", "file"}) {
        Listing found;
        EXPECT_EQ(YkDirList(directory, 0, 1, &found.count, &found.block), 1);
        EXPECT_EQ(YkFileList(writable(directory), "*", 0, 0, &found.count, &found.block), 1);
        EXPECT_EQ(found.count, 0);
        EXPECT_EQ(found.block, nullptr);
    }
    EXPECT_THAT(takeAlerts(), ElementsAre(kSystemError, kSystemError));
}

TEST_F(Listings, WithoutMemoryThereIsNoPartialResult)
{
    for (int number = 0; number < 120; ++number) writeFile("top/sub/" + std::to_string(number), "");
    sweep<AllocationFault>([](auto attempt) {
        Listing found;
        int result = -1;
        const bool hasStruck = attempt(
            [&] { result = YkFileGlob(writable("top"), "*", nullptr, 0, &found.count, &found.block, 1); });
        EXPECT_EQ(result, hasStruck);
        EXPECT_EQ(found.count, hasStruck ? 0 : 120);
        EXPECT_EQ(found.block == nullptr, hasStruck);
    });
    sweep<AllocationFault>([](auto attempt) {
        YsDirent** entries = nullptr;
        int count = 0;
        const bool hasStruck = attempt([&] { count = ykscandir("top/sub", &entries, nullptr, nullptr); });
        EXPECT_EQ(count, hasStruck ? -1 : 122);
        EXPECT_EQ(entries == nullptr, hasStruck);
        for (int index = 0; index < count; ++index) std::free(entries[index]);
        std::free(entries);
    });
}

TEST_F(Listings, NamesCanBeTakenOneByOne)
{
    writeTree({{"d/first.x", ""}, {"d/second.x", ""}});
    char name[16];
    EXPECT_EQ(YkFileFindFirst(writable("d"), "*.x", sizeof name, name), 1);
    EXPECT_STREQ(name, "first.x");
    EXPECT_EQ(YkFileFindFirst(writable("d"), "*.y", sizeof name, name), 0);
    EXPECT_STREQ(name, "");

    int restart = 1;
    const auto next = [&](char* out) {
        return YkFileNext(0, writable("d"), "*", &restart, out, sizeof name);
    };
    EXPECT_EQ(next(nullptr), 1);
    EXPECT_EQ(next(name), 1);
    EXPECT_STREQ(name, "second.x");
    EXPECT_EQ(next(name), 0);
    restart = 1;
    EXPECT_EQ(next(name), 1);
    EXPECT_EQ(YkFileNext(0, nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(next(name), 0);
}

TEST_F(Directories, AreSearchedByCallbackOrByAPartOfTheName)
{
    writeTree({{"d/a Rev/x", ""}, {"d/a rev file", ""}, {"d/b rev/x", ""}, {"d/c/x", ""}});
    static Names seen;
    EXPECT_EQ(YkDirFind(writable("d"), [](char* name) -> int { return seen.emplace_back(name) == "b rev"; }),
              0);
    EXPECT_THAT(seen, ElementsAre(".", "..", "a Rev", "b rev"));

    char name[8];
    EXPECT_EQ(YkDirSub(writable("d"), "rev", name, sizeof name), 1);
    EXPECT_STREQ(name, "b rev");
    EXPECT_EQ(YkDirSub(writable("d"), "REV", name, sizeof name), 0);
    EXPECT_THAT(takeAlerts(), IsEmpty());

    EXPECT_EQ(YkDirSub(writable("missing"), "", name, sizeof name), 0);
    EXPECT_EQ(YkDirFind(writable("missing"), [](char*) { return 0; }), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(kSystemError, kSystemError));
}

TEST_F(Directories, AreMadeAndRemoved)
{
    writeFile("file", "");
    for (const char* path : {"new", "NEW/", "new/inner"}) EXPECT_EQ(YkDirMk(path), 0) << path;
    for (const char* path : {"file", "missing/inner", ""}) EXPECT_EQ(YkDirMk(path), 1) << path;

    EXPECT_EQ(YkDirsMk("a\\b/c\\leaf"), 0);
    EXPECT_EQ(YkDirsMk(fs::absolute("x/y/leaf").string().c_str()), 0);
    EXPECT_EQ(YkDirsMk("file\\leaf"), 1);
    EXPECT_EQ(YkDirsMk(R"(\\server\share\leaf)"), 0);
    EXPECT_THAT(directories(".", 0, 1),
                ElementsAre("a", "a\\b", "a\\b\\c", "new", "new\\inner", "x", "x\\y"));

    EXPECT_EQ(YkDirDel(writable("new")), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(43));
    EXPECT_EQ(YkDirDel(writable("new/inner")), 0);
    EXPECT_TRUE(fs::is_empty("new"));
}

TEST_F(DirectoryReader, ReadsTheDirectoryOpenedLastWhereverTheProcessIs)
{
    // The first has the same last component as the current folder.
    writeTree({{"work/a", ""}, {"other/b", ""}});
    YsDir* const outer = ykopendir("work");
    EXPECT_EQ(ykopendir("missing"), nullptr);
    YsDir* const inner = ykopendir("other\\");
    fs::current_path("..");
    EXPECT_THAT(readAll(outer), ElementsAre(".", "..", "b"));
    EXPECT_EQ(ykclosedir(inner), 0);
    EXPECT_THAT(readAll(outer), ElementsAre(".", "..", "a"));
    EXPECT_EQ(ykclosedir(outer), 0);
    EXPECT_EQ(ykclosedir(outer), 0);
    EXPECT_THAT(readAll(outer), IsEmpty());
}

TEST_F(DirectoryReader, HoldsAtMost256Directories)
{
    int count = 0;
    while (count < 300 && ykopendir(".")) ++count;
    EXPECT_EQ(count, 256);
    ykclosedir(nullptr);
    EXPECT_TRUE(ykopendir("."));
    while (count-- > 0) ykclosedir(nullptr);
}

TEST_F(DirectoryReader, ScanningFiltersAndSortsByBytes)
{
    writeTree({{"d/a", ""}, {"d/B", ""}, {"d/_", ""}});
    YsDirent** entries = nullptr;
    const auto hasNoDot = [](YsDirent* entry) -> int { return entry->d_name[0] != '.'; };
    ASSERT_EQ(ykscandir("d\\", &entries, hasNoDot, yk_alphasort), 3);
    EXPECT_EQ(yk_alphasort(&entries[2], &entries[0]), 1);
    Names names;
    for (YsDirent* entry : std::span(entries, 3)) {
        names.emplace_back(entry->d_name);
        std::free(entry);
    }
    std::free(entries);
    EXPECT_THAT(names, ElementsAre("B", "_", "a"));

    EXPECT_EQ(ykscandir("missing", &entries, nullptr, nullptr), -1);
    EXPECT_EQ(entries, nullptr);
}

} // namespace
} // namespace tesk::test
