#include "spreadsheet/server/installed_application.h"

#include "spreadsheet/server/windows/private_class.h"

namespace tesk::test {
namespace {

InstalledApplication* installed = nullptr;

HRESULT createInstance(const CLSID& id, IUnknown* outer, DWORD context, const IID& wanted, void** instance)
{
    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&apartment, &qualifier))) return CO_E_NOTINITIALIZED;
    if (id != PrivateClass::id || outer || context != CLSCTX_LOCAL_SERVER || wanted != IID_IDispatch)
        return E_INVALIDARG;
    return installed->start(reinterpret_cast<IDispatch**>(instance));
}

HRESULT getActiveObject(const CLSID& id, void* /*reserved*/, IUnknown** instance)
{
    return id == PrivateClass::id ? installed->findRunning(instance) : E_INVALIDARG;
}

} // namespace

struct InstalledApplication::Registration {
    PrivateClass privateClass;
    ImportPatch start{"CoCreateInstance", createInstance};
    ImportPatch findRunning{"GetActiveObject", getActiveObject};
};

InstalledApplication::InstalledApplication() : registration_(std::make_unique<Registration>())
{
    installed = this;
}

InstalledApplication::~InstalledApplication() = default;

} // namespace tesk::test
