// Holds the files of data/text against the library's table of alerts and messages.
#include "support/installation.h"
#include "support/language.h"
#include "support/scratch.h"
#include "tesk/tools/text_files.h"

#include <gmock/gmock.h>

#include <regex>

using namespace tesk::test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

struct Entry {
    std::string module;
    bool isAlert;
    int number;
    std::string arguments; ///< such as "(Text, int)"

    std::string file() const { return module + (isAlert ? ".ALERT" : ".MSG"); }
};

const Entry kCatalog[] = {
#define TESK_ALERT(module, name, number, arguments) {#module, true, number, #arguments},
#define TESK_MESSAGE(module, name, number, arguments) {#module, false, number, #arguments},
#include "../../../src/tools/errors/catalog.inc"
};

std::string textOf(const Entry& entry)
{
    const std::string file = entry.file();
    int id = -1;
    if (entry.isAlert) {
        char text[256];
        EXPECT_EQ(YkErrLoadFile(file.c_str(), &id), 0);
        return YkErr(id, entry.number, text, sizeof text);
    }
    if (!YkMsgFile(file.c_str(), 0)) YkMsgLoadFile(file.c_str(), &id);
    const char* text = YkMsgFile(file.c_str(), entry.number);
    return text ? text : "";
}

/// The arguments that `text` takes, written as in the catalog but left open: "(Text, int".
std::string argumentsOf(const std::string& text)
{
    static const std::regex conversion("%.?");
    std::string arguments = "(";
    for (std::sregex_iterator match(text.begin(), text.end(), conversion), end; match != end; ++match) {
        if (match->str() == "%%") continue;
        if (arguments.size() > 1) arguments += ", ";
        arguments += match->str() == "%s" ? "Text" : match->str() == "%d" ? "int" : "?";
    }
    return arguments;
}

/// Checks that each entry comes from a line of its own, which starts with `tag` and the entry's number.
void expectEveryEntry(const std::string& tag)
{
    installTexts();
    for (const Entry& entry : kCatalog) {
        const std::string label = tag + std::to_string(entry.number) + ",";
        SCOPED_TRACE(entry.file() + " " + label);
        const std::string text = textOf(entry);
        const std::string file = readFile("text/" + entry.file());
        const std::size_t start = file.find("\n" + label);
        ASSERT_NE(start, std::string::npos);

        const std::string line = file.substr(start + 1, file.find_first_of("\r\n", start + 1) - start - 1);
        EXPECT_THAT(line, testing::EndsWith("," + text));
        EXPECT_THAT(text, Not(testing::AnyOf("", "(unused)")));
        EXPECT_THAT(entry.arguments, StartsWith(argumentsOf(text))) << text;
        EXPECT_LT(text.size(), 128u) << "expressions read their alerts into that many bytes";
    }
}

TEST(ShippedTexts, EveryAlertAndMessageHasAnEnglishTextThatFitsItsArguments)
{
    expectEveryEntry("");
}

TEST(ShippedTexts, EveryAlertAndMessageHasAGermanTextThatFitsItsArguments)
{
    useLanguage("de_DE");
    expectEveryEntry("[de]");
}

TEST(ShippedTexts, EveryFileLoadsAndIsStillInCodePage1252)
{
    installTexts();
    for (const std::string module : {"Tools", "Math", "Dmgr"}) {
        int alerts = -1, messages = -1;
        YkErrLoadFile((module + ".ALERT").c_str(), &alerts);
        YkMsgLoadFile((module + ".MSG").c_str(), &messages);
        EXPECT_TRUE(alerts >= 0 && messages >= 0) << module;

        // What an editor leaves of an umlaut when it takes the file for UTF-8.
        const std::string both = readFile("text/" + module + ".ALERT") + readFile("text/" + module + ".MSG");
        EXPECT_THAT(both, Not(testing::AnyOf(HasSubstr("\xC3"), HasSubstr("\xEF\xBF\xBD")))) << module;
    }
}

} // namespace
