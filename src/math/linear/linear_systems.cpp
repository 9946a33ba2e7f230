#include "tesk/math/linear_systems.h"

#include "math/linear/band_elimination.h"
#include "math/linear/records.h"
#include "tesk/math/dense_solvers.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <array>

using namespace tesk;
using namespace tesk::linear;

namespace {

constexpr int kLargestInverted = 4;

/// Next to entries of the order of 1, this is rounding noise that is not worth a row operation.
constexpr double kNegligibleInBand = 1e-15;

bool hasVectors(int nrhs, const double* const* rhs, const double* const* x)
{
    return nrhs >= 1 && rhs && x;
}

bool isNarrow(int n, Index hb)
{
    return n > kLargestInverted && hb >= 0 && 3 * hb + 1 < n;
}

bool solveByInverse(const YsGenMatrix& a, int nrhs, const double* const* rhs, double** x)
{
    const int n = a.nrows;
    OwnedMatrix inverse;
    if (YkGenMatCopy(&a, &inverse) != kOk || YkMatGetInv(inverse.rows, n) != kOk) return false;

    for (int r = 0; r < nrhs; ++r) {
        std::array<double, kLargestInverted> solution{};
        for (int i = 0; i < n; ++i) solution[i] = dot(inverse.rows[i], rhs[r], n);
        std::copy_n(solution.begin(), n, x[r]);
    }
    return true;
}

bool solveByFactors(const YsGenMatrix& a, int nrhs, const double* const* rhs, double** x)
{
    const int n = a.nrows;
    const Block<int> order = allocate<int>(n);
    const Block<double> lu = order ? allocate<double>(Index{n} * n) : nullptr;
    if (!lu) return false;

    for (Index i = 0; i < n; ++i) std::copy_n(a.rows[i], n, &lu[i * n]);
    if (YkMatFullLuD(lu.get(), n, order.get()) != kOk) return false;

    for (int r = 0; r < nrhs; ++r) {
        if (x[r] != rhs[r]) std::copy_n(rhs[r], n, x[r]);
        if (YkMatFullFBS(n, lu.get(), order.get(), x[r]) != kOk) return false;
    }
    return true;
}

int solveExpanded(int n, const YsBndMatrix& band, int nrhs, double** rhs, double** x)
{
    OwnedMatrix full;
    if (SymBnd2FullMat(&band, n, band.ncols - 1, &full) != kOk) return kFailure;
    return SolvFullMatSys(n, &full, nrhs, rhs, x);
}

int solveBandRecord(int n, YsBndMatrix& band, int nrhs, double** rhs, double** x)
{
    if (band.ncols < 1) return kFailure;
    const int hb = band.ncols - 1;
    return isNarrow(n, hb) ? SolvBandMatSys(n, hb, &band, nrhs, rhs, x)
                           : solveExpanded(n, band, nrhs, rhs, x);
}

int solveFullRecord(int n, const YsGenMatrix& full, int nrhs, double** rhs, double** x)
{
    int hb = 0;
    if (GetSemiBndWidth(&full, n, &hb) != kOk) return kFailure;
    if (!isNarrow(n, hb)) return SolvFullMatSys(n, &full, nrhs, rhs, x);

    OwnedBand band;
    if (Full2SymBndMat(&full, n, hb, &band) != kOk) return kFailure;
    return SolvBandMatSys(n, hb, &band, nrhs, rhs, x);
}

} // namespace

int SolvLinSystem(int kind, int n, void* matrix, int nrhs, double** rhs, double** x)
{
    if (!matrix || !hasVectors(nrhs, rhs, x)) return kFailure;
    switch (kind) {
    case kFullMatrix: return solveFullRecord(n, *static_cast<YsGenMatrix*>(matrix), nrhs, rhs, x);
    case kSymmetricBand: return solveBandRecord(n, *static_cast<YsBndMatrix*>(matrix), nrhs, rhs, x);
    default: return kFailure;
    }
}

int SolvFullMatSys(int n, const YsGenMatrix* a, int nrhs, const double* const* rhs, double** x)
{
    if (!hasSize(a, n, n) || !hasVectors(nrhs, rhs, x)) return kFailure;

    const auto solve = n <= kLargestInverted ? solveByInverse : solveByFactors;
    return resultOf(solve(*a, nrhs, rhs, x) && areFinite(vectorsOf(x, nrhs), n));
}

int SolvBandMatSys(int n, int hb, YsBndMatrix* a, int nrhs, double** rhs, double** x)
{
    if (!hasSize(a, n, hb) || !hasVectors(nrhs, rhs, x)) return kFailure;
    if (n <= kLargestInverted) return solveExpanded(n, *a, nrhs, rhs, x);

    const UpperBand band(*a);
    const Vectors sides = vectorsOf(rhs, nrhs);
    return resultOf(eliminateSymmetric(band, kNegligibleInBand, {sides}) && substituteBack(band, sides, x));
}
