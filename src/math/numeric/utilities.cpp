#include "tesk/math/numbers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>

double YkRand()
{
    constexpr int kLargest = 32767; // the least RAND_MAX that a runtime may have
    return static_cast<double>(std::rand() & kLargest) / kLargest;
}

void YkRandSeed(unsigned seed)
{
    std::srand(seed);
}

int UpdateIdx(int n, int direction, int index, int closed)
{
    constexpr int kNoIndex = -1;
    if (n == 1) return index;

    const std::int64_t count = closed ? n : std::int64_t{n} + 1;
    if (count == 0) return kNoIndex;
    switch (direction) {
    case 1: return static_cast<int>((std::int64_t{index} + 1) % count);
    case -1: return static_cast<int>((count - ((count - index) % count + 1) % count) % count);
    default: return kNoIndex;
    }
}

int AddInts(int count, const int* values)
{
    return count < 1 ? 0 : static_cast<int>(std::accumulate(values, values + count, std::int64_t{0}));
}

void slideDbl(int count, int offset, double* values)
{
    if (values && count > 0) std::memmove(values + offset, values, count * sizeof(double));
}

void YkGetBinomCoef(int n, double* row)
{
    if (n < 0) return;

    // Pascal's triangle, grown from the right end. Sums alone keep a row exact for as long as doubles can.
    std::fill_n(row, n, 0.0);
    row[n] = 1;
    for (int first = n - 1; first >= 0; --first)
        for (int k = first; k < n; ++k) row[k] += row[k + 1];
}
