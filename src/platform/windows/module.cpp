#include "platform/module.h"

#include <windows.h>

namespace tesk::platform {

Module::Module(const char* name) : handle_(LoadLibraryA(name)) {}

Module::~Module()
{
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

Module::AnyFunction Module::address(const char* name) const
{
    return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

} // namespace tesk::platform
