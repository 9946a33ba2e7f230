/*
 * Solves dense linear systems, inverts matrices and takes determinants by means of two LU
 * factorisations: the scaled one works on a flat array, the plain one on row pointers. Either
 * overwrites the matrix with its factors and sets order[i] to the input row that became row i. A
 * right side must therefore be put into that order before the substitution, which works in place.
 */
#include "tesk/math/dense_solvers.h"

#include "math/linear/dense_lu.h"
#include "math/linear/records.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <cmath>

using namespace tesk;
using namespace tesk::linear;

namespace {

constexpr int kPivotReplaced = 2;
constexpr int kNoMemoryForDeterminant = 2;

/// `b` in the order of the factors' rows; null when memory runs out.
Block<double> reordered(const double* b, const int* order, int n)
{
    Block<double> y = allocate<double>(n);
    if (y) std::transform(order, order + n, y.get(), [=](int row) { return b[row]; });
    return y;
}

// Zeros at the top of y stay zero in the forward pass, so that it starts at the first other value.
// If all are zero, it has nothing to do.
void substituteScaled(const double* lu, int n, double* y)
{
    const double* const firstValue = std::find_if(y, y + n, [](double value) { return value != 0; });
    substitute(Flat<const double>{lu, n}, n, y, firstValue - y);
}

/// Sorts the permutation to find out.
bool isOddPermutation(int* order, int n)
{
    // Each swap puts one value in its final place, so their number gives the parity: {2, 0, 1}
    // becomes {1, 0, 2}, then {0, 1, 2}, which is even. The order of the rows is lost.
    bool isOdd = false;
    for (int i = 0; i < n; ++i)
        for (; order[i] != i; isOdd = !isOdd) std::swap(order[i], order[order[i]]);
    return isOdd;
}

// L has ones on its diagonal, which are not stored, so the diagonal of U gives the product. Each
// row exchange flips the sign.
double determinantOfFactors(const double* const* lu, int n, int* order)
{
    double product = 1;
    for (int i = 0; i < n; ++i) product *= lu[i][i];
    return isOddPermutation(order, n) ? -product : product;
}

} // namespace

int YkMatFullLuD(double* a, int n, int* order)
{
    const LuOutcome outcome = factoriseScaled(a, n, order);
    // With a replaced pivot the factors are complete, but belong to a slightly different matrix,
    // hence a code of its own.
    return outcome == LuOutcome::PivotReplaced ? kPivotReplaced : resultOf(outcome == LuOutcome::Factorised);
}

// The solution replaces b only at the end, so a failure leaves b as it was. A replaced pivot
// equals kTiny and passes the check.
int YkMatFullFBS(int n, const double* lu, const int* order, double* b)
{
    for (Index i = 0; i < n; ++i)
        if (std::abs(lu[i * n + i]) < kTiny) return kFailure;

    const Block<double> y = reordered(b, order, n);
    if (!y) return kFailure;
    substituteScaled(lu, n, y.get());
    std::copy_n(y.get(), n, b);
    return kOk;
}

// The right sides are the columns of b, stored row by row. A replaced pivot also ends the call,
// before x is written.
int YkMatSolv(int n, int /*method*/, const double* a, int nrhs, const double* b, double* x)
{
    const Index size = Index{n} * n;
    const Block<int> order = allocate<int>(n);
    const Block<double> lu = order ? allocate<double>(size + n) : nullptr;
    if (!lu) return kFailure;

    std::copy_n(a, size, lu.get());
    if (const int result = YkMatFullLuD(lu.get(), n, order.get()); result != kOk) return result;

    // The block has n values beyond the factors, which hold one right side at a time.
    double* const y = &lu[size];
    for (Index side = 0; side < nrhs; ++side) {
        for (Index i = 0; i < n; ++i) y[i] = b[Index{order[i]} * nrhs + side];
        substituteScaled(lu.get(), n, y);
        for (Index i = 0; i < n; ++i) x[i * nrhs + side] = y[i];
    }
    return kOk;
}

int YkMatFullPvtLuD(double** a, int n, int* order)
{
    return resultOf(factorisePlain(a, n, order) == LuOutcome::Factorised);
}

int YkMatFullPvtFBS(int n, const double* const* lu, const int* order, double* b)
{
    const Block<double> y = reordered(b, order, n);
    if (!y) return kFailure;
    substitute(lu, n, y.get());
    std::copy_n(y.get(), n, b);
    return kOk;
}

// Solves for one column of the inverse at a time, kept as a row of the scratch because the
// substitution needs adjacent values. The factors overwrite a, so its input is lost even if it
// proves singular.
int YkMatGetInv(double** a, int n)
{
    OwnedMatrix columns;
    if (n < 1 || YkGenMatAlloc(n, n, &columns) != kOk) return kFailure;
    const Block<int> order = allocate<int>(n);
    if (!order || YkMatFullPvtLuD(a, n, order.get()) != kOk) return kFailure;

    for (int j = 0; j < n; ++j) {
        // This is column j of the identity in the order of the factors' rows.
        for (int i = 0; i < n; ++i) columns.rows[j][i] = order[i] == j ? 1 : 0;
        substitute(a, n, columns.rows[j]);
    }
    copyTransposed(columns.rows, n, n, a);
    return kOk;
}

// Takes the first n - 1 rows without column `skip`: for n = 4 and skip = 1, columns 0, 2 and 3
// remain. The copy keeps a intact, and a singular rest gives 0 with kOk.
int YkMatGetDet(const double* const* a, int n, int skip, double* determinant)
{
    const int size = std::max(n, 1) - 1;
    const Block<int> order = allocate<int>(size);
    OwnedMatrix rest;
    if (!order || YkGenMatAlloc(size, size, &rest) != kOk) return kNoMemoryForDeterminant;

    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) rest.rows[i][j] = a[i][j < skip ? j : j + 1];

    const bool isFactorised = factorisePlain(rest.rows, size, order.get()) == LuOutcome::Factorised;
    *determinant = isFactorised ? determinantOfFactors(rest.rows, size, order.get()) : 0;
    return kOk;
}

// The minors of the first n - 1 rows, with alternating signs, form a vector orthogonal to those
// rows; the last row is not read. For n = 2 and a first row (3, 5), v is (5, -3), and 3 * 5 - 5 *
// 3 = 0. If those rows are dependent, v is zero.
int YkMatGetNullVec(const double* const* a, int n, double* v)
{
    for (int i = 0; i < n; ++i) {
        double determinant = 0;
        if (YkMatGetDet(a, n, i, &determinant) != kOk) return kFailure;
        v[i] = (n - i) % 2 == 0 ? determinant : -determinant;
    }
    return kOk;
}
