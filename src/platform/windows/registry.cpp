#include "platform/registry.h"

#include <cstring>
#include <windows.h>

namespace tesk::platform {
namespace {

static_assert(kRegistryAccessDenied == ERROR_ACCESS_DENIED && kRegistryNoMoreItems == ERROR_NO_MORE_ITEMS);

HKEY asKey(YkHandle handle)
{
    return static_cast<HKEY>(handle);
}

REGSAM flagOf(RegistryView view)
{
    return view == RegistryView::Of64Bits ? KEY_WOW64_64KEY : 0;
}

RegistryResult open(YkHandle parent, const char* path, REGSAM access, YkHandle& opened)
{
    HKEY key = nullptr;
    const LSTATUS result = RegOpenKeyExA(asKey(parent), path, 0, access, &key);
    if (result == ERROR_SUCCESS) opened = key;
    return result;
}

RegistryValue::Type typeOf(DWORD type)
{
    if (type == REG_SZ) return RegistryValue::Type::Text;
    return type == REG_BINARY ? RegistryValue::Type::Binary : RegistryValue::Type::Other;
}

} // namespace

RegistryKey::RegistryKey(Hive hive)
    : handle_(hive == Hive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER)
{
}

RegistryKey::~RegistryKey()
{
    if (handle_ && handle_ != HKEY_LOCAL_MACHINE && handle_ != HKEY_CURRENT_USER) RegCloseKey(asKey(handle_));
}

RegistryResult RegistryKey::openToRead(const RegistryKey& parent, const char* path)
{
    return open(parent.handle_, path, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, handle_);
}

RegistryResult RegistryKey::openToWrite(const RegistryKey& parent, const char* path, RegistryView view)
{
    return open(parent.handle_, path, KEY_SET_VALUE | flagOf(view), handle_);
}

RegistryResult RegistryKey::create(const RegistryKey& parent, const char* path, RegistryView view)
{
    HKEY key = nullptr;
    const LSTATUS result = RegCreateKeyExA(asKey(parent.handle_), path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_ALL_ACCESS | flagOf(view), nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) handle_ = key;
    return result;
}

RegistryResult RegistryKey::subKeyName(unsigned index, std::span<char> name) const
{
    auto size = static_cast<DWORD>(name.size());
    return RegEnumKeyExA(asKey(handle_), index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
}

RegistryResult RegistryKey::read(const char* name, std::span<char> bytes, RegistryValue& value) const
{
    DWORD type = REG_NONE;
    auto size = static_cast<DWORD>(bytes.size());
    const LSTATUS result =
        RegQueryValueExA(asKey(handle_), name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
    if (result == ERROR_SUCCESS) value = {typeOf(type), size};
    return result;
}

RegistryResult RegistryKey::writeText(const char* name, const char* text)
{
    return RegSetValueExA(asKey(handle_), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
}

} // namespace tesk::platform
