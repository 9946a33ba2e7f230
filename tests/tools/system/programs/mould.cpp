// A mould module whose results show the arguments that reached it.
#include "tesk/export.h"

#include <cstdint>

extern "C" TESK_DLL_EXPORT int Kavrine1Init(std::intptr_t a, std::intptr_t b)
{
    return a == 0 && b == 0 ? 42 : -1;
}

extern "C" TESK_DLL_EXPORT int Kavrine1Exit(std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                            std::intptr_t d)
{
    return static_cast<int>(1000 * a + 100 * b + 10 * c + d);
}
