#include "platform/automation.h"

namespace tesk::platform {

HRESULT enterApartment()
{
    const HRESULT outcome = CoInitialize(nullptr);
    return outcome == RPC_E_CHANGED_MODE ? CoInitializeEx(nullptr, COINIT_MULTITHREADED) : outcome;
}

void leaveApartment()
{
    CoUninitialize();
}

HRESULT findClass(const OLECHAR* name, CLSID& id)
{
    return CLSIDFromProgID(name, &id);
}

HRESULT startInstance(const CLSID& id, IDispatch*& instance)
{
    return CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                            reinterpret_cast<void**>(&instance));
}

HRESULT findRunningInstance(const CLSID& id, IUnknown*& instance)
{
    return GetActiveObject(id, nullptr, &instance);
}

std::uint32_t processOfWindow(std::int32_t window)
{
    DWORD id = 0;
    return GetWindowThreadProcessId(static_cast<HWND>(LongToHandle(window)), &id) != 0 ? id : 0;
}

HeldProcess::HeldProcess(std::uint32_t id)
{
    if (id != 0) handle_.reset(OpenProcess(PROCESS_TERMINATE, FALSE, id));
}

void HeldProcess::LetGo::operator()(YkHandle process) const
{
    CloseHandle(process);
}

void HeldProcess::terminate() const
{
    TerminateProcess(handle_.get(), 0);
}

} // namespace tesk::platform
