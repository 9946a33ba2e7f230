#pragma once

#include "support/import_patch.h"
#include "tesk/com_types.h"

#include <string_view>

namespace tesk::test {

/// While it lives, the application's name stands for a class id that only this process knows. The name is
/// not put into the registry, which tests that run at the same time share.
class PrivateClass {
public:
    PrivateClass() { CoCreateGuid(&id); }

    static inline CLSID id;

private:
    static HRESULT find(const wchar_t* name, CLSID* out)
    {
        *out = id;
        return std::wstring_view(name) == L"Excel.Application" ? S_OK : CO_E_CLASSSTRING;
    }

    ImportPatch patch_{"CLSIDFromProgID", find};
};

} // namespace tesk::test
