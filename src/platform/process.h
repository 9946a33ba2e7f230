// This process, the others, and starting programs. Paths are those of file_system.h.
// The functions that take a command or list processes may throw `std::bad_alloc`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesk::platform {

/// Stores the full path of the running program. @return false when it cannot be read or does not fit.
bool executablePath(std::span<char> out);

/// The system's number for the calling thread's last failure.
int lastSystemError();

struct RunningProgram {
    unsigned id;
    std::string name;
};

enum class Naming { FileName, FullPath };

enum class ProcessListing { Listed, Failed, NoKernelLibrary, NoStatusLibrary, NoStatusFunctions };

/// Appends the processes whose program this user may know.
ProcessListing listProcesses(Naming naming, std::vector<RunningProgram>& programs);

/// Starts a program and leaves it to itself. `arguments` begins with its name and ends with null.
/// @return the runtime's answer: -1, with the reason in `errno`, when it cannot be started.
std::intptr_t spawnProgram(const char* path, const char* const* arguments);

/// Starts a program without arguments and leaves it to itself. `path` holds no double quote.
bool launchProgram(const char* path, bool activate);

/// Runs `command` with `system`, its standard output going to `outputFile` unless that is null.
/// @return whether its exit code is 0.
bool runCommand(const char* command, const char* outputFile);

/// The command interpreter to use when the environment names none.
std::string systemInterpreter();

/// How long to wait for a program: until it ends, or 10 ms.
enum class Wait { ForEnd, Briefly };

/// Both return the exit code: 0 while the program still runs, 1 when the code cannot be read. When it cannot
/// be started, they return the system's error number. `application` or `commandLine` may be null.
int runHidden(const char* interpreter, const char* command, Wait wait);
int runShown(const char* application, char* commandLine, Wait wait, bool raiseWindow);

} // namespace tesk::platform
