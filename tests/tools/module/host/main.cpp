// A host that loads the library, runs one session from the folder in which it lies, and unloads it.
// Once the library is gone, the leak checker also sees the blocks that only its globals knew of.
#include "tesk/math_api.h"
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

/// By its full path, so that the base library is found beside it.
HMODULE load()
{
    char path[MAX_PATH] = "";
    GetFullPathNameA(TESK_CORE_FILE, sizeof path, path, nullptr);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

const HMODULE library = load();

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
    require(CORE(YkMemTracerCreate)() == 0, "tracer"); // which reports while the library is unloaded
    require(CORE(YkMemInit)() == 0, "reserve");
    require(CORE(YkPathInit)() == 0, "paths");
    CORE(YkLangFromCmd)(argc, argv);
    require(CORE(YkAcmLoad)() == 0, "settings");
    CORE(YkPathLogLang)();
    CORE(YkLaDefaultRead)(0);
    require(CORE(YkToolsInit)(argc, argv) == 0, "Tools");
    require(CORE(YkInitHeapStMgr)() == 1, "storage manager");
    require(CORE(YkMathInit)(argc, argv) == 0, "Math");
    require(CORE(YkDmgrInit)(argc, argv) == 0, "data manager");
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
    CORE(f_close)(CORE(f_open)("model.r5", "w"));
}

void stop(bool stopsToolsLast)
{
    if (!stopsToolsLast) CORE(YkToolsExit)();
    CORE(YkMathExit)();
    CORE(YkDmgrExit)();
    if (stopsToolsLast) CORE(YkToolsExit)();
    CORE(YkExitHeapStMgr)();
    require(CORE(YkMemExit)() == 0, "releasing the reserve");
    require(unload(), "unloading");
}

} // namespace

int main(int argc, char** argv)
{
    require(library != nullptr, "loading");
    start(argc, argv);
    work();
    const std::string_view ending = argv[argc - 1];
    if (ending == "terminate") std::raise(SIGTERM);
    stop(ending == "tools-last");
    std::puts("Unloaded");
}
