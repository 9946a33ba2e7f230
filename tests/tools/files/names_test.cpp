#include "fixture.h"

#include "support/code_page.h"

#include <cstring>
#include <ctime>

namespace tesk::test {
namespace {

using FreshNames = FileTest;
using Attributes = FileTest;

TEST(Extensions, BelongToTheLastComponent)
{
    const struct {
        const char *path, *extension;
        bool isDocument;
        const char* withoutExtension;
        int version;
    } cases[] = {{"a.b\\part.r5prt", "r5prt", true, "a.b\\part", 0},
                 {"x.tar.yk", "yk", true, "x.tar", 0},
                 {"x.R5", "R5", true, "x", 0},
                 {"x.r5l", "r5l", false, "x", 0},
                 {"a.r5\\name", "", false, "a.r5\\name", 0},
                 {"a.r5/name", "", false, "a.r5/name", 0},
                 {"x.012", "012", false, "x.012", 12},
                 {"x.0", "0", false, "x", 0},
                 {"x.abcdefghijklmnopq", "abcdefghijklmno", false, "x", 0},
                 {"x." JP_TABLE, JP_TABLE, false, "x", 0}};
    useCodePage(kJapanese);
    for (const auto& [path, extension, isDocument, withoutExtension, version] : cases) {
        SCOPED_TRACE(path);
        EXPECT_STREQ(YkFileExt(path), extension);
        EXPECT_EQ(YkFileValidExt(path), isDocument);

        std::string text = path;
        const char* const end = YkFileRmExt(text.data());
        EXPECT_STREQ(text.c_str(), isDocument ? withoutExtension : path);
        EXPECT_EQ(end, isDocument ? text.data() + std::strlen(withoutExtension) : nullptr);

        text = path;
        EXPECT_EQ(YkFileRmExt2(text.data()), version);
        EXPECT_STREQ(text.c_str(), withoutExtension);
    }
}

TEST(Extensions, AreReplacedWholeOrNotAtAll)
{
    // Null stands for a failure that leaves the path as it is.
    const struct {
        const char* path;
        int size;
        const char *plain, *keepingVersion;
    } cases[] = {{"a.old", 6, "a.new", "a.new"},        {"d.x\\a", 16, "d.x\\a.new", "d.x\\a.new"},
                 {"a.NEW", 16, nullptr, nullptr},       {"a.3", 16, "a.new", "a.3.new"},
                 {"a.0", 16, "a.new", "a.new"},         {"abcd.x", 8, nullptr, "abc.new"},
                 {"ab" JP_TABLE, 8, nullptr, "ab.new"}, {"a.b", 4, nullptr, nullptr}};
    useCodePage(kJapanese);
    for (const auto& [path, size, plain, keepingVersion] : cases) {
        SCOPED_TRACE(path);
        std::vector<char> buffer(size);
        YkStrCpy(buffer.data(), path, size);
        EXPECT_EQ(YkFileSetExt(buffer.data(), size, "new"), plain == nullptr);
        EXPECT_STREQ(buffer.data(), plain ? plain : path);

        YkStrCpy(buffer.data(), path, size);
        EXPECT_EQ(YkFileSetExt2(buffer.data(), "new", size), keepingVersion == nullptr);
        EXPECT_STREQ(buffer.data(), keepingVersion ? keepingVersion : path);
    }
}

TEST_F(FreshNames, TheFirstFreeNumberIsTaken)
{
    writeTree({{"d/p001.x", ""}, {"d/P002.X", ""}, {"d/base.x", ""}, {"d/base1.x", ""}, {"d/p0", ""}});
    char name[32];
    EXPECT_EQ(YkFileUniqueName("d", "p", "x", name, sizeof name), 0);
    EXPECT_STREQ(name, "p003.x");
    EXPECT_EQ(YkFileUniqueName("d", "p", "x", name, 3), 0);
    EXPECT_STREQ(name, "p1");
    EXPECT_EQ(YkFileUniqueName("d", "p0", "x", name, 3), 1);
    EXPECT_EQ(YkFileUniqueName(std::string(504, 'd').c_str(), "p", "x", name, sizeof name), 1);

    EXPECT_EQ(YkFileUniqueName2("d", "base", "x", 32, name, sizeof name), 0);
    EXPECT_STREQ(name, "base2.x");
    EXPECT_EQ(YkFileUniqueName2("d", "base", nullptr, 32, name, sizeof name), 0);
    EXPECT_STREQ(name, "base");
    EXPECT_EQ(YkFileUniqueName2("d", "abcdefghijklmnop", "x", 12, name, sizeof name), 0);
    EXPECT_STREQ(name, "abcdefg~p.x");
    EXPECT_EQ(YkFileUniqueName2("d", "base", "x", 32, name, 7), 1);
}

TEST_F(FreshNames, ATemporaryFileIsNewAndEmpty)
{
    fs::create_directory("d");
    char name[16];
    ASSERT_EQ(YkFileTemp("d/file", sizeof name, name), 0);
    ASSERT_THAT(name, testing::StartsWith("d\\nq"));

    // More names than one run of tries are taken.
    const int first = std::atoi(name + 4);
    Tree expected = {{name + 2, ""}};
    for (int number = first + 1; number < first + 30; ++number)
        writeFile("d/nq" + std::to_string(number), expected["nq" + std::to_string(number)] = "taken");
    ASSERT_EQ(YkFileTemp("d\\", sizeof name, name), 0);
    EXPECT_TRUE(expected.emplace(name + 2, "").second);
    EXPECT_EQ(readTree("d"), expected);

    EXPECT_EQ(YkFileTemp("file", 10, name), 1);
    EXPECT_EQ(YkFileTemp("missing/file", 32, std::string(32, ' ').data()), 1);
    EXPECT_EQ(YkFileTemp("file", 11, name), 0);
    EXPECT_THAT(name, testing::StartsWith(".\\nq"));
}

TEST_F(Attributes, TheStatusTellsKindSizeAndTime)
{
    writeFile("d/file", "12345");
    char path[] = "D/file";
    YsStat status;
    ASSERT_EQ(ykstat(path, &status), 0);
    EXPECT_STREQ(path, "D\\file");
    EXPECT_EQ(status.st_mode & 0xF180, 0x8180);
    EXPECT_EQ(status.st_size, 5);
    EXPECT_LE(std::abs(status.modificationTime - std::time(nullptr)), 60);
    EXPECT_EQ(YkFileLastWrite("d/file"), status.modificationTime);

    YsStat64 wide;
    ASSERT_EQ(ykstat64(writable("d\\"), &wide), 0);
    EXPECT_EQ(wide.st_mode & 0xF000, 0x4000);
    EXPECT_EQ(ykstat64(writable("missing"), &wide), -1);
    EXPECT_EQ(wide.st_mode, 0);

    for (const char* directory : {"d", "d/", "C:\\", "\\"})
        EXPECT_EQ(YkPathIsDir(writable(directory)), 1) << directory;
    EXPECT_EQ(YkPathIsDir(path), 0);
    EXPECT_EQ(YkFileExists(path) + YkFileExists("d"), 2);
    for (const char* nothing : {"", " \t", "missing", "Q:\\d"}) {
        EXPECT_EQ(YkFileExists(nothing), 0) << nothing;
        EXPECT_EQ(YkFileSize(writable(nothing)) + YkFileLastWrite(nothing), 0) << nothing;
    }
}

TEST_F(Attributes, PermissionsAreSetOrAddedTo)
{
    char path[] = "file";
    writeFile(path, "");
    const auto current = [&] {
        int attributes = 0;
        EXPECT_EQ(YkFileGetAttribute(path, &attributes), 0);
        return attributes;
    };
    EXPECT_EQ(current(), 0x3F);
    const std::pair<int, int> steps[] = {{0x41, 0x3F}, {0x202, 0x3F}, {0x4, 7},
                                         {0x100, 7},   {0x11, 0x3F},  {0, 7}};
    for (const auto& [given, expected] : steps) {
        EXPECT_EQ(YkFileSetAttribute(path, given), 0);
        EXPECT_EQ(current(), expected) << given;
        EXPECT_EQ(YkFileWrite(path), expected == 0x3F) << given;
    }
    EXPECT_EQ(YkFileFixAtt(path), 0);
    EXPECT_EQ(current(), 0x3F);

    writeProtect(path);
    EXPECT_EQ(YkFileShow(path), 0);
    EXPECT_EQ(current(), 0x3F);
    EXPECT_EQ(YkFileIsHide(path), 0);

    int attributes = 0;
    char missing[] = "missing";
    EXPECT_THAT(
        (std::vector{YkFileGetAttribute(missing, &attributes), YkFileSetAttribute(missing, 7),
                     YkFileFixAtt(missing), YkFileHide(missing), YkFileShow(missing), YkFileIsHide(missing)}),
        testing::Each(1));
}

TEST_F(Attributes, AHiddenFileSaysSo)
{
    writeFile("file", "");
    EXPECT_EQ(YkFileHide("file"), kIsWindows ? 0 : 1);
    if (!YkFileIsHide("file")) GTEST_SKIP() << "neither Linux nor Wine keeps the hidden attribute";
    EXPECT_EQ(YkFileShow("file"), 0);
    EXPECT_EQ(YkFileIsHide("file"), 0);
}

TEST_F(Attributes, AWriteErrorGoesToTheHostUnlessLoggingIsOff)
{
    takeHostCalls();
    YkFileWriteError("a%sb");
    EXPECT_THAT(takeHostCalls(),
                ElementsAre(testing::EndsWith(R"(4, 3) The file "a%sb" is write-protected or in use.)"),
                            testing::HasSubstr("5000")));
    YkErrDisable();
    EXPECT_EQ(YkFileWriteError("file"), 0);
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

TEST(Disks, SpaceIsInMegabytes)
{
    double total = -1;
    double available = -1;
    ASSERT_EQ(YkDiskInfo(".", &total, &available), 0);
    EXPECT_NEAR(total, static_cast<double>(fs::space(".").capacity) / 1048576, 1);
    EXPECT_THAT(available, testing::AllOf(testing::Gt(0), testing::Le(total)));

    EXPECT_EQ(YkDiskInfo("Q:\\", &total, &available), 1);
    EXPECT_EQ(total + available, 0);
}

} // namespace
} // namespace tesk::test
