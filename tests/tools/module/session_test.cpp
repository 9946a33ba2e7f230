// Whole sessions of a host in a process of its own.
#include "support/environment.h"
#include "support/installation.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <cstdlib>

using namespace tesk::test;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

namespace {

// How a finished host process looked from outside: whether its exit status was zero, and its
// output with the error stream mixed in.
struct Session {
    bool hasEndedWell;
    std::string output;
};

/// Runs the host from the installation folder "TESK". The user's folder is "users/TESK".
Session runHost(const std::string& arguments)
{
    namespace fs = std::filesystem;
    fs::path program = "TESK/tesk.exe";
    fs::copy_file(TESK_SESSION_HOST, program);
    fs::create_directory("users");
    // Keeps the session away from the real user folder by pointing the variable into the test's
    // own directory.
    setVariable("APPDATA", fullPath("users"));

    // The command shell on Windows needs backslashes in the program path.
    const std::string command = program.make_preferred().string() + " " + arguments + " >output.txt 2>&1";
    const int status = std::system(command.c_str());
    std::string output = readFile("output.txt");
    // Windows ends lines with a carriage return as well. Without it the same expectations hold on
    // each platform.
    std::erase(output, '\r');
    return {status == 0, output};
}

// The switch /De must win over the en_US of the settings file, while the other settings of that
// file still apply. The alert is expected in code page 1252, where \xE4 is one letter.
TEST(Session, RunsFromLoadToUnloadInGerman)
{
    installTexts("TESK/text");
    installTexts("TESK/languages/de_DE/text");
    writeFile("TESK/languages/de_DE/_config.lang", "Yk.Units = mm\n");
    writeFile("TESK/User/_config",
              "Yk.uiLang = en_US\nR5.EscapeCount = 200\nYk.SessionJournal = today.jnl\n");

    const Session session = runHost("/De");
    EXPECT_TRUE(session.hasEndedWell);
    EXPECT_THAT(session.output, AllOf(HasSubstr("Code page: 1252\nEscape count: 200\n"),
                                      HasSubstr("Alert: Der Ausdruck enth\xE4lt "),
                                      HasSubstr("\nAlle Rechte vorbehalten.\n"), EndsWith("Unloaded\n")));
    // The journal has a relative name and lands in the user's folder, not in the installation.
    EXPECT_THAT(readFile("users/TESK/today.jnl"), HasSubstr("worked"));
    // The tracer writes its report while the library is unloaded, so a closed report shows that
    // the unloading ran to its end.
    EXPECT_THAT(readFile("TESK/tesk.exe.mem.xml-leaks"), HasSubstr("</MEMREPORT>"));
}

// Here the language comes from the settings, as the host gets no switch. Its argument makes it
// stop Tools after Math and the data manager instead of before them.
TEST(Session, RunsFromLoadToUnloadInChinese)
{
    // Spelled as bytes of code page 936, because the texts must pass through the program
    // unchanged, whatever the encoding of this source.
    const std::string syntaxError = "\xD3\xEF\xB7\xA8\xB4\xED\xCE\xF3";
    const std::string allRightsReserved = "\xB0\xE6\xC8\xA8\xCB\xF9\xD3\xD0";
    installTexts("TESK/text");
    std::string messages = readFile("TESK/text/Tools.MSG");
    // The new line goes directly before the German version of message 177, so it stands among the
    // translations of that message.
    messages.insert(messages.find("[de]177,"), "[Ch]177," + allRightsReserved + "\n");
    writeFile("TESK/languages/zh_CN/text/Tools.MSG", messages);
    writeFile("TESK/languages/zh_CN/text/Tools.ALERT", "47,0,Syntax error\n[ch]47,0," + syntaxError + "\n");
    writeFile("TESK/User/_config", "Yk.uiLang = zh_CHS\nYk.SessionJournal = today.jnl\n");
    setVariable("LC_ALL", "zh_CN.UTF-8");

    const Session session = runHost("tools-last");
    EXPECT_TRUE(session.hasEndedWell);
    EXPECT_THAT(session.output,
                AllOf(HasSubstr("Setting locale: "), HasSubstr("Alert: " + syntaxError + "\n"),
                      HasSubstr("\n" + allRightsReserved + "\n"), EndsWith("Unloaded\n")));
    // Windows takes the user's locale from the account, which a test cannot change.
    EXPECT_THAT(session.output, HasSubstr(kIsWindows ? "Code page: " : "Code page: 936\n"));
}

// The host raises the signal after its work and before it stops anything, so neither the exits nor
// the final "Unloaded" may be reached.
TEST(Session, AFatalSignalIsReportedAndEndsTheProcess)
{
    installTexts("TESK/text");
    const Session session = runHost("terminate");
    EXPECT_FALSE(session.hasEndedWell);
    EXPECT_THAT(session.output,
                AllOf(HasSubstr("\nThe program has received a fatal signal"), Not(HasSubstr("Unloaded"))));
}

} // namespace
