#include "tesk/tools/environment.h"

#include "support/environment.h"
#include "support/fake_host.h"
#include "support/file_fault.h"
#include "support/file_tree.h"
#include "support/language.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using std::string;
using testing::ElementsAre;

/// The library is told that the running program lies in the scratch folder, as does the user's data.
class Environment : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory("data");
        setVariable("APPDATA", top + "\\data");
        setHostFunction(67, [](const char* directory) { searchPaths.emplace_back(directory); });
    }

    void runFrom(const string& path) { program_.moveTo(scratch / path); }

    static string root()
    {
        char name[256] = "";
        YkPathFind(name, sizeof name);
        return name;
    }

    static string moduleFile(string name, int mode)
    {
        name.resize(256);
        return YkPathFindIn(name.data(), 256, "text", mode) ? name.c_str() : "none";
    }

    const fs::path scratch = fs::current_path();
    const string top = fullPath();
    static inline std::vector<string> searchPaths;

private:
    ProgramLocation program_;
};

TEST_F(Environment, AnInstallationMovesIntoTheUsersFolderAndFillsItOnTheFirstRun)
{
    runFrom("Tesk %1/tesk.exe");
    writeFile("Tesk %1/User/templates/part.tpl", "shipped");
    writeFile("data/Tesk %1/templates/part.tpl", "old");
    fs::create_directory("Tesk %1/User/empty");
    YkStrCpy(YgConfigName, "_settings", sizeof YgConfigName);

    ASSERT_EQ(YkPathInit(), 0);
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsPut(, 8, 0) Production build ...\n",
                                             "EsPut(, 8, 0) install environment ...\n"));
    EXPECT_EQ(root(), top + "\\Tesk %1\\");
    EXPECT_THAT(searchPaths, ElementsAre(root()));
    EXPECT_EQ(YgPathUserFolder, top + "\\data\\Tesk %1");
    EXPECT_EQ(YgPathUserFolder, fullPath());
    EXPECT_EQ(readFile("templates/part.tpl"), "shipped");
    EXPECT_TRUE(fs::is_directory("empty"));

    EXPECT_EQ(YkPathInit(), 0);
    EXPECT_THAT(takeHostCalls(), testing::IsEmpty());

    writeFile("_settings", "");
    writeFile("templates/part.tpl", "edited");
    YkPathFree();
    EXPECT_EQ(YkPathInit(), 0);
    EXPECT_EQ(readFile("templates/part.tpl"), "edited");
}

TEST_F(Environment, AFirstRunOnAFullDiskStartsAndLeavesEachFileWhole)
{
    runFrom("Tesk/tesk.exe");
    for (const char* name : {"a", "b"}) writeFile(scratch / "Tesk/User" / name, "shipped");
    sweep<FileFault>([&](auto attempt) {
        YkPathFree();
        for (const char* name : {"a", "b"}) writeFile(scratch / "data/Tesk" / name, "old");
        const bool hasStruck = attempt([] { EXPECT_EQ(YkPathInit(), 0); });
        const auto files = [](const char* a, const char* b) { return Tree{{"a", a}, {"b", b}}; };
        if (hasStruck)
            EXPECT_THAT(readTree(), testing::AnyOf(files("old", "shipped"), files("shipped", "old")));
        else
            EXPECT_EQ(readTree(), files("shipped", "shipped"));
    });
}

TEST_F(Environment, TheInstallationIsTheRootOfTheLookups)
{
    runFrom("Tesk/tesk.exe");
    for (const char* path : {"Tesk/languages/de_DE/text/a", "Tesk/text/a", "Tesk/text/b", "Tesk/b", "Tesk/c"})
        writeFile(path, "");
    static string rootWhenTold;
    setHostFunction(67, [](const char*) { rootWhenTold = root(); });
    ASSERT_EQ(YkPathInit(), 0);
    const string installation = top + "\\Tesk";
    EXPECT_EQ(rootWhenTold, installation + "\\");

    char path[256];
    EXPECT_EQ(YkPathInstallGet(path, static_cast<int>(installation.size())), 1);
    EXPECT_EQ(YkPathInstallGet(path, sizeof path), 0);
    EXPECT_EQ(path, installation);
    EXPECT_EQ(YkFileFind("text", "b", path, sizeof path), 1);
    EXPECT_EQ(path, installation + "\\text\\b");
    EXPECT_TRUE(YkPathLangExist("de_DE") && !YkPathLangExist("fr_FR"));

    printedBy([] { ASSERT_EQ(YkLangSet("de_DE"), 0); });
    EXPECT_EQ(moduleFile("", 1), installation + "\\");
    EXPECT_EQ(moduleFile("a", 1), installation + "\\languages\\de_DE\\text\\a");
    EXPECT_EQ(moduleFile("a", 2), "none");
    EXPECT_EQ(moduleFile("b", 1), installation + "\\text\\b");
    EXPECT_EQ(moduleFile("c", 1), installation + "\\c");
    EXPECT_EQ(moduleFile("c", 0), installation + "\\text\\c");

    YkPathLogLang();
    for (const char* folder : {"\\languages\\de_DE\\doc\\", "\\languages\\en_US\\resource\\", "\\supp\\"})
        EXPECT_TRUE(YkPathLogged((installation + folder).data())) << folder;
}

TEST_F(Environment, AnInstanceAndATemplateRunStayWhereTheyAre)
{
    runFrom("Debug/TESK.EXE"); // in capitals, so the current folder decides
    writeFile("Debug/User/default.txt", "x");
    YgTplCompile = 1;
    ASSERT_EQ(YkPathInit(), 0);
    EXPECT_FALSE(fs::exists("default.txt"));

    YkPathFree();
    YgTplCompile = 0;
    YgInstance = 1;
    ASSERT_EQ(YkPathInit(), 0);
    EXPECT_EQ(takeHostTexts().back(), "install environment(Instance) ...\n");
    EXPECT_EQ(YgPathUserFolder, top);
    EXPECT_TRUE(fs::exists(scratch / "default.txt") && fs::is_empty("data"));
}

TEST_F(Environment, AUserFolderThatCannotBeMadeFailsBeforeTheRootIsSet)
{
    runFrom("Tesk/tesk.exe");
    writeFile("data/Tesk", "a file");
    EXPECT_EQ(YkPathInit(), 1);
    EXPECT_EQ(root(), "");
}

TEST_F(Environment, ADevelopmentTreeIsFoundAboveTheBuildFolder)
{
    runFrom("src/out/Release64/tesk.exe");
    int version = 2399;
    NsCadVer = 100;
    BaseSetVariable(1, &version);

    ASSERT_EQ(YkPathInit(), 0);
    EXPECT_THAT(searchPaths, ElementsAre(top + "\\src\\driver\\", top + "\\src\\out\\Release64",
                                         top + "\\src\\qa\\", top + "\\NQ_QA\\23\\"));
    EXPECT_THAT(takeHostTexts(), ElementsAre("Debug/Release build ...\n", "development environment ...\n",
                                             "SrcPath=" + top + "\\src\nBinPath=" + top + "\n"));
    EXPECT_EQ(root(), searchPaths[0]);
    EXPECT_EQ(fullPath(), top);
    EXPECT_EQ(YkPathCopyCfg("none"), 0);
    EXPECT_FALSE(YkPathIsDebug("MyDebug") || YkPathIsDebug("debug"));
}

TEST_F(Environment, AProgramWithoutANameIsReportedAndWorksFromTheCurrentFolder)
{
    YgTplCompile = 1;
    EXPECT_EQ(YkPathInit(), 0);
    EXPECT_THAT(takeHostCalls().front(), testing::StartsWith("EsPut(, 9, 0) GetModuleFileNameEx failed ("));
    EXPECT_EQ(root(), ".\\");
    EXPECT_EQ(YkPathCopyCfg("de_DE"), 1);
}

TEST_F(Environment, TheLanguagesFoldersJoinTheSearchListInOrder)
{
    useLanguage("de_DE");
    EXPECT_EQ(YkPathLogLang(), 0);
    const string german = "languages\\de_DE\\";
    EXPECT_THAT(searchPaths,
                testing::ElementsAreArray<string>(
                    {german, german + "doc\\", german + "resource\\", "languages\\en_US\\resource\\",
                     german + "text\\", german + "icons\\", german + "cam_config\\", german + "supp\\",
                     german + "output_def\\", ".\\output_def\\", "output_def\\", ".\\supp\\", "supp\\",
                     ".\\templates\\", "templates\\"}));
}

TEST_F(Environment, TheLanguageDefaultsAreCopiedForAPlainLocaleOnly)
{
    runFrom("Tesk/tesk.exe");
    writeFile("Tesk/languages/de_DE/_config.lang", "Unit=mm");
    writeFile("Tesk/_config.lang", "outside");
    for (const char* refused : {"..", "de_DE\\..\\..", "fr_FR"})
        EXPECT_EQ(YkPathCopyCfg(refused), 1) << refused;
    EXPECT_TRUE(fs::is_empty("data"));

    EXPECT_EQ(YkPathCopyCfg("de_DE"), 0);
    EXPECT_EQ(readFile("data/Tesk/_config.lang"), "Unit=mm");

    fs::remove("data/Tesk/_config.lang");
    fs::create_directory("data/Tesk/_config.lang");
    EXPECT_EQ(YkPathCopyCfg("de_DE"), 1);
    setVariable("APPDATA", "");
    EXPECT_EQ(YkPathCopyCfg("de_DE"), 1);
}

TEST_F(Environment, TheLanguageDefaultsAreReplacedWholeOrNotAtAll)
{
    runFrom("Tesk/tesk.exe");
    writeFile("Tesk/languages/de_DE/_config.lang", "new");
    fs::current_path("data");
    expectAllOrNothing<FileFault>({{"Tesk/_config.lang", "old"}}, {{"Tesk/_config.lang", "new"}},
                                  [] { return YkPathCopyCfg("de_DE"); });

    ASSERT_EQ(YkFileSetAttribute(string("Tesk/_config.lang").data(), YK_ATTRIBUTE_READ), 0);
    EXPECT_EQ(YkPathCopyCfg("de_DE"), 0) << "write protection does not stop it";
}

TEST_F(Environment, AWholePathOfDirectoriesIsMade)
{
    for (const char* path : {"a/b", "c/d\\e/\r\n", "data"}) EXPECT_EQ(YkPathMk(path), 0) << path;
    EXPECT_TRUE(fs::is_directory("a/b") && fs::is_directory("c/d/e"));
    writeFile("file", "");
    EXPECT_EQ(YkPathMk("file\\below"), 1);
}

} // namespace
} // namespace tesk::test
