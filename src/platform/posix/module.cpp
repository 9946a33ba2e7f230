#include "platform/module.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace tesk::platform {
namespace {

void* load(const char* name)
{
    char path[PATH_MAX + NAME_MAX] = "";
    const bool knowsFolder = readlink("/proc/self/exe", path, PATH_MAX) > 0;
    char* const file = knowsFolder ? std::strrchr(path, '/') + 1 : path;
    std::snprintf(file, NAME_MAX, "lib%.*s.so", static_cast<int>(std::strcspn(name, ".")), name);

    void* const beside = dlopen(path, RTLD_NOW);
    return beside ? beside : dlopen(file, RTLD_NOW);
}

} // namespace

Module::Module(const char* name) : handle_(load(name)) {}

Module::~Module()
{
    if (handle_) dlclose(handle_);
}

Module::AnyFunction Module::address(const char* name) const
{
    return reinterpret_cast<AnyFunction>(dlsym(handle_, name));
}

} // namespace tesk::platform
