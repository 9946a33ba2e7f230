// The test application as a real local server.
//
// usage: application_process CLASS_ID TEST_PROCESS_ID FOLDER [-Embedding]
//
// Started by COM, it serves one client; started otherwise, it offers itself as the running instance and
// then makes a file "ready". It works in FOLDER, where it writes its process id to "process" and its calls
// to "journal". It ends by itself after "Quit", when FOLDER gets a file "stop", or with the test.
#include "spreadsheet/server/application.h"

#include <filesystem>
#include <fstream>

using namespace tesk::test;

namespace {

constexpr int kOwnExitCode = 7;
constexpr DWORD kPollMilliseconds = 20;

class Factory final : public IClassFactory {
public:
    explicit Factory(Application& application) : application_(application) {}

    HRESULT QueryInterface(const IID& wanted, void** out) override
    {
        *out = wanted == IID_IUnknown || wanted == IID_IClassFactory ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT LockServer(BOOL) override { return S_OK; }

    HRESULT CreateInstance(IUnknown*, const IID& wanted, void** out) override
    {
        IDispatch* instance = application_.connect();
        const HRESULT status = instance->QueryInterface(wanted, out);
        instance->Release();
        return status;
    }

private:
    Application& application_;
};

void serve(const Application& application, HANDLE test)
{
    while (!(application.hasQuit && application.references() == 0) && !std::filesystem::exists("stop") &&
           MsgWaitForMultipleObjects(1, &test, FALSE, kPollMilliseconds, QS_ALLINPUT) != WAIT_OBJECT_0)
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 1;
    CLSID id{};
    CLSIDFromString(std::filesystem::path(argv[1]).c_str(), &id);
    const HANDLE test = OpenProcess(SYNCHRONIZE, FALSE, std::stoul(argv[2]));
    if (!test) return 1;
    std::filesystem::current_path(argv[3]);
    std::ofstream("process") << GetCurrentProcessId();

    CoInitialize(nullptr);
    Application application;
    application.window = HandleToLong(
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    application.intercept = [](const std::string& call) {
        std::ofstream("journal", std::ios::app | std::ios::binary) << call << '\n';
        return std::nullopt;
    };

    Factory factory(application);
    DWORD registration = 0;
    if (const bool isStartedByCom = argc > 4; isStartedByCom) {
        CoRegisterClassObject(id, &factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &registration);
        serve(application, test);
        CoRevokeClassObject(registration);
    } else {
        RegisterActiveObject(application.connect(), id, ACTIVEOBJECT_STRONG, &registration);
        std::ofstream("ready").close();
        serve(application, test);
        RevokeActiveObject(registration, nullptr);
    }
    CoUninitialize();
    return kOwnExitCode;
}
