#include "platform/process.h"

#include "platform/posix/native_path.h"
#include "platform/threads.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tesk::platform {
namespace {

constexpr unsigned kBriefWait = 10;
constexpr int kSignalledExitCode = 128; ///< plus the signal's number, as a shell reports it

/// Children that nobody waits for. Those that have ended are collected at the next start.
struct Abandoned {
    std::mutex mutex;
    std::vector<pid_t> children;
} abandoned;

void abandon(pid_t child)
{
    const std::lock_guard lock(abandoned.mutex);
    std::erase_if(abandoned.children, [](pid_t id) { return waitpid(id, nullptr, WNOHANG) != 0; });
    try {
        abandoned.children.push_back(child);
    } catch (const std::bad_alloc&) {
        // It has been started all the same, and merely stays in the process table.
    }
}

enum class Streams { Inherited, Discarded };

/// A `program` without a folder is looked for along PATH. @return -1, with `errno` set, on failure.
pid_t start(const char* program, const char* const* arguments, Streams streams)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams == Streams::Discarded)
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);

    const NativePath native(program);
    pid_t child = -1;
    const int error = posix_spawnp(&child, std::strpbrk(program, "\\/") ? native.c_str() : program, &actions,
                                   nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    errno = error;
    return error == 0 ? child : -1;
}

int run(const char* program, const char* const* arguments, Streams streams, Wait wait)
{
    const pid_t child = start(program, arguments, streams);
    if (child < 0) return lastSystemError();

    if (wait == Wait::Briefly) sleepFor(kBriefWait);
    int status = 0;
    const auto ended = TEMP_FAILURE_RETRY(waitpid(child, &status, wait == Wait::Briefly ? WNOHANG : 0));
    if (ended < 0) return 1;
    if (ended > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalledExitCode + WTERMSIG(status);
    abandon(child);
    return 0;
}

/// Blanks separate the words of a Windows command line, except between double quotes.
std::vector<std::string> wordsOf(std::string_view line)
{
    std::vector<std::string> words;
    bool isQuoted = false;
    bool isInWord = false;
    for (const char byte : line) {
        const bool separates = !isQuoted && (byte == ' ' || byte == '\t');
        if (!separates && !isInWord) words.emplace_back();
        isInWord = !separates;
        if (byte == '"')
            isQuoted = !isQuoted;
        else if (isInWord)
            words.back() += byte;
    }
    return words;
}

std::string quotedForShell(std::string_view text)
{
    std::string quoted = "'";
    for (const char byte : text) quoted += byte == '\'' ? std::string(R"('\'')") : std::string(1, byte);
    return quoted + "'";
}

} // namespace

int lastSystemError()
{
    return errno;
}

std::intptr_t spawnProgram(const char* path, const char* const* arguments)
{
    const pid_t child = start(path, arguments, Streams::Inherited);
    if (child >= 0) abandon(child);
    return child;
}

bool launchProgram(const char* path, bool /*activate*/)
{
    const char* const arguments[] = {path, nullptr};
    return spawnProgram(path, arguments) >= 0;
}

bool runCommand(const char* command, const char* outputFile)
{
    std::string line = command;
    if (outputFile) line += " > " + quotedForShell(NativePath(outputFile).c_str());
    return std::system(line.c_str()) == 0;
}

std::string systemInterpreter()
{
    return "/bin/sh";
}

int runHidden(const char* interpreter, const char* command, Wait wait)
{
    const char* const arguments[] = {interpreter, "-c", command, nullptr};
    return run(interpreter, arguments, Streams::Discarded, wait);
}

int runShown(const char* application, char* commandLine, Wait wait, bool /*raiseWindow*/)
{
    std::vector<std::string> words = wordsOf(commandLine ? commandLine : "");
    if (words.empty()) words.emplace_back(application ? application : "");

    std::vector<const char*> arguments;
    arguments.reserve(words.size() + 1);
    for (const std::string& word : words) arguments.push_back(word.c_str());
    arguments.push_back(nullptr);
    return run(application ? application : arguments[0], arguments.data(), Streams::Inherited, wait);
}

} // namespace tesk::platform
