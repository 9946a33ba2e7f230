/*
 * Exercises the linear algebra with random systems, one function for each entry of the table at
 * the end. A function draws the inputs of one round, calls the library and records the return
 * codes together with what the calls wrote. Where a factorisation and a solve are paired, the
 * solve reads the factors that the first call left in place. The order of the draws is part of a
 * digest, so moving a draw changes it even when the library has not changed.
 */
#include "digests.h"

#include "tesk/coo_matrix.h"

namespace tesk::test {
namespace {

using Ints = std::vector<int>;

/// Several panels of the factorisations, with every remainder of the vector width.
constexpr int kLargestDense = 40;

void product(Trial& t)
{
    // Declarators in one declaration are evaluated from left to right, so several draws may share
    // a line here, as they may not among the arguments of a call.
    const int rows = t.whole(1, 9), columns = t.whole(1, 45), depth = t.whole(1, 150);
    const int transposeA = t.whole(0, 1), transposeB = t.whole(0, 1);
    // A transposed operand is stored with its sides swapped, so that the product is rows by
    // columns in each case. With rows 2, depth 3 and transposeA set, a is 3 by 2.
    const Matrix a = transposeA ? t.matrix(depth, rows) : t.matrix(rows, depth);
    const Matrix b = transposeB ? t.matrix(columns, depth) : t.matrix(depth, columns);
    Matrix c(rows, columns);
    YkMatMult(a.flat(), a.width, a.height, a.width, transposeA, b.flat(), b.width, b.height, b.width,
              transposeB, c.flat(), columns);
    t.record(c);
}

void scaledLu(Trial& t)
{
    const int n = t.whole(1, kLargestDense);
    Matrix a = t.matrix(n, n), b = t.matrix(n, 1);
    Ints order(n);
    // The solve needs a and order as the factorisation leaves them. Two statements fix that
    // sequence; as arguments of one record the two calls could run in either order.
    t.record(YkMatFullLuD(a.flat(), n, order.data()), a, order);
    t.record(YkMatFullFBS(n, a.flat(), order.data(), b.flat()), b);
}

void plainLu(Trial& t)
{
    const int n = t.whole(1, kLargestDense);
    Matrix a = t.matrix(n, n), b = t.matrix(n, 1);
    Ints order(n);
    // The same pair of steps as in scaledLu, but the matrix goes in as row pointers instead of one
    // flat block.
    t.record(YkMatFullPvtLuD(a.rows(), n, order.data()), a, order);
    t.record(YkMatFullPvtFBS(n, a.rows(), order.data(), b.flat()), b);
}

void denseSolve(Trial& t)
{
    const int n = t.whole(1, 20);
    Matrix a = t.matrix(n, n), b = t.matrix(n, 3), x(n, 3);
    t.record(YkMatSolv(n, -1, a.flat(), 3, b.flat(), x.flat()), x);
}

void inverse(Trial& t)
{
    const int n = t.whole(1, 20);
    Matrix a = t.matrix(n, n);
    t.record(YkMatGetInv(a.rows(), n), a);
}

void determinants(Trial& t)
{
    // With n - 1 rows and n columns, leaving out the column skip makes the matrix square, so that
    // it has a determinant. As there are fewer equations than unknowns, some vector other than
    // zero is mapped to zero, which the second call looks for.
    const int n = t.whole(2, 16), skip = t.whole(0, n - 1);
    Matrix a = t.matrix(n - 1, n), v(n, 1);
    double determinant = 0;
    t.record(YkMatGetDet(a.rows(), n, skip, &determinant), determinant);
    t.record(YkMatGetNullVec(a.rows(), n, v.flat()), v);
}

void twoEquations(Trial& t)
{
    // Entries 0 and 2 may be as small as 1e-15 or as large as 1e6 beside entries of ordinary size,
    // so badly scaled systems come up too.
    const double a[] = {t.scaledValue(), t.value(), t.scaledValue(), t.value()}, b[] = {t.value(), t.value()};
    double x[2] = {};
    t.record(YkMatSolv2D(a, b, 1e-12, x), x);
}

void threeEquations(Trial& t)
{
    // Each row carries four numbers for three unknowns: the coefficients and the constant term.
    Matrix a = t.matrix(3, 4), x(3, 1);
    t.record(YkMatSolv3D(&a(0, 0), &a(1, 0), &a(2, 0), x.flat()), x);
}

void bandLu(Trial& t)
{
    // hb is the number of diagonals on either side of the main one, so it must stay below n; a row
    // then stores 2 * hb + 1 entries, or 5 for hb = 2.
    const int n = t.whole(1, 20), hb = t.whole(0, std::min(n - 1, 5));
    Matrix a = t.matrix(n, 2 * hb + 1), b = t.matrix(n, 1), x(n, 1);
    t.record(YkMatLuD(a.flat(), n, hb), a);
    t.record(YkMatBandFBS(a.flat(), n, hb, b.flat(), x.flat()), b, x);
}

void pivotedBandLu(Trial& t)
{
    const int n = t.whole(1, 20), hb = t.whole(0, std::min(n - 1, 5));
    // Row exchanges can push entries up to hb places further out, so each row has hb spare places:
    // 7 instead of 5 for hb = 2.
    Matrix a = t.matrix(n, 3 * hb + 1), b = t.matrix(n, 1);
    Ints pivots(n);
    YkMatBandGetPvt(a.flat(), n, hb, 0, nullptr);
    const int result = YkMatBandPvtLuD(a.flat(), pivots.data(), n, hb, hb);
    // After a failed factorisation there are no factors to solve with; b is then recorded as it
    // was drawn.
    if (result == 0) YkMatBandPvtFBS(a.flat(), pivots.data(), b.flat(), n, hb, hb);
    t.record(result, a, pivots, b);
}

void normalEquations(Trial& t)
{
    constexpr int kRepeats = 3;
    // Each observation involves hb + 1 neighbouring unknowns, and three observations share each
    // window. With hb = 1 and windows = 2 there are 3 unknowns and 6 observations; offsets are 0,
    // 0, 0, 1, 1, 1, and ranges holds the first and last observation of each unknown: 0 to 2, 0 to
    // 5 and 3 to 5.
    const int hb = t.whole(0, 4), windows = t.whole(1, 12), pivoted = t.whole(0, 1);
    const int n = windows + hb, observations = kRepeats * windows;
    const Matrix values = t.matrix(observations, hb + 1);
    Ints offsets, ranges;
    for (int k = 0; k < observations; ++k) offsets.push_back(k / kRepeats);
    for (int j = 0; j < n; ++j)
        ranges.insert(ranges.end(),
                      {kRepeats * std::max(0, j - hb), kRepeats * std::min(j + 1, windows) - 1});

    Matrix band(n, 3 * hb + 1);
    double* block = band.flat();
    t.record(
        YkMatBandGetLS(pivoted, observations, n, hb, values.flat(), offsets.data(), ranges.data(), &block),
        band);
}

void tridiagonal(Trial& t)
{
    const int n = t.whole(1, 20), nrhs = t.whole(1, 5);
    Matrix abc = t.matrix(n, 3), b = t.matrix(n, nrhs), x(n, nrhs);
    t.record(YkMatSolvTriDag(n, abc.flat(), nrhs, b.flat(), x.flat()), x);
}

void singularValues(Trial& t)
{
    const int n = t.whole(1, 12), m = n + t.whole(0, 4), rank = t.whole(1, 2 * n);
    const Matrix left = t.matrix(m, rank), b = t.matrix(m, 1);
    // The product has at most the given rank, so a rank below n gives a singular matrix: with n =
    // 4 and rank 2, two singular values are zero but for rounding. The left factor is drawn
    // beforehand, since the operands of a product have no fixed order of evaluation.
    Matrix a = 1000 * left * t.matrix(rank, n), w(n, 1), v(n, n), x(n, 1);
    t.record(YkMatSvd(a.rows(), m, n, w.flat(), v.rows()), a, w, v);
    t.record(YkMatSvdFBS(a.rows(), w.flat(), v.rows(), m, n, b.flat(), x.flat()), x);
}

/// A band matrix, symmetric or not, in either kind of record. Without constraints this is `SolvLinSystem`.
void solveOnRecord(Trial& t, int n, int constraints)
{
    const int hb = t.whole(0, n / 2), kind = t.whole(0, 1), isSymmetric = t.whole(0, 1);
    // Drawn in full whatever hb and isSymmetric are, so the number of draws depends on n alone.
    const Matrix any = t.matrix(n, n);
    Matrix full = Matrix::from(n, n, [&](int i, int j) {
        // In the symmetric case an entry below the diagonal is read from its mirror place above.
        // The 1.5 keeps diagonal entries between 0.5 and 2.5, away from zero.
        return std::abs(i - j) > hb ? 0 : isSymmetric && i > j ? any(j, i) : any(i, j) + (i == j ? 1.5 : 0);
    });
    Band band(full, hb);
    // Two right-hand sides are solved at once, each a row of b with its own row of constraint
    // values in e.
    Matrix b = t.matrix(2, n), k = t.matrix(constraints, n), e = t.matrix(2, constraints), x(2, n);
    // The pointer has lost its type, so kind alone says what it points to: 1 for the band record,
    // 0 for the full one. The two must agree.
    void* const record = kind == 1 ? static_cast<void*>(&band) : full.record();
    t.record(SolvQfemLcnts(n, kind, record, 0, b.rows(), constraints, k.record(), 2, e.rows(), x.rows()), x,
             b, k, e, full);
}

void linearSystem(Trial& t)
{
    solveOnRecord(t, t.whole(1, 20), 0);
}

void constrainedSystem(Trial& t)
{
    // At most half as many constraints as unknowns, so that the system keeps some freedom; n
    // starts at 2 to allow at least one.
    const int n = t.whole(2, 20);
    solveOnRecord(t, n, t.whole(1, n / 2));
}

void sparseSums(Trial& t)
{
    YK::CooMatrix matrix;
    // Two hundred insertions fall on 36 places, so at least 164 repeat an earlier one. As the
    // values differ so widely in size, a sum of them shows in its bits the order in which it was
    // made.
    for (int i = 0; i < 200; ++i) {
        const int row = t.whole(0, 5), column = t.whole(0, 5);
        matrix.Insert(row, column, t.scaledValue());
    }
    matrix.Mirror();
    for (const YK::CooMatrixElement& element : matrix) t.record(element.row, element.column, element.value);
}

// The name serves the failure message alone. Entries may be reordered freely, but a digest belongs
// to the draws of its function as much as to the library.
constexpr Routine kRoutines[] = {
    {"YkMatMult", 0x4b6f75a80e15196b, product},
    {"YkMatFullLuD, YkMatFullFBS", 0xeff9283b92833575, scaledLu},
    {"YkMatFullPvtLuD, YkMatFullPvtFBS", 0x930842255725f245, plainLu},
    {"YkMatSolv", 0x8718a4558123d414, denseSolve},
    {"YkMatGetInv", 0x284a5f4acfa468c8, inverse},
    {"YkMatGetDet, YkMatGetNullVec", 0x8f480168091b93e8, determinants},
    {"YkMatSolv2D", 0x7d99fc426933397c, twoEquations},
    {"YkMatSolv3D", 0xd68db830929ebb7c, threeEquations},
    {"YkMatLuD, YkMatBandFBS", 0xac0d7b57d83c554c, bandLu},
    {"YkMatBandPvtLuD, YkMatBandPvtFBS", 0x3c8f353d8c077202, pivotedBandLu},
    {"YkMatBandGetLS", 0x2c694736596d812c, normalEquations},
    {"YkMatSolvTriDag", 0x39ea9213ca209d78, tridiagonal},
    {"YkMatSvd, YkMatSvdFBS", 0xf7a3a1d460043740, singularValues},
    {"SolvLinSystem, SolvFullMatSys, SolvBandMatSys", 0x9ffaa2fe8d56a29f, linearSystem},
    {"SolvQfemLcnts", 0x294de59db390fb98, constrainedSystem},
    {"CooMatrix", 0x023dba8606060b3a, sparseSums},
};

} // namespace

std::span<const Routine> linearRoutines()
{
    return kRoutines;
}

} // namespace tesk::test
