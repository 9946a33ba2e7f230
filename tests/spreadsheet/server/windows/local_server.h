#pragma once

#include "spreadsheet/server/windows/private_class.h"
#include "support/scratch.h"

#include <utility>

namespace tesk::test {

/// While it lives, COM can start the application as a process, in the current folder and for this test alone.
class LocalServer {
public:
    /// The key is volatile, so that not even a crash leaves it for good.
    LocalServer()
    {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CLASSES_ROOT, (classKey() + L"\\LocalServer32").c_str(), 0, nullptr,
                        REG_OPTION_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
        const std::wstring command = commandLine();
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    ~LocalServer()
    {
        RegDeleteKeyW(HKEY_CLASSES_ROOT, (classKey() + L"\\LocalServer32").c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, classKey().c_str());
        stop();
        awaitExit();
        if (process_) CloseHandle(std::exchange(process_, nullptr));
    }

    /// Starts an instance as a user would. @return whether it came to offer itself.
    bool startAsUser()
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, commandLine().data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                            nullptr, &startup, &started))
            return false;
        CloseHandle(started.hThread);
        process_ = started.hProcess;

        constexpr DWORD kPollMilliseconds = 20;
        while (!std::filesystem::exists("ready"))
            if (WaitForSingleObject(process_, kPollMilliseconds) != WAIT_TIMEOUT) return false;
        return true;
    }

    void stop() { writeFile("stop", ""); }

    /// The instance's exit code; `STILL_ACTIVE` when it does not end, and -1 when none is held.
    DWORD awaitExit() const
    {
        constexpr DWORD kPatienceMilliseconds = 30'000;
        auto code = static_cast<DWORD>(-1);
        if (!process_) return code;
        WaitForSingleObject(process_, kPatienceMilliseconds);
        GetExitCodeProcess(process_, &code);
        return code;
    }

private:
    /// Takes hold of the instance that COM starts, while the library's reference still keeps it alive.
    static HRESULT createAndHold(const CLSID& id, IUnknown* outer, DWORD context, const IID& wanted,
                                 void** out)
    {
        const HRESULT status = CoCreateInstance(id, outer, context, wanted, out);
        if (SUCCEEDED(status))
            process_ =
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, std::stoul(readFile("process")));
        return status;
    }

    static std::wstring classId()
    {
        wchar_t text[40];
        StringFromGUID2(PrivateClass::id, text, std::size(text));
        return text;
    }

    static std::wstring classKey() { return L"CLSID\\" + classId(); }

    static std::wstring commandLine()
    {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const auto program = std::filesystem::path(self).replace_filename("application_process.exe");
        return L'"' + program.wstring() + L"\" " + classId() + L' ' + std::to_wstring(GetCurrentProcessId()) +
               L" \"" + std::filesystem::current_path().wstring() + L'"';
    }

    static inline HANDLE process_ = nullptr;
    PrivateClass class_;
    ImportPatch creation_{"CoCreateInstance", createAndHold};
};

} // namespace tesk::test
