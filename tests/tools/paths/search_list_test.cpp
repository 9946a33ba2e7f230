#include "support/code_page.h"
#include "support/faults.h"
#include "support/language.h"
#include "support/scratch.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

#include <cstring>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

bool isListed(std::string directory)
{
    return YkPathLogged(directory.data());
}

/// The path that `lookUp` finds for `name`, or "none".
template <typename... Options>
std::string found(int (*lookUp)(char*, int, Options...), const char* name, int size,
                  std::type_identity_t<Options>... options)
{
    std::vector<char> buffer(size);
    YkStrCpy(buffer.data(), name, size);
    if (lookUp(buffer.data(), size, options...)) return buffer.data();
    EXPECT_STREQ(buffer.data(), name);
    return "none";
}

TEST(SearchList, HoldsEachDirectoryOnceAndTellsTheHost)
{
    static std::vector<std::string> told;
    setHostFunction(67, [](const char* directory) { told.emplace_back(directory); });
    useCodePage(kJapanese);
    for (const char* directory : {"D:/a/b", "d:\\A\\B\\", "", "x/", JP_TABLE})
        EXPECT_EQ(YkPathSet(directory), 0);
    EXPECT_THAT(told, ElementsAre("D:/a/b", "x/", JP_TABLE));
    EXPECT_TRUE(isListed("d:/a/b/") && isListed(JP_TABLE "\\"));
    EXPECT_FALSE(isListed("D:\\a\\b") || isListed(JP_TABLE) || YkPathLogged(nullptr));

    for (std::string directory : {"X/", "unknown/"}) EXPECT_EQ(YkPathDel(directory.data()), 0);
    EXPECT_TRUE(!isListed("x\\") && isListed("D:\\a\\b\\") && isListed(JP_TABLE "\\"));
    YkPathFree();
    EXPECT_FALSE(isListed("D:\\a\\b\\"));
}

TEST(SearchList, RefusesWhatItCannotStore)
{
    const auto refusalOf = [](std::size_t length) {
        return printedBy([&] { EXPECT_EQ(YkPathSet(std::string(length, 'd').c_str()), length > 254); });
    };
    EXPECT_EQ(refusalOf(254), "");
    EXPECT_EQ(refusalOf(255), "\nYkPathSet: Path exceeds 255 characters.\n");
    EXPECT_EQ(refusalOf(259), "\nYkPathSet: Path exceeds 255 characters.\n");
    EXPECT_EQ(refusalOf(260), "");

    const AllocationFault fault;
    EXPECT_EQ(YkPathSet("new"), 1);
    EXPECT_FALSE(isListed("new\\"));
}

TEST(SearchList, AFileIsFoundHereThenAlongTheListThenByTheHost)
{
    for (const char* path : {"here", "one/here", "one/both", "two/both", "two/second", "two/sub/x"})
        writeFile(path, "");
    YkPathSet("one");
    YkPathSet("two");
    EXPECT_EQ(found(YkPathFind, "here", 64), "here");
    EXPECT_EQ(found(YkPathFind, "both", 64), "one\\both");
    EXPECT_EQ(found(YkPathFind, "SECOND", 11), "two\\SECOND");
    EXPECT_EQ(found(YkPathFind, "second", 10), "none");
    EXPECT_EQ(found(YkPathFind, "other", 64), "none");

    setHostFunction(68, [](char* name, char* out, int size) {
        return name == out ? 5 - YkStrCpy(out, "host's", size) : 0;
    });
    EXPECT_EQ(found(YkPathFind, "other", 64), "host's");
    EXPECT_EQ(found(YkPathFind, "sub\\x", 64), "none");
    EXPECT_EQ(found(YkPathFind, "two\\sub\\x", 64), "two\\sub\\x");
}

TEST(SearchList, AModulesFileIsLookedForInLayers)
{
    useLanguage("de_DE");
    YkPathSet("one");
    YkPathSet("two");
    const std::string layers[] = {"f",      ".\\local\\f",  ".\\text\\f", "languages\\de_DE\\text\\f",
                                  "one\\f", "one\\text\\f", "two\\f"};
    const auto onDisk = [](std::string path) {
        std::ranges::replace(path, '\\', '/');
        return path;
    };
    for (const std::string& layer : layers) writeFile(onDisk(layer), "");
    EXPECT_EQ(found(YkPathFindIn, "missing", 256, "text", 0), "text\\missing");

    for (const std::string& layer : layers) {
        const bool isLocal = &layer - layers < 3;
        EXPECT_EQ(found(YkPathFindIn, "f", 256, "text", 1), layer);
        EXPECT_EQ(found(YkPathFindIn, "f", 256, "text", 2), isLocal ? layer : "none");
        EXPECT_THAT(found(YkPathFindIn, "f", 256, nullptr, 0), testing::Not(testing::HasSubstr("text")));
        fs::remove(onDisk(layer));
    }
    EXPECT_EQ(found(YkPathFindIn, "f", 256, "text", 1), "none");
}

TEST(SearchList, DataManagementIsAskedOnlyWhileItIsActive)
{
    setHostFunction(69, [](const char* name, char* version, char* path, char* foundVersion, int a, int b) {
        YkSprintf(path, 256, "vault\\%s;%s;%d;%d", name, version ? version : "", a, b);
        YkStrCpy(foundVersion, "B.12", 256);
        return name == std::string("part") ? 0 : 1;
    });
    static int isActive = 2;
    BaseSetVariable(4, &isActive);
    EXPECT_EQ(found(YkPathFindPDM, "part", 64, nullptr, 0, 1, 2), "none");

    isActive = 1;
    YgPathFindPDMSkip = 1;
    char version[4] = "A";
    EXPECT_EQ(found(YkPathFindPDM, "part", 64, version, sizeof version, 1, 2), "none");
    EXPECT_EQ(found(YkPathFindPDM, "part", 8, version, sizeof version, 1, 2), "none");
    EXPECT_EQ(found(YkPathFindPDM, "other", 64, version, sizeof version, 1, 2), "none");
    EXPECT_EQ(found(YkPathFindPDM, "part", 64, version, sizeof version, 1, 2), "vault\\part;A;1;2");
    EXPECT_STREQ(version, "B.1");
}

TEST(ProductFolders, ADataFileIsFoundWithItsAbsolutePath)
{
    writeFile("data/file", "");
    char path[256];
    char expected[256];
    EXPECT_EQ(YkFileFind("data", "file", path, sizeof path), 1);
    EXPECT_STREQ(path, yk_realpath("data\\file", expected, sizeof expected));
    EXPECT_EQ(YkFileFind("data", "missing", path, sizeof path), 0);
    EXPECT_EQ(YkFileFind("data", "file", path, 5), 0);
}

TEST(ProductFolders, TheUsersFilesAreAmongTheDocuments)
{
    const char* const key = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)";
    char path[300];
    char documents[260];
    if (!kIsWindows) {
        EXPECT_EQ(YkPathUserFiles(path, sizeof path), 0);
        EXPECT_STREQ(path, ".\\archive");
        ASSERT_EQ(YkRegistrySet(0, key, "Personal", "C:\\Documents"), 0);
    }
    ASSERT_EQ(YkRegistryGet(0, key, "Personal", documents), 0);
    EXPECT_EQ(YkPathUserFiles(path, sizeof path), 0);
    EXPECT_EQ(path, documents + std::string("\\TESK"));
    EXPECT_EQ(YkPathUserFiles(path, static_cast<int>(std::strlen(path))), 1);
}

} // namespace
} // namespace tesk::test
