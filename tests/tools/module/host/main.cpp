// A host that loads the library, runs one session in the language of its command line, and unloads it.
// Once the library is gone, the leak checker also sees the blocks that only its globals knew of.
#include "tesk/tools_api.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#if defined(_WIN32)

const HMODULE library = LoadLibraryExA(TESK_CORE_FILE, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);

void* find(const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}

bool unload()
{
    return FreeLibrary(library) && !GetModuleHandleA("Tesk_Core.dll");
}

#else

void* const library = dlopen(TESK_CORE_FILE, RTLD_NOW);

void* find(const char* name)
{
    return dlsym(library, name);
}

bool unload()
{
    return dlclose(library) == 0 && !dlopen(TESK_CORE_FILE, RTLD_NOW | RTLD_NOLOAD);
}

#endif

#define CORE(name) (*reinterpret_cast<decltype(&name)>(find(#name)))

void require(bool holds, const char* step)
{
    if (holds) return;
    std::printf("Failed: %s\n", step);
    std::exit(EXIT_FAILURE);
}

void start(int argc, char** argv)
{
    require(CORE(YkMemInit)() == 0, "reserve");
    CORE(YkLangFromCmd)(argc, argv);
    require(CORE(YkAcmLoad)() == 0, "settings");
    require(CORE(YkToolsInit)(argc, argv) == 0, "Tools");
}

void work()
{
    char alert[256];
    std::printf("Code page: %u\n", CORE(YkLangGetCodePage)());
    std::printf("Escape count: %d\n", CORE(YgEscapeCnt));
    std::printf("Alert: %s\n", CORE(YkErr)(CORE(YkToolsErrID)(), 47, alert, sizeof alert));
    CORE(YkMessage)(CORE(YgCompanyCopyRight));

    // Something for each of the exits to release.
    CORE(YkErrStr)(23, "model.r5");
    CORE(YkPathSet)("models");
    CORE(YkJnlPrint)("worked");
    CORE(YkSymLogInt)("a number with a rather long name", 1);
    CORE(YkSymLogTestFcn)("a self-test with a rather long name", nullptr);
    CORE(f_close)(CORE(f_open)("_config", "r"));
}

void stop()
{
    require(CORE(YkToolsExit)() == 0, "stopping Tools");
    require(CORE(YkMemExit)() == 0, "releasing the reserve");
    require(unload(), "unloading");
}

} // namespace

int main(int argc, char** argv)
{
    require(library != nullptr, "loading");
    start(argc, argv);
    work();
    if (std::string_view(argv[argc - 1]) == "terminate") std::raise(SIGTERM);
    stop();
    std::puts("Unloaded");
}
