#include "tesk/tools/mould.h"

#include "platform/module.h"
#include "tools/result.h"

using namespace tesk;

namespace {

struct MouldModule {
    int (*init)(std::intptr_t, std::intptr_t) = nullptr;
    decltype(&NqMoldExit) exit = nullptr;
} mould;

} // namespace

int NqMoldInit()
{
    platform::Module library("NqMold.dll");
    if (!library) return kOk;

    library.find("Kavrine1Init", mould.init);
    library.find("Kavrine1Exit", mould.exit);
    library.keepLoaded();
    return mould.init ? mould.init(0, 0) : kOk;
}

int NqMoldExit(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return mould.exit ? mould.exit(a, b, c, d) : kOk;
}
