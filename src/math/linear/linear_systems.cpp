#include "tesk/math/linear_systems.h"

#include "math/linear/band_elimination.h"
#include "math/linear/records.h"
#include "tesk/math/dense_solvers.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <array>
#include <cfloat>

using namespace tesk;
using namespace tesk::linear;

namespace {

constexpr int kLargestInverted = 4;

/// Next to entries of the order of 1, this is rounding noise that is not worth a row operation.
constexpr double kNegligibleInBand = 1e-15;

/// A backward stable solve leaves a residual b - A x of a few roundings for each term of a row, relative to
/// ||A|| ||x|| + ||b|| in the infinity norm: one for each product and sum when the residual is formed, and as
/// many again for the elimination, times the growth of the entries on the way. Positive definite matrices,
/// which the band elimination suits, keep that growth at 1; where it exceeds this, the elimination without
/// row exchanges has lost digits that pivoting keeps.
constexpr double kLargestStableGrowth = 100;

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

/// Whether each solution leaves a residual that a backward stable solve of the band system could leave.
bool isStableSolution(const YsBndMatrix& a, Vectors sides, const double* const* x)
{
    const Index n = a.n, hb = a.ncols - 1;
    const auto first = [=](Index i) { return std::max<Index>(0, i - hb); };
    const auto end = [=](Index i) { return std::min(n, i + hb + 1); };
    double norm = 0;
    for (Index i = 0; i < n; ++i)
        norm = std::max(norm,
                        sumOver(first(i), end(i), [&](Index j) { return std::abs(bandElement(a, i, j)); }));
    const double share = kLargestStableGrowth * static_cast<double>(2 * hb + 2) * DBL_EPSILON;

    for (std::size_t r = 0; r < sides.size(); ++r) {
        const double bound = share * (norm * largestMagnitude(x[r], n) + largestMagnitude(sides[r], n));
        for (Index i = 0; i < n; ++i) {
            const double product =
                sumOver(first(i), end(i), [&](Index j) { return bandElement(a, i, j) * x[r][j]; });
            if (!(std::abs(sides[r][i] - product) <= bound)) return false;
        }
    }
    return true;
}

/// Solves by the band elimination, which overwrites `band` and `rhs`, where its residual is that of a stable
/// solve; else by the pivoting LU of `full`, or of the band as it was when `full` is null.
int solveNarrowBand(int n, YsBndMatrix& band, int nrhs, double** rhs, double** x, const YsGenMatrix* full)
{
    OwnedBand given;
    OwnedMatrix sides;
    if (YkBndMatCopy(&band, &given) != kOk || !copyVectors(rhs, nrhs, n, sides)) return kFailure;
    if (SolvBandMatSys(n, band.ncols - 1, &band, nrhs, rhs, x) == kOk &&
        isStableSolution(given, vectorsOf(sides.rows, nrhs), x))
        return kOk;
    return full ? SolvFullMatSys(n, full, nrhs, sides.rows, x) : solveExpanded(n, given, nrhs, sides.rows, x);
}

int solveBandRecord(int n, YsBndMatrix& band, int nrhs, double** rhs, double** x)
{
    if (band.ncols < 1) return kFailure;
    return isNarrow(n, band.ncols - 1) ? solveNarrowBand(n, band, nrhs, rhs, x, nullptr)
                                       : solveExpanded(n, band, nrhs, rhs, x);
}

int solveFullRecord(int n, const YsGenMatrix& full, int nrhs, double** rhs, double** x)
{
    int hb = 0;
    if (GetSemiBndWidth(&full, n, &hb) != kOk) return kFailure;
    if (!isNarrow(n, hb)) return SolvFullMatSys(n, &full, nrhs, rhs, x);

    OwnedBand band;
    if (Full2SymBndMat(&full, n, hb, &band) != kOk) return kFailure;
    return solveNarrowBand(n, band, nrhs, rhs, x, &full);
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
