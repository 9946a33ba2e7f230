// Servers here are objects of the host's, so there are no apartments, windows or processes to deal with.
#include "platform/automation.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace tesk::platform {
namespace {

struct RegisteredClass {
    std::u16string name;
    YkComClass* server = nullptr;
};

/// A class's id is its position, so an entry stays when its server is withdrawn.
struct ClassTable {
    std::mutex mutex;
    std::vector<RegisteredClass> classes;

    std::size_t positionOf(const OLECHAR* name) const
    {
        const auto isCalled = [name](const RegisteredClass& entry) { return entry.name == name; };
        return std::find_if(classes.begin(), classes.end(), isCalled) - classes.begin();
    }

    YkComClass* serverAt(std::size_t position) const
    {
        return position < classes.size() ? classes[position].server : nullptr;
    }
} table;

YkComClass* serverOf(const CLSID& id)
{
    const std::lock_guard lock(table.mutex);
    return table.serverAt(id.Data1);
}

/// A text's length stands before its first unit.
UINT* lengthOf(BSTR text)
{
    return reinterpret_cast<UINT*>(text) - 1;
}

} // namespace

HRESULT enterApartment()
{
    return S_OK;
}

void leaveApartment() {}

HRESULT findClass(const OLECHAR* name, CLSID& id)
{
    const std::lock_guard lock(table.mutex);
    id = {};
    id.Data1 = static_cast<std::uint32_t>(table.positionOf(name));
    return table.serverAt(id.Data1) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT startInstance(const CLSID& id, IDispatch*& instance)
{
    YkComClass* server = serverOf(id);
    return server ? server->start(&instance) : REGDB_E_CLASSNOTREG;
}

HRESULT findRunningInstance(const CLSID& id, IUnknown*& instance)
{
    YkComClass* server = serverOf(id);
    return server ? server->findRunning(&instance) : MK_E_UNAVAILABLE;
}

std::uint32_t processOfWindow(std::int32_t /*window*/)
{
    return 0;
}

HeldProcess::HeldProcess(std::uint32_t /*id*/) {}

void HeldProcess::LetGo::operator()(YkHandle /*process*/) const {}

void HeldProcess::terminate() const {}

} // namespace tesk::platform

using namespace tesk::platform;

BSTR SysAllocStringLen(const OLECHAR* units, UINT length)
{
    auto* block =
        static_cast<UINT*>(std::calloc(1, sizeof(UINT) + (length + std::size_t{1}) * sizeof(OLECHAR)));
    if (!block) return nullptr;

    auto* text = reinterpret_cast<BSTR>(block + 1);
    *lengthOf(text) = length;
    if (units) std::copy_n(units, length, text);
    return text;
}

UINT SysStringLen(BSTR text)
{
    return text ? *lengthOf(text) : 0;
}

void SysFreeString(BSTR text)
{
    if (text) std::free(lengthOf(text));
}

void VariantInit(VARIANT* variant)
{
    variant->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* variant)
{
    if (variant->vt == VT_BSTR) SysFreeString(variant->bstrVal);
    if (variant->vt == VT_DISPATCH && variant->pdispVal) variant->pdispVal->Release();
    if (variant->vt == VT_UNKNOWN && variant->punkVal) variant->punkVal->Release();
    VariantInit(variant);
    return S_OK;
}

HRESULT YkComRegisterClass(const OLECHAR* name, YkComClass* server)
try {
    if (!name) return E_INVALIDARG;

    const std::lock_guard lock(table.mutex);
    const std::size_t position = table.positionOf(name);
    if (position == table.classes.size()) table.classes.push_back({name});
    table.classes[position].server = server;
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}
