#include "tesk/tools/memory.h"

#include "tools/result.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace tesk;

int (*YgProgressCb)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;

int YkMemCpy(void* buffer, int size, const void* source, std::size_t count)
{
    if (!buffer || !source || size < 1) return kFailure;
    if (count > static_cast<std::size_t>(size)) {
        YkMemZero(buffer, size);
        return kFailure;
    }
    std::memmove(buffer, source, count);
    return kOk;
}

int YkMemIsZero(const void* buffer, int size)
{
    const auto* bytes = static_cast<const char*>(buffer);
    return size < 1 || std::all_of(bytes, bytes + size, [](char byte) { return byte == 0; });
}

void YkMemZero(void* buffer, int size)
{
    if (buffer && size > 0) std::memset(buffer, 0, size);
}

double* YkMemSetDouble(double* values, double value, int count)
{
    std::fill_n(values, count, value);
    return values;
}

int* YkMemSetInt(int* values, int value, int count)
{
    std::fill_n(values, count, value);
    return values;
}

double YkRndDbl(double x)
{
    // From 2^52 on every double is whole, and adding a half would round the odd ones to their neighbour.
    if (std::fabs(x) >= 0x1p52) return x;
    return std::trunc(x < 0 ? x - 0.5 : x + 0.5) + 0.0; // the sum turns -0 into 0
}

int YkProgress(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return YgProgressCb ? YgProgressCb(a, b, c, d) : 0;
}
