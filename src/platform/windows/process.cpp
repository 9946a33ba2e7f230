#include "platform/process.h"

#include "platform/windows/handle.h"
#include "platform/windows/wide_path.h"

#include <algorithm>
#include <cstdlib>
#include <process.h>

namespace tesk::platform {
namespace {

constexpr DWORD kBriefWait = 10;
constexpr UINT kHighestWinExecError = 31;

BOOL CALLBACK YkRunAppRaiseWnd(HWND window, LPARAM /*parameter*/)
{
    if (GetParent(window)) return TRUE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return FALSE;
}

int exitCodeOf(HANDLE process, Wait wait)
{
    if (WaitForSingleObject(process, wait == Wait::ForEnd ? INFINITE : kBriefWait) == WAIT_TIMEOUT) return 0;
    DWORD code = 0;
    return GetExitCodeProcess(process, &code) ? static_cast<int>(code) : 1;
}

enum class Window { Hidden, Shown, Raised };

int run(const char* application, char* commandLine, Window window, Wait wait)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = window == Window::Hidden ? SW_HIDE : SW_SHOW;

    PROCESS_INFORMATION started{};
    if (!CreateProcessA(application, commandLine, nullptr, nullptr, /*inherit handles*/ FALSE,
                        window == Window::Hidden ? CREATE_NEW_CONSOLE : 0, nullptr, nullptr, &startup,
                        &started))
        return lastSystemError();

    const OwnedHandle process = own(started.hProcess);
    const OwnedHandle thread = own(started.hThread);
    if (window == Window::Raised) {
        WaitForInputIdle(process.get(), INFINITE);
        EnumThreadWindows(started.dwThreadId, YkRunAppRaiseWnd, 0);
    }
    return exitCodeOf(process.get(), wait);
}

} // namespace

bool executablePath(std::span<char> out)
{
    wchar_t path[kPathCapacity];
    const DWORD length = GetModuleFileNameW(nullptr, path, kPathCapacity);
    if (length == 0) return false;
    if (length < kPathCapacity && fromWidePath(path, out)) return true;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
}

int lastSystemError()
{
    return static_cast<int>(GetLastError());
}

std::intptr_t spawnProgram(const char* path, const char* const* arguments)
{
    return _spawnvp(_P_NOWAITO, path, arguments);
}

bool launchProgram(const char* path, bool activate)
{
    const std::string quoted = '"' + std::string(path) + '"';
    return WinExec(quoted.c_str(), activate ? SW_SHOW : SW_SHOWNOACTIVATE) > kHighestWinExecError;
}

bool runCommand(const char* command, const char* outputFile)
{
    if (!outputFile) return std::system(command) == 0;

    // The quoted path travels in a variable. Quotes added to the line itself would change which of the
    // command's own the interpreter removes.
    std::string path = outputFile;
    std::erase(path, '"');
    const std::string line = std::string(command) + " > %TESK_OUTPUT_FILE%";
    if (_putenv(("TESK_OUTPUT_FILE=\"" + path + '"').c_str()) != 0) return false;
    const int exitCode = std::system(line.c_str());
    _putenv("TESK_OUTPUT_FILE=");
    return exitCode == 0;
}

std::string systemInterpreter()
{
    char folder[MAX_PATH + 1] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\CMD.EXE";
}

int runHidden(const char* interpreter, const char* command, Wait wait)
{
    std::string line = std::string(interpreter) + " /c " + command;
    return run(nullptr, line.data(), Window::Hidden, wait);
}

int runShown(const char* application, char* commandLine, Wait wait, bool raiseWindow)
{
    return run(application, commandLine, raiseWindow ? Window::Raised : Window::Shown, wait);
}

} // namespace tesk::platform
