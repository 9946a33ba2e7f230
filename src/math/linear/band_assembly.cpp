/*
 * Forms the normal equations of a banded least-squares problem and converts band matrices between
 * two row layouts. A centred row has the diagonal in its middle; a pivoted row starts at its first
 * column inside the matrix and ends in spare zeros, which leave room for the fill of row
 * exchanges. YkMatBandGetLS builds the centred form first and repacks it in the same block if
 * asked.
 */
#include "tesk/math/band_solvers.h"

#include "math/linear/views.h"
#include "tesk/tools/text.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <cstring>

using namespace tesk;
using namespace tesk::linear;

namespace {

constexpr Index centredWidth(Index hb)
{
    return 2 * hb + 1;
}

constexpr Index pivotedWidth(Index hb)
{
    return 3 * hb + 1;
}

/// From the last row to the first, so that both may be the same array.
void repack(const double* centred, Index n, Index hb, double* pivoted)
{
    for (Index i = n - 1; i >= 0; --i) {
        // Row 0 with hb = 2 has two slots left of the matrix: three values are moved to the front
        // and four zeros complete the width of 7.
        const Index outside = std::max<Index>(0, hb - i);
        const Index count = centredWidth(hb) - outside;
        double* const row = pivoted + i * pivotedWidth(hb);
        std::memmove(row, centred + i * centredWidth(hb) + outside, count * sizeof(double));
        std::fill(row + count, row + pivotedWidth(hb), 0.0);
    }
}

struct Observations {
    int count;
    Flat<const double> windows;
    const int* offsets;
    Flat<const int> ranges;

    double coefficient(Index observation, Index variable) const
    {
        // A window holds only the consecutive coefficients from the observation's offset on, so
        // the variable must lie inside it.
        return windows(observation, variable - offsets[observation]);
    }

    /// The product of two variables' columns, over the observations that have both.
    double product(Index a, Index b) const
    {
        // Ranges include both ends. For 2 to 6 and 4 to 9 with 8 observations, the sum runs from 4
        // to 6.
        const Index first = std::max({ranges(a, 0), ranges(b, 0), 0});
        const Index last = std::min({ranges(a, 1), ranges(b, 1), count - 1});
        return sumOver(first, last + 1, [&](Index k) { return coefficient(k, a) * coefficient(k, b); });
    }
};

void formNormalEquations(const Observations& observations, Index n, Index hb, double* centred)
{
    const Flat<double> rows{centred, centredWidth(hb)};
    std::fill(rows[0], rows[n], 0.0);
    for (Index i = 0; i < n; ++i)
        for (Index distance = 0; distance <= hb && i + distance < n; ++distance)
            rows(i + distance, hb - distance) = rows(i, hb + distance) =
                observations.product(i, i + distance);
}

} // namespace

int YkMatBandGetPvt(double* band, int n, int hb, int copy, double** out)
{
    if (hb < 0 || (copy && !out)) return kFailure;

    if (!copy) {
        // In place, the array must already have room for n rows of the wider layout.
        repack(band, n, hb, band);
        return kOk;
    }
    // The caller's pointer is set only once there is a block for it.
    double* const pivoted = allocate<double>(n * pivotedWidth(hb)).release();
    if (!pivoted) {
        YkPrintf("Memory Error\n");
        return kFailure;
    }
    repack(band, n, hb, pivoted);
    *out = pivoted;
    return kOk;
}

int YkMatBandGetLS(int pivoted, int observations, int n, int hb, const double* values, const int* offsets,
                   const int* ranges, double** band)
{
    if (observations < 1 || n < 1 || hb < 0) return kFailure;

    // A band wider than the matrix is cut down, and the result is laid out for this reach, not for
    // hb: n = 3 and hb = 5 give 2. The windows keep their stride of hb + 1.
    const Index reach = std::min(hb, n - 1);
    const Index width = pivoted ? pivotedWidth(reach) : centredWidth(reach);
    if (!*band) *band = allocate<double>(n * width).release();
    if (!*band) return kFailure;

    formNormalEquations({observations, {values, Index{hb} + 1}, offsets, {ranges, 2}}, n, reach, *band);
    if (pivoted) repack(*band, n, reach, *band);
    return kOk;
}
