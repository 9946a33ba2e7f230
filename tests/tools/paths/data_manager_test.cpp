/*
 * Checks the list of data folders: how it is loaded, changed, saved, walked and searched, and how
 * documents are found and tested through it. The fixture starts the tools and then the data
 * manager, and sends the host's messages to one static list, where the tests look for reports.
 * Entries may end in "\\...", which includes the folders below. A test commonly builds the list
 * with append and reads it back with entries or found. Hosts are imitated by functions set under
 * numbers, which can veto a save or supply a path of their own.
 */
#include "tesk/tools/data_manager.h"

#include "support/clock.h"
#include "support/directory_link.h"
#include "support/environment.h"
#include "support/fake_host.h"
#include "support/file_fault.h"
#include "support/file_tree.h"
#include "support/installation.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using std::string;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DataManager : public testing::Test {
protected:
    void SetUp() override
    {
        startTools();
        ASSERT_EQ(YkDmgrInit(0, nullptr), 0);
        // Must follow startTools, and stores the text in a static list because a plain function
        // pointer cannot capture.
        setHostFunction(71, [](const char* text) { return shown.emplace_back(text), 0; });
    }
    void TearDown() override { YkDmgrExit(); }

    static void append(std::initializer_list<string> paths)
    {
        int added = 0;
        // Takes each path by value, since DmPathSet may write to its argument.
        for (string path : paths) ASSERT_EQ(DmPathSet(path.data(), 0, &added), 0);
        // An added folder can become the active one, which would be searched ahead of the list.
        // Clearing it leaves the list alone to decide.
        DmPathActive("");
    }

    // Starts a walk with state 1 and collects paths until the call returns something other than 0.
    // Either walk, over plain entries or expanded ones, can be passed.
    static std::vector<string> entries(int (*walk)(int*, char*, int) = DmPathGet)
    {
        std::vector<string> found;
        char path[512];
        for (int state = 1; walk(&state, path, sizeof path) == 0;) found.emplace_back(path);
        return found;
    }

    static string found(string name)
    {
        // Filling up with zeros gives the search room to write its answer in place. Reading it
        // through c_str then stops at the first zero.
        name.resize(512);
        return DmPathFind(name.data(), 512) ? name.c_str() : "nowhere";
    }

    const string top = fullPath() + "\\";
    static inline std::vector<string> shown;
};

TEST_F(DataManager, LoadsItsFileAndSavesItInTheSameForm)
{
    // Comments, blank lines and surrounding spaces are dropped. PARTS repeats parts in another
    // case, the 300 characters are too long and reported, and the last line counts without a line
    // end.
    writeFile("_paths", "# mine\n\n  parts \r\nPARTS\n" + string(300, 'x') + "\nlibrary\\...");
    ASSERT_EQ(YkDmgrInit(0, nullptr), 0);
    EXPECT_THAT(entries(), ElementsAre(top + "parts", top + "library\\..."));
    EXPECT_THAT(shown, ElementsAre(HasSubstr(string(300, 'x'))));
    char active[256];
    DmPathActiveGet(active, sizeof active);
    // The last entry loaded is the active one, and it is kept as written, without the full path.
    EXPECT_STREQ(active, "library\\...");

    char added[] = "new";
    EXPECT_EQ(DmPathAdd(added), 0);
    string saved = readFile("_paths");
    std::erase(saved, '\r');
    // A new folder goes to the front of the list, and a blank line separates the entries.
    EXPECT_EQ(saved, "\n" + top + "new\n\n" + top + "parts\n\n" + top + "library\\...\n\n");
}

TEST_F(DataManager, EveryEntryThatIsTakenReloadsWhole)
{
    // Exactly 255 characters, the longest entry taken. With the sub-tree mark the same path is too
    // long and gives the one message.
    const string longest = top + string(255 - top.size(), 'x');
    const string drive = top.substr(0, 2);
    append({longest, longest + "\\...", drive + "\\..."});
    EXPECT_EQ(shown.size(), 1u);

    ASSERT_EQ(DmPathSave(0), 0);
    DmPathFree();
    DmPathInit();
    EXPECT_THAT(entries(), ElementsAre(longest, drive + "\\..."));
}

// The setting stops a save with argument 0 but not one with 1. The host's function 28 stops both,
// and in either case the call still returns 0.
TEST_F(DataManager, SavingYieldsToTheSettingAndToTheHost)
{
    writeFile("_config", "Yk.AutoSavePaths = no\n");
    printedBy([] { YkAcmLoad(); });
    EXPECT_EQ(DmPathSave(0), 0);
    setHostFunction(28, [] { return 1; });
    EXPECT_EQ(DmPathSave(1), 0);
    EXPECT_FALSE(fs::exists("_paths"));

    BaseSetFunction(28, nullptr);
    EXPECT_EQ(DmPathSave(1), 0);
    EXPECT_TRUE(fs::exists("_paths"));
}

TEST_F(DataManager, ASaveThatFailsKeepsTheOldFileAndTellsTheUser)
{
    append({"parts"});
    fs::create_directory("user");
    fs::current_path("user");
    const string end = kIsWindows ? "\r\n" : "\n";
    // A fault at any point must leave either the old file or the complete new one. A failed save
    // returns 1 and shows one message, a good one returns 0 and shows none, so the two numbers
    // must agree.
    expectAllOrNothing<FileFault>({{"_paths", "old"}}, {{"_paths", end + top + "parts" + end + end}}, [] {
        const int result = DmPathSave(0);
        EXPECT_EQ(std::exchange(shown, {}).size(), result);
        return result;
    });
}

TEST_F(DataManager, AFileThatCannotBeOpenedOrReplacedIsReported)
{
    // A directory of that name can be neither read as a file nor replaced by one.
    fs::create_directory("_paths");
    EXPECT_EQ(DmPathInit(), 0);
    char path[] = "parts";
    // The folder stays in the list although saving failed, which is why the second call has
    // nothing to do and returns 0.
    EXPECT_EQ(DmPathAdd(path), 1);
    EXPECT_EQ(DmPathAdd(path), 0) << "nothing is saved for a folder that is listed already";
    EXPECT_THAT(shown, ElementsAre(HasSubstr("_paths"), HasSubstr("_paths")));
}

TEST_F(DataManager, AWriteProtectedFileIsKeptAndReported)
{
    writeFile("_paths", "old");
    ASSERT_EQ(YkFileSetAttribute(const_cast<char*>("_paths"), YK_ATTRIBUTE_READ), 0);
    char path[] = "parts";
    EXPECT_EQ(DmPathAdd(path), 1);
    EXPECT_EQ(DmPathSave(1), 1);
    EXPECT_THAT(shown, ElementsAre(HasSubstr("_paths"), HasSubstr("_paths")));
    EXPECT_EQ(readFile("_paths"), "old");
    int attribute = 0;
    EXPECT_EQ(YkFileGetAttribute(const_cast<char*>("_paths"), &attribute), 0);
    EXPECT_EQ(attribute, YK_ATTRIBUTE_READ);
}

TEST_F(DataManager, APathIsWrittenToOnlyToCutItsSubTreeMark)
{
    int added = 0;
    // A string literal must not be written to, so this call would go wrong if a path without the
    // mark were changed.
    EXPECT_EQ(DmPathSet(const_cast<char*>("parts"), 0, &added), 0);
    char path[256] = "tree\\...";
    EXPECT_EQ(DmPathSet(path, 0, &added), 0);
    EXPECT_STREQ(path, "tree");

    // The folder is listed with its mark, and its bare name does not count as that entry.
    EXPECT_EQ(DmPathIsLogged(path, sizeof path), 0);
    YkStrCpy(path, "./PARTS", sizeof path);
    EXPECT_EQ(DmPathIsLogged(path, sizeof path), 1);
    // A match is made without regard to case, and the path is replaced by its full form in the
    // caller's spelling.
    EXPECT_EQ(path, top + "PARTS");

    YkStrCpy(path, "partsx", sizeof path);
    // The size leaves room for the full path of "parts" and its final zero. Cut to that, "partsx"
    // would match a listed folder by mistake.
    EXPECT_EQ(DmPathIsLogged(path, static_cast<int>(top.size()) + 6), 0) << "cut, it names another folder";
}

TEST_F(DataManager, AnEntryThatCannotBeAllocatedLeavesTheListAsItWas)
{
    sweep<AllocationFault>([](auto attempt) {
        DmPathFree();
        char path[] = "parts";
        int added = -1;
        int result = -1;
        attempt([&] { result = DmPathSet(path, 1, &added); });
        // The flag must agree with the list: 1 with the entry there, 0 with the list empty,
        // wherever the fault struck.
        EXPECT_EQ(added, std::ssize(entries()));
        EXPECT_TRUE(result == 0 || added == 0);
    });
}

TEST_F(DataManager, WalksExpandSubTreesAndOutliveTheirEntries)
{
    fs::create_directories("tree/x/y");
    append({"plain", "tree\\...", "bare\\...", "last"});
    // A marked folder gives the folders below it in place of itself. Without any below, as with
    // bare, it gives itself.
    EXPECT_THAT(entries(DmPathGetSubDir),
                ElementsAre(top + "plain", top + "tree\\x", top + "tree\\x\\y", top + "bare", top + "last"));

    char path[512];
    int first = 1;
    // This walk is left in the middle of tree, after plain and tree\\x, while the loop below
    // deletes all four entries under it.
    int state = 1;
    DmPathGetSubDir(&state, path, sizeof path);
    DmPathGetSubDir(&state, path, sizeof path);
    int seen = 0;
    for (; DmPathGet(&first, path, sizeof path) == 0; ++seen) DmPathDel(path);
    EXPECT_EQ(seen, 4);
    EXPECT_THAT(entries(), IsEmpty());
    // The folder tree\\x\\y was still due and is delivered, and then the walk ends without
    // touching a deleted entry.
    EXPECT_EQ(DmPathGetSubDir(&state, path, sizeof path), 0);
    EXPECT_EQ(DmPathGetSubDir(&state, path, sizeof path), 1);
}

TEST_F(DataManager, ASubTreeWithALinkBackUpHasAnEnd)
{
    fs::create_directories("tree/x");
    // The link leads back to tree, so a walk that entered it would find x and up again without
    // end. The link itself is listed but not followed.
    const DirectoryLink up("tree/x/up", "tree");
    if (!up) GTEST_SKIP() << "this system can make no link to a directory";
    append({"tree\\..."});
    EXPECT_THAT(entries(DmPathGetSubDir), ElementsAre(top + "tree\\x", top + "tree\\x\\up"));
}

TEST_F(DataManager, LooksInTheHostTheActiveFolderTheCurrentOneAndTheList)
{
    append({"first", "tree\\..."});
    DmPathActive("active");
    setHostFunction(52, [] { return 1; });
    setHostFunction(30,
                    [](const char* name, char* out, int size) { YkSprintf(out, size, "vault\\%s", name); });

    EXPECT_EQ(found("a.prt"), "nowhere");
    // The files are created from the last place searched to the first, so each new one must hide
    // those before it.
    for (const auto& [file, expected] :
         std::vector<std::pair<string, string>>{{"tree/x/y/a.prt", top + "tree\\x\\y\\a.prt"},
                                                {"tree/a.prt", top + "tree\\a.prt"},
                                                {"first/a.prt", top + "first\\a.prt"},
                                                {"a.prt", "a.prt"},
                                                {"active/a.prt", "active\\a.prt"},
                                                {"vault/a.prt", "vault\\a.prt"}}) {
        writeFile(file, "");
        EXPECT_EQ(found("a.prt"), expected);
    }
    setHostFunction(28, [] { return 1; });
    EXPECT_EQ(found("a.prt"), "active\\a.prt") << "the mode has no resolver, and no other is asked";
    // Joined to the expanded folder tree\\x, this name would exist. A name with a folder in it is
    // not tried against the list.
    EXPECT_EQ(found("y\\a.prt"), "nowhere");
}

TEST_F(DataManager, TheFlagsNarrowTheSearch)
{
    writeFile("first/a.prt", "");
    append({"first"});
    DmPathCheckActiveOnlySet(1);
    // Without an active folder the flag has no effect, and the list is searched as usual.
    EXPECT_EQ(found("a.prt"), top + "first\\a.prt");
    DmPathActive("elsewhere");
    EXPECT_EQ(found("a.prt"), "nowhere");

    YkDmgrGlobal(0, nullptr);
    DmPathSearchSet(0);
    EXPECT_EQ(found("a.prt"), "nowhere");
}

TEST_F(DataManager, TheFirstSearchOffersToDropDeadEntries)
{
    // The first question is answered 0, which keeps the folder. The second is answered 2, which
    // drops it and the remaining dead ones without asking, so silent is never shown. A third
    // question would index out of range and fail the test.
    static std::vector<int> answers{2, 0}; // from the back
    static int postponed = 1;
    int enabled = 1;
    BaseSetVariable(9, &enabled);
    setHostFunction(36, [] { return postponed; });
    setHostFunction(113, [](const char* text, int kind) {
        EXPECT_EQ(kind, 4);
        shown.emplace_back(text);
        return answers.at(answers.size() - shown.size());
    });
    fs::create_directory("alive");
    append({"kept", "gone\\...", "alive\\...", "silent"});

    found("a.prt");
    EXPECT_THAT(shown, IsEmpty());
    // While the host postpones the offer, a search does not use it up. Once it has been made, the
    // next search asks nothing.
    postponed = 0;
    found("a.prt");
    found("a.prt");
    EXPECT_THAT(shown, ElementsAre(HasSubstr("kept"), HasSubstr("gone")));
    EXPECT_THAT(entries(), ElementsAre(top + "kept", top + "alive\\..."));
    EXPECT_THAT(readFile("_paths"), HasSubstr("alive"));
}

TEST_F(DataManager, AFolderThatTakesSixSecondsIsNotOkay)
{
    for (const int seconds : {5, 6}) {
        const FakeClock slow(0, seconds);
        int accessResult = -1;
        EXPECT_EQ(DmPathIsOkay("text\\...", &accessResult), seconds < 6);
        // The folder can be reached in both cases, so the slowness shows in the return value
        // alone.
        EXPECT_EQ(accessResult, 0);
    }
}

TEST_F(DataManager, ADocumentComesFromTheServiceTheDataFoldersOrTheSearchList)
{
    const auto document = [](const char* name) {
        // The mark would show up in the result if the call left the buffer untouched. A document
        // that is not found gives 0 and an empty text.
        char out[512] = "#";
        const int result = DmFileFind(name, sizeof out, out);
        return std::to_string(result) + out;
    };
    writeFile("shipped/a.prt", "");
    YkPathSet("shipped");
    EXPECT_EQ(document("b.prt"), "0");
    EXPECT_EQ(document("a.prt"), "1" + top + "shipped\\a.prt");

    writeFile("mine/a.prt", "");
    DmPathActive("mine");
    EXPECT_EQ(document("a.prt"), "1" + top + "mine\\a.prt");
    DmPathCheckActiveOnlySet(1);
    // The flag limits the lookup to the active folder, and the file is there.
    EXPECT_EQ(document("a.prt"), "1" + top + "mine\\a.prt");
    DmPathActive("elsewhere");
    // With an active folder that lacks the file, the result is 0, yet the buffer holds the name
    // from the search list.
    EXPECT_EQ(document("a.prt"), "0shipped\\a.prt");
    DmPathActive("");
    EXPECT_EQ(document("a.prt"), "1" + top + "shipped\\a.prt");
    DmPathActive("mine");
    // Turns the order round: the search list now comes before the active folder, and its answer is
    // not a full path.
    YgPathFindBDL = 1;
    EXPECT_EQ(document("a.prt"), "1shipped\\a.prt");

    // A host that claims the document wins over all folders. A bare name gets the prefix "://",
    // and one with a folder stays as it is.
    setHostFunction(63, [](char*) { return 1; });
    EXPECT_EQ(document("a.prt"), "1://a.prt");
    EXPECT_EQ(document("vault/a.prt"), "1vault/a.prt");
}

TEST_F(DataManager, DocumentsAreTestedAndMoved)
{
    writeFile("a.prt", "solid");
    EXPECT_EQ(DmFileRename(0, "a.prt", "b.prt"), 0);
    // The old name gives -1 for a missing file and the new one 1, for reading as for writing.
    EXPECT_THAT((std::array{DmFileRead(0, "a.prt"), DmFileRead(0, "b.prt"), DmFileWrite(0, "a.prt", 1),
                            DmFileWrite(0, "b.prt", 1)}),
                ElementsAre(-1, 1, -1, 1));
}

TEST_F(DataManager, ADocumentWithoutReadPermissionIsReported)
{
    writeFile("a.prt", "solid");
    takeHostTexts();
    // Comes after the file is written and lasts to the end of the test.
    const ReadingDenied denial;
    EXPECT_EQ(DmFileRead(0, "missing.prt"), -1);
    EXPECT_EQ(DmFileRead(0, "a.prt"), 0);
    // A missing file gives -1 without a message. One that exists but is closed to reading gives 0
    // and the text.
    EXPECT_THAT(takeHostTexts(), ElementsAre(R"(The file "a.prt" exists but cannot be read.)"));
}

} // namespace
} // namespace tesk::test
