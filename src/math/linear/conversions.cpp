/*
 * Measures how far the entries of a matrix reach from its diagonal, and converts between full and
 * symmetric band storage. Row i of a band starts at the diagonal entry and goes right, so that the
 * upper triangle stands for both. The conversions check sizes before they read an entry.
 */
#include "tesk/math/matrices.h"

#include "math/linear/records.h"
#include "tools/result.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace tesk;
using namespace tesk::linear;

namespace {

/// A NaN differs from everything, so that no solver drops it with the lower triangle.
bool isSymmetric(const YsGenMatrix& matrix)
{
    // Equality is tested first for the sake of infinities: the difference of two equal ones is a
    // NaN, which would fail the second test.
    const auto areAlike = [](double a, double b) { return a == b || std::abs(a - b) <= kTiny; };
    for (int i = 0; i < matrix.nrows; ++i)
        for (int j = 0; j < i; ++j)
            if (!areAlike(matrix.rows[i][j], matrix.rows[j][i])) return false;
    return true;
}

} // namespace

int linear::halfBandwidthOf(const YsGenMatrix& matrix, double negligible)
{
    int width = 0;
    for (int i = 0; i < matrix.nrows; ++i) {
        const double* const row = matrix.rows[i];
        int first = 0;
        int last = matrix.ncols - 1;
        while (first < last && std::abs(row[first]) < negligible) ++first;
        while (last > first && std::abs(row[last]) < negligible) --last;
        width = std::max({width, i - first, last - i});
    }
    return width;
}

int GetSemiBndWidth(const YsGenMatrix* a, int n, int* hb)
{
    if (!hb || !hasSize(a, n, n)) return kFailure;

    // The sign carries the symmetry: a tridiagonal matrix gives 1 if symmetric, else -1.
    const int width = halfBandwidthOf(*a, kTiny);
    *hb = isSymmetric(*a) ? width : -width;
    return kOk;
}

int SymBnd2FullMat(const YsBndMatrix* band, int n, int hb, YsGenMatrix* full)
{
    if (!hasSize(band, n, hb) || YkGenMatAlloc(n, n, full) != kOk) return kFailure;

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            full->rows[i][j] = std::abs(i - j) <= hb ? bandElement(*band, i, j) : 0;
        }
    }
    return kOk;
}

int Full2SymBndMat(const YsGenMatrix* full, int n, int hb, YsBndMatrix* band)
{
    // The band has hb + 1 columns, which would overflow for INT_MAX.
    if (!hasSize(full, n, n) || hb < 0 || hb == INT_MAX) return kFailure;
    if (YkBndMatAlloc(n, hb + 1, band) != kOk) {
        YkBndMatFree(band);
        return kFailure;
    }
    // The last rows are cut short at the matrix edge: with n = 4 and hb = 2, row 1 copies three
    // entries and row 3 only one.
    for (int i = 0; i < n; ++i) std::copy_n(&full->rows[i][i], std::min(hb + 1, n - i), band->rows[i]);
    return kOk;
}
