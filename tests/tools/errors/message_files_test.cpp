/*
 * Pins how a message file is cut into texts numbered by position, how ids are given out, and how
 * messages and questions reach the host's window. load writes and loads a file, and messagesIn
 * frees all files first, then joins the texts of the new one for comparison with a table. Texts
 * are taken when a file is loaded, so overwriting it later does not change what an earlier id
 * returns, and a language must be set before loading.
 */
#include "support/clock.h"
#include "support/faults.h"
#include "support/installation.h"
#include "support/language.h"
#include "support/scratch.h"
#include "tesk/tools/text_files.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <random>

using namespace tesk::test;
using namespace std::string_literals;
using testing::ElementsAre;

namespace {

constexpr int kNotLoaded = -7;

int load(const std::string& bytes, const std::string& name = "Test.MSG")
{
    writeFile("text/" + name, bytes);
    // Stays at this value when the file holds no message, as the call returns 0 even then.
    int id = kNotLoaded;
    EXPECT_EQ(YkMsgLoadFile(name.c_str(), &id), 0);
    return id;
}

/// The messages of a file with those bytes, each followed by a bar.
std::string messagesIn(const std::string& bytes)
{
    YkMsgFree();
    const int id = load(bytes);
    if (id == kNotLoaded) return "none";
    std::string texts;
    // Compares addresses and not texts: an index past the end returns the same fallback pointer as
    // -1, so a message that is itself a single space does not stop the loop.
    for (int index = 0; YkMsg(id, index) != YkMsg(id, -1); ++index) texts += YkMsg(id, index) + "|"s;
    return texts;
}

void expectMessages(std::initializer_list<std::pair<std::string, std::string>> cases)
{
    for (const auto& [file, expected] : cases) EXPECT_EQ(messagesIn(file), expected) << file;
}

TEST(MessageFiles, MessagesAreNumberedByPosition)
{
    // A # before the comma makes the line a comment, while one after it belongs to the text. The
    // name before the comma may be empty. Without a language, tagged lines take up no number.
    expectMessages({
        {"A,Hello\nB,World\n", "Hello|World|"},
        {"#header,x\r\n \t\r\n#more\n  A,Hello\r\n\r\nB, a,b ", "Hello| a,b |"},
        {"A,#x\n# B,x\nC#,x\n,y\n", "#x|y|"},
        {"A,Hello\n[de]A,Hallo\n\n[de]A,Hallo\nB,World\n", "Hello|World|"},
        {"A,1\nno comma\nB,2\nno comma\n", "1|2|"},
    });
}

TEST(MessageFiles, TheOdditiesOfIndexingStay)
{
    // Line ends matter here. After a bare line feed an empty text swallows the next line, and a
    // name with a bracket is passed over; with "\r\n" the next line and the bracketed one are both
    // kept. A tagged line after one without a comma counts as a message.
    expectMessages({
        {"A,1\nB,\nC,swallowed\nD,2\n", "1|2|"},
        {"A,1\r\nB,\r\nC,kept\r\nD,2\r\n", "1|kept|2|"},
        {"A,1\nB[0],passed over\nC,2\n", "1|2|"},
        {"A,1\r\nB[0],kept\r\nC,2\r\n", "1|kept|2|"},
        {"A,1\nno comma\n[de]A,counts\n", "1|counts|"},
        {"A,1\0B,2\0C,3\0D,4\n"s, "1|2|"},
    });
}

TEST(MessageFiles, ALanguageLineReplacesTheMessageJustBeforeIt)
{
    useLanguage("de_DE");
    // Blank lines and other languages may stand between a message and its translation, but a
    // comment or an empty message breaks the link, unlike in alert files. The first translation
    // wins, and one with no message before it is dropped.
    expectMessages({
        {"A,Hello\n[DE]A,Hallo\nB,World\n", "Hallo|World|"},
        {"A,Hello\r\n[fr]A,Salut\r\n[de]A,Hallo\r\n[de]A,Second\r\n", "Hallo|"},
        {"A,Hello\n\n[de]A,Hallo", "Hallo|"},
        {"A,Hello\n# note\n[de]A,Hallo\n", "Hello|"},
        {"A,Hello\r\nB,\r\n[de]A,Hallo\r\n", "Hello|"},
        {"[de]A,Hallo\nA,Hello\n[de]A,", "Hello|"},
        {"A,Hello\n[d", "Hello|"},
    });
}

TEST(MessageFiles, AFileWithoutAMessageLoadsNothingAndStillSucceeds)
{
    for (const char* bytes :
         {"", "\n", "#", "#only a header\n", "#x\n,", "A,no line feed", "\n\n", "A,\n", "[de]A,x\n"})
        EXPECT_EQ(messagesIn(bytes), "none") << bytes;

    std::filesystem::create_directories("text/Folder.MSG");
    int id = kNotLoaded;
    EXPECT_EQ(YkMsgLoadFile("Folder.MSG", &id), 0);
    EXPECT_EQ(id, kNotLoaded);
}

TEST(MessageFiles, RandomAndHugeFilesGiveOnlyTextsFromTheFile)
{
    useLanguage("de_DE");
    // The suffix on the last piece keeps its NUL, which a plain literal would lose.
    const std::string pieces[] = {"\n", "\r", ",", "#", "[", "[de]", "a", "\x95", "\0"s};
    std::mt19937 random(1);
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        for (unsigned count = random() % 16; count > 0; --count)
            bytes += pieces[random() % std::size(pieces)];
        // Without this the 500 rounds would run into the limit of 130 files.
        YkMsgFree();
        const int id = load(bytes);
        for (int index = 0; YkMsg(id, index) != YkMsg(id, -1); ++index)
            ASSERT_THAT(bytes, testing::HasSubstr(","s + YkMsg(id, index)));
    }

    const std::string huge(3'000'000, 'x');
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print megabytes on failure.
    EXPECT_TRUE(messagesIn("A," + huge + std::string(1'000'000, '\n')) == huge + "|");
}

TEST(MessageFiles, EachLoadTakesANewIdUntilAllAreFreed)
{
    EXPECT_EQ(load("A,first\n"), 0);
    for (int id = 1; id < 130; ++id) ASSERT_EQ(load("A,later\n"), id);
    // Looking up by name finds the first file loaded under it. An index past the end gives a
    // space, but an unknown name, or one in another case, gives null.
    EXPECT_STREQ(YkMsgFile("Test.MSG", 0), "first");
    EXPECT_STREQ(YkMsgFile("Test.MSG", 1), " ");
    EXPECT_EQ(YkMsgFile("test.msg", 0), nullptr);
    EXPECT_STREQ(YkMsg(129, 0), "later");
    for (const int id : {-1, 130}) EXPECT_STREQ(YkMsg(id, 0), " ");

    int id = kNotLoaded;
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkMsgLoadFile("Test.MSG", &id), 1); }),
              "Unable to load more than 130 message files.\n");

    EXPECT_EQ(YkMsgFree(), 0);
    EXPECT_STREQ(YkMsg(0, 0), " ");
    EXPECT_EQ(YkMsgFile("Test.MSG", 0), nullptr);
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkMsgLoadFile("None", &id), 1); }),
              "Unable to load message file None.\n");
    EXPECT_EQ(id, kNotLoaded);
}

TEST(MessageFiles, RunningOutOfMemoryLoadsNothing)
{
    startTools();
    writeFile("text/Test.MSG", "A,Hello\n");
    // Lets the alert of each failed attempt be logged, rather than dropped as a repeat.
    const TickingClock clock;
    sweep<AllocationFault>([](auto attempt) {
        int id = kNotLoaded;
        const bool failed = attempt([&] { EXPECT_EQ(YkMsgLoadFile("Test.MSG", &id), 0); });
        // The call returns 0 either way, so the id and the alert are what tell a failure. Id 0 is
        // taken once Tools has started, and getting 1 shows that failed attempts use up no id.
        EXPECT_EQ(id, failed ? kNotLoaded : 1);
        EXPECT_EQ(takeAlerts().empty(), !failed);
    });
}

/// Host function 105.
struct MessageWindow {
    static inline std::vector<std::string> shown;
    static inline int result = 0;
    static inline int answer = 0;

    // Adds to the caller's value instead of setting it, so anything left over from an earlier
    // question would show as an answer.
    static int show(int kind, int one, const char* text, int* out)
    {
        shown.push_back(std::to_string(kind) + " " + std::to_string(one) + " " + text);
        *out += answer;
        return result;
    }
};

TEST(Messages, AreShownByTheHostOnceItsWindowIsUp)
{
    setHostFunction(105, MessageWindow::show);
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkMessage("100%d"), 0); }), "100%d\n");

    YgMsgGuiIsUp = 1;
    EXPECT_EQ(YkMessage("one"), 0);
    MessageWindow::result = -3;
    EXPECT_EQ(YkMessage("two"), 1);
    EXPECT_THAT(MessageWindow::shown, ElementsAre("1 1 one", "1 1 two"));

    // With the window up but no function to call, the message is dropped without being printed,
    // and the call still succeeds.
    BaseSetFunction(105, nullptr);
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkMessage("three"), 0); }), "");
}

TEST(Messages, AQuestionSucceedsOnlyForAPositiveAnswerAndReadsTheSameEachTime)
{
    installTexts();
    // In the file an @ stands for a line break and \@ for the character itself. Asking more than
    // once shows that this rewriting leaves the stored message intact.
    writeFile("text/Tools.MSG", readFile("text/Tools.MSG") + "220,Write to a\\@b?@Sure?\n");
    startTools();
    // While the window is down a question succeeds unasked; once it is up with no host function,
    // it fails.
    EXPECT_EQ(YkMessage2(1), 0);
    YgMsgGuiIsUp = 1;
    EXPECT_EQ(YkMessage2(1), 1);

    setHostFunction(105, MessageWindow::show);
    EXPECT_EQ(YkMessage2(1), 1);
    MessageWindow::answer = 1;
    EXPECT_EQ(YkMessage2(1), 0);
    MessageWindow::result = 2;
    // The answer is still 1, but the host's result is no longer 0 and the question fails. The
    // index past the end shows the single space.
    EXPECT_EQ(YkMessage2(INT_MAX), 1);
    EXPECT_THAT(MessageWindow::shown,
                ElementsAre("2 1 Write to a@b?\nSure?", "2 1 Write to a@b?\nSure?", "2 1  "));
}

} // namespace
