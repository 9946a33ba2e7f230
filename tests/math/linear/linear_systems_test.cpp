/*
 * Tests linear systems held as full or as band records, with and without linear constraints on the
 * solution. The System struct builds both records from one matrix, so a test can run the same case
 * through either. Results are checked by residual, against a pivoted solve of the whole
 * saddle-point system, and bit by bit against eliminations written out here. Those copies repeat
 * the thresholds and the order of operations of the library, so a change to either must be made on
 * both sides.
 */
#include "literal.h"

#include "support/faults.h"

namespace tesk::test {
namespace {

// These are the values the library takes for `kind`; some tests compute the kind as 0 or 1, so
// they must not change.
constexpr int kFull = 0;
constexpr int kBand = 1;

/// A matrix in either kind of record. Right sides and solutions are the rows of their matrices.
struct System {
    // `x` starts at 7 so that a solution left unwritten can be told. The solvers may overwrite the
    // records and `rhs`, so tests keep their own matrices for the residual.
    System(int recordKind, const Matrix& a, int hb, const Matrix& sides)
        : kind(recordKind), n(a.height), full(a), band(a, hb), rhs(sides), x(sides.height, n, 7)
    {
    }

    void* record() { return kind == kBand ? static_cast<void*>(&band) : full.record(); }
    int solve() { return SolvLinSystem(kind, n, record(), rhs.height, rhs.rows(), x.rows()); }

    // The number of constraints is the height of `k`. With `zeroRhs` set, a null right side is
    // passed, though the number of sides still comes from `rhs`.
    int solveUnder(Matrix& k, Matrix& e, int zeroRhs = 0)
    {
        return SolvQfemLcnts(n, kind, record(), zeroRhs, zeroRhs ? nullptr : rhs.rows(), k.height, k.record(),
                             rhs.height, e.rows(), x.rows());
    }

    int kind;
    int n;
    Matrix full;
    Band band;
    Matrix rhs;
    Matrix x;
};

TEST(LinearSystem, TakesTheBandPathOnlyForANarrowSymmetricBandAboveFourRows)
{
    // The band path needs n > 4 and 3 * hb + 1 < n: for hb = 2 that makes 7, so n = 7 is refused
    // and n = 8 accepted. Its trace is the overwritten right side, and for a band record also the
    // changed last diagonal entry.
    const std::tuple<int, int, bool> cases[] = {{1, 0, false}, {4, 1, false}, {3, 5, false}, {5, 1, true},
                                                {7, 2, false}, {8, 2, true},  {6, 9, false}, {30, 4, true}};
    for (const auto& [n, hb, takesBandPath] : cases) {
        for (const int kind : {kFull, kBand}) {
            SCOPED_TRACE(testing::Message() << "n " << n << ", hb " << hb << ", kind " << kind);
            const Matrix a = randomSymmetricBand(n, hb), b = randomMatrix(2, n);
            System system(kind, a, hb, b);
            ASSERT_EQ(system.solve(), 0);
            EXPECT_LT(distance(system.x * a, b), 1e-14);
            EXPECT_EQ(system.rhs.values != b.values, takesBandPath);
            EXPECT_EQ(system.band.rows[n - 1][0] != a(n - 1, n - 1), takesBandPath && kind == kBand);
            EXPECT_EQ(system.full.values, a.values);
        }
    }
    // This band is narrow enough, 4 < 9, but not symmetric, so the dense path must take it and
    // leave the right side alone. Solutions are rows, hence the transposed matrix in the residual.
    const Matrix a = randomBand(9, 1, 0), b = randomMatrix(2, 9);
    System skew(kFull, a, 1, b);
    ASSERT_EQ(skew.solve(), 0);
    EXPECT_LT(distance(skew.x * transposed(a), b), 1e-12);
    EXPECT_EQ(skew.rhs.values, b.values);
}

TEST(LinearSystem, BandSolverTakesAnyWidthAndSkipsNoise)
{
    for (const int n : {3, 6}) {
        const Matrix a = randomSymmetricBand(n, 8), b = randomMatrix(1, n);
        System system(kBand, a, 8, b);
        // The record was built for a half width of 8, so 7 is refused, even though both exceed
        // what n needs.
        EXPECT_EQ(SolvBandMatSys(n, 7, &system.band, 1, system.rhs.rows(), system.x.rows()), 1);
        ASSERT_EQ(SolvBandMatSys(n, 8, &system.band, 1, system.rhs.rows(), system.x.rows()), 0);
        EXPECT_LT(distance(system.x * a, b), 1e-14);
    }
    // Couplings under 1e-15 are skipped. At 1e-15 the second right side becomes 0 - 1e-15 * 1, at
    // 1e-16 it stays 0.
    for (const double coupling : {1e-16, 1e-15}) {
        Matrix a = identity(5);
        a(0, 1) = coupling;
        System system(kBand, a, 1, Matrix::of({{1, 0, 0, 0, 0}}));
        ASSERT_EQ(system.solve(), 0);
        EXPECT_EQ(system.x(0, 1), coupling < 1e-15 ? 0 : -coupling);
    }
}

Matrix tridiagonal(int n, double diagonal, double beside)
{
    return Matrix::from(n, n, [=](int i, int j) {
        return i == j ? diagonal : std::abs(i - j) == 1 ? beside : 0;
    });
}

TEST(LinearSystem, FailsInsteadOfGivingValuesThatAreNotFinite)
{
    for (const int kind : {kFull, kBand}) {
        // The determinants of this pattern follow D(n) = D(n-1) - D(n-2): 1, 0, -1, -1, 0, 1. So
        // order 5 is singular, while order 6 is not.
        EXPECT_EQ(System(kind, tridiagonal(5, 1, 1), 1, Matrix(1, 5, 1)).solve(), 1);
        for (const auto& [n, hb] : {std::pair(4, 3), {5, 4}})
            EXPECT_EQ(System(kind, Matrix(n, n, 1), hb, Matrix(1, n)).solve(), 1);
        // These shapes reach the inverse for n up to 4, the band path and the dense LU in turn.
        for (const auto& [n, hb] : {std::pair(3, 1), {8, 1}, {8, 5}})
            EXPECT_EQ(System(kind, randomSymmetricBand(n, hb), hb, Matrix(1, n, kInfinity)).solve(), 1);
    }
    // Small entries alone are no reason to fail: scaled by 1e14, this is the system with 4, 1 and
    // right sides of 1.
    System tiny(kBand, tridiagonal(6, 4e-14, 1e-14), 1, Matrix(1, 6, 1e-14));
    ASSERT_EQ(tiny.solve(), 0);
    EXPECT_LT(distance(tiny.x * tridiagonal(6, 4, 1), Matrix(1, 6, 1)), 1e-14);
}

TEST(LinearSystem, SolvesANarrowBandAgainWithPivotingWhereItsResidualIsNotThatOfAStableSolve)
{
    // Both are regular and well-conditioned, but their first pivot in natural order is tiny or zero.
    for (const double corner : {1e-16, 1e-10, 0.0}) {
        // Without pivoting, a corner of 1e-16 gives x1 = 1 and then x0 = (1 - 1) / 1e-16 = 0,
        // where 1 is right. The large residual has to reveal this.
        Matrix a = identity(5);
        a(0, 0) = corner;
        a(0, 1) = a(1, 0) = 1;
        for (const int kind : {kFull, kBand}) {
            SCOPED_TRACE(testing::Message() << corner << ", kind " << kind);
            System system(kind, a, 1, Matrix::of({{1, 2, 1, 1, 1}}));
            ASSERT_EQ(system.solve(), 0);
            const Values exact{1 / (1 - corner), (1 - 2 * corner) / (1 - corner), 1, 1, 1};
            EXPECT_THAT(system.x.values, testing::Pointwise(testing::DoubleNear(1e-15), exact));
        }
    }
    for (const int kind : {kFull, kBand}) {
        // Regular at order 6, yet the second pivot in natural order is 1 - 1 = 0.
        const Matrix a = tridiagonal(6, 1, 1), b = randomMatrix(1, 6);
        System system(kind, a, 1, b);
        ASSERT_EQ(system.solve(), 0);
        EXPECT_LT(distance(system.x * a, b), 1e-14);
    }
}

/// The symmetric band elimination on the upper triangle of `a`, and the back substitution; each product is
/// subtracted on its own. `rhs` and `x` hold the vectors as their rows.
void literalBandSystem(Matrix& a, int hb, Matrix& rhs, Matrix& x)
{
    const int n = a.height;
    for (int k = 0; k < n; ++k) {
        const int last = std::min(k + hb, n - 1);
        for (int i = k + 1; i <= last; ++i) {
            if (std::abs(a(k, i)) < 1e-15) continue;
            const double multiplier = a(k, i) / a(k, k);
            // Only j >= i is updated: by symmetry a(k, i) stands for a(i, k), so the lower
            // triangle is neither read nor kept up to date.
            for (int j = i; j <= last; ++j) a(i, j) -= multiplier * a(k, j);
            for (int r = 0; r < rhs.height; ++r) rhs(r, i) -= multiplier * rhs(r, k);
        }
    }
    for (int r = 0; r < rhs.height; ++r) {
        for (int i = n - 1; i >= 0; --i) {
            for (int j = i + 1; j <= std::min(i + hb, n - 1); ++j) rhs(r, i) -= a(i, j) * x(r, j);
            x(r, i) = rhs(r, i) / a(i, i);
        }
    }
}

/// The matrix whose upper triangle is that of `a`.
Matrix symmetricFrom(const Matrix& a)
{
    return Matrix::from(a.height, a.width, [&](int i, int j) { return a(std::min(i, j), std::max(i, j)); });
}

/// The upper band of a record, or of a matrix, as its rows from the diagonal on.
Matrix upperBand(const YsBndMatrix& band)
{
    // Places past the last column hold no entry of the matrix and are set to 0, so that both
    // overloads give comparable matrices.
    return Matrix::from(band.n, band.ncols,
                        [&](int i, int d) { return i + d < band.n ? band.rows[i][d] : 0; });
}

Matrix upperBand(const Matrix& a, int hb)
{
    return Matrix::from(a.height, hb + 1, [&](int i, int d) { return i + d < a.height ? a(i, i + d) : 0; });
}

/// Solutions as the rows of a matrix, by the dense LU or, up to n = 4, by the product with the inverse.
Matrix literalDenseSystem(const Matrix& a, const Matrix& rhs)
{
    const int n = a.height;
    if (n > 4) {
        const literal::Factors factors = literal::croutLu(a);
        EXPECT_EQ(factors.result, 0);
        return transposed(Matrix::from(n, rhs.height, [&](int i, int r) {
            return literal::substitute(factors, literal::column(transposed(rhs), r), true)(i, 0);
        }));
    }
    Matrix inverse = a;
    // Here the inverse comes from the library itself, so only the products with it are checked
    // independently.
    EXPECT_EQ(YkMatGetInv(inverse.rows(), n), 0);
    return Matrix::from(rhs.height, n, [&](int r, int i) {
        return literal::sum(0, n, [&](int j) { return inverse(i, j) * rhs(r, j); });
    });
}

TEST(LinearSystem, EveryPathHasTheBitsOfItsSumsAndSingleProducts)
{
    const std::pair<int, int> shapes[] = {{3, 1}, {4, 3}, {5, 1}, {9, 2}, {12, 3}, {7, 2}, {12, 6}};
    for (const auto& [n, hb] : shapes) {
        for (const int kind : {kFull, kBand}) {
            SCOPED_TRACE(testing::Message() << "n " << n << ", hb " << hb << ", kind " << kind);
            const Matrix a = literal::withZeros(randomSymmetricBand(n, hb), 0.3, true);
            const Matrix symmetric = symmetricFrom(a);
            const Matrix b = literal::withZeros(randomMatrix(2, n), 0.3);
            System system(kind, symmetric, hb, b);
            ASSERT_EQ(system.solve(), 0);

            int used = hb;
            // A full record has its band measured, and the zeros strewn in may have narrowed it: n
            // = 7 with hb = 2 is dense, but with 1 it takes the band path. A band record goes by
            // its stated width.
            ASSERT_TRUE(kind == kBand || GetSemiBndWidth(Matrix(symmetric).record(), n, &used) == 0);
            if (n > 4 && 3 * used + 1 < n) {
                Matrix factor = symmetric, sides = b, x(2, n);
                literalBandSystem(factor, used, sides, x);
                EXPECT_TRUE(haveSameBits(system.x, x));
                EXPECT_TRUE(haveSameBits(system.rhs, sides));
                EXPECT_TRUE(kind == kFull || haveSameBits(upperBand(system.band), upperBand(factor, hb)));
            } else {
                EXPECT_TRUE(haveSameBits(system.x, literalDenseSystem(symmetric, b)));
            }

            System skew(kFull, literal::withZeros(randomMatrix(n, n), 0.3, true), 0, b);
            ASSERT_EQ(skew.solve(), 0);
            EXPECT_TRUE(haveSameBits(skew.x, literalDenseSystem(skew.full, b)));
        }
    }
}

TEST(LinearSystem, RefusesBadArguments)
{
    System s(kFull, identity(5), 0, Matrix(1, 5));
    for (const int kind : {-1, 2})
        EXPECT_EQ(SolvLinSystem(kind, 5, s.record(), 1, s.rhs.rows(), s.x.rows()), 1);
    for (const int n : {0, 4}) {
        EXPECT_EQ(SolvLinSystem(kFull, n, s.record(), 1, s.rhs.rows(), s.x.rows()), 1);
        EXPECT_EQ(SolvLinSystem(kBand, n, &s.band, 1, s.rhs.rows(), s.x.rows()), 1);
    }
    EXPECT_EQ(SolvLinSystem(kFull, 5, s.record(), 0, s.rhs.rows(), s.x.rows()), 1);
    EXPECT_EQ(SolvLinSystem(kFull, 5, nullptr, 1, s.rhs.rows(), s.x.rows()), 1);
    EXPECT_EQ(SolvFullMatSys(5, s.full.record(), 1, nullptr, s.x.rows()), 1);
    EXPECT_EQ(SolvFullMatSys(3, Matrix(3, 4, 1).record(), 1, s.rhs.rows(), s.x.rows()), 1);
    EXPECT_EQ(SolvBandMatSys(5, 0, &s.band, 1, s.rhs.rows(), nullptr), 1);

    Matrix k(1, 5, 1), wrongWidth(1, 4, 1), square = identity(5), e(1, 5);
    EXPECT_EQ(s.solveUnder(wrongWidth, e), 1);
    // Five constraints on five unknowns are too many. The next call passes 2 for `zeroRhs`, which
    // takes just 0 or 1.
    EXPECT_EQ(s.solveUnder(square, e), 1);
    EXPECT_EQ(s.solveUnder(k, e, 2), 1);
    EXPECT_EQ(SolvQfemLcnts(5, kFull, s.record(), 0, nullptr, 1, k.record(), 1, e.rows(), s.x.rows()), 1);
    EXPECT_EQ(SolvQfemLcnts(5, kFull, s.record(), 1, nullptr, 1, k.record(), 1, nullptr, s.x.rows()), 1);
    EXPECT_THAT(s.x.values, testing::Each(7));
}

TEST(LinearSystem, FailsWhereverMemoryRunsOut)
{
    const std::array<int, 4> cases[] = {{kFull, 3, 1, 0}, {kBand, 3, 1, 0}, {kFull, 6, 1, 0},
                                        {kBand, 6, 3, 0}, {kFull, 6, 1, 2}, {kBand, 6, 1, 2}};
    for (const auto& shape : cases) {
        sweep<AllocationFault>([&](auto attempt) {
            // Built anew for each attempt, since the solver may have overwritten the records of
            // the last one.
            const auto [kind, n, hb, m] = shape;
            System system(kind, randomSymmetricBand(n, hb), hb, randomMatrix(1, n));
            Matrix k = randomMatrix(m, n), e = randomMatrix(1, m);
            int result = -1;
            const bool hasFailed = attempt([&] { result = system.solveUnder(k, e); });
            EXPECT_EQ(result, hasFailed);
        });
    }
}

/// The solutions from the whole saddle-point system, with pivoting.
Matrix bySaddlePoint(const Matrix& a, const Matrix& b, const Matrix& k, const Matrix& e)
{
    const int n = a.height, size = n + k.height;
    // The blocks are A and K^T above K and 0. For n = 2 and one constraint the order is 3, and the
    // third unknown is the multiplier, which is dropped at the end.
    const Matrix whole = Matrix::from(size, size, [&](int i, int j) {
        return i < n ? (j < n ? a(i, j) : k(j - n, i)) : (j < n ? k(i - n, j) : 0);
    });
    Matrix x = Matrix::from(size, b.height, [&](int i, int r) { return i < n ? b(r, i) : e(r, i - n); });
    EXPECT_EQ(YkMatSolv(size, -1, whole.flat(), b.height, x.flat(), x.flat()), 0);
    return Matrix::from(b.height, n, [&](int r, int i) { return x(i, r); });
}

TEST(ConstrainedSystem, AgreesWithTheSaddlePointSystem)
{
    const std::array<int, 3> shapes[] = {{2, 0, 1}, {9, 2, 1}, {9, 2, 3}, {14, 3, 6}, {4, 7, 2}, {9, 2, 0}};
    for (const auto [n, hb, m] : shapes) {
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(testing::Message() << "n " << n << ", m " << m << ", variant " << variant);
            // Variants 0 to 3 are full, band, full with zero right side, band with zero right
            // side. A band record holds one triangle only, so its matrix must be symmetric.
            const int kind = variant % 2, zeroRhs = variant / 2;
            const Matrix a = kind == kBand ? randomSymmetricBand(n, hb) : randomBand(n, hb, 2 * hb + 3);
            const Matrix b = zeroRhs ? Matrix(2, n) : randomMatrix(2, n);
            Matrix k = randomMatrix(m, n), e = randomMatrix(2, m);
            const Matrix expected = bySaddlePoint(a, b, k, e);

            System system(kind, a, hb, b);
            ASSERT_EQ(system.solveUnder(k, e, zeroRhs), 0);
            EXPECT_LT(distance(system.x, expected), 1e-12);
            // With constraints the right side is left alone; without them the band path may
            // overwrite it, so m = 0 is excepted.
            EXPECT_TRUE(m == 0 || system.rhs.values == b.values);
        }
    }
}

TEST(ConstrainedSystem, LeavesTheUpperFactorAndTheReducedConstraints)
{
    for (const int kind : {kFull, kBand}) {
        System system(kind, Matrix::of({{2, 1}, {1, 2.5}}), 1, Matrix::of({{3, 3.5}}));
        Matrix k = Matrix::of({{1, 1}}), e(1, 1, 5);
        // Pivot 2 with multiplier 0.5 gives 2.5 - 0.5 = 2 and the right side 3.5 - 1.5 = 2. The
        // constraint becomes (0, 0.5) with e = 5 - 1.5 = 3.5, and then e = 3.5 - 0.25 * 2 = 3. The
        // full variant clears K on the way, the band one keeps the reduced (1, 0.5).
        ASSERT_EQ(system.solveUnder(k, e), 0);
        EXPECT_EQ(e(0, 0), 3);
        EXPECT_EQ(k.values, (kind == kFull ? Values{0, 0} : Values{1, 0.5}));
        if (kind == kFull)
            EXPECT_EQ(system.full.values, (Values{2, 1, 0, 2}));
        else
            EXPECT_EQ(system.band.rows[1][0], 2);
    }
}

TEST(ConstrainedSystem, FailsForZeroPivotsAndDependentConstraints)
{
    // The first matrix is regular, but its second pivot is 0 and there is no pivoting here. In the
    // second case 1e-21 lies under the limit of 1e-20, so the constraint counts as empty. Two
    // equal constraints make the system for the multipliers singular.
    const std::pair<Matrix, Matrix> cases[] = {
        {tridiagonal(6, 1, 1), Matrix(1, 6, 1)},
        {identity(6), Matrix(1, 6, 1e-21)},
        {identity(6), Matrix(2, 6, 1)},
        {identity(6), Matrix::of({{1, kNaN, 0, 0, 0, 0}})},
    };
    for (const auto& [a, constraints] : cases) {
        for (const int kind : {kFull, kBand}) {
            Matrix k = constraints, e(1, k.height, 1);
            EXPECT_EQ(System(kind, a, 1, Matrix(1, 6, 1)).solveUnder(k, e), 1);
        }
    }
}

/// Block elimination of A in its band and of the constraints, each product subtracted on its own but for the
/// multipliers' sums; then the back substitution. Vectors are the rows of `b`, `e` and the result.
Matrix literalConstrainedSystem(int kind, Matrix& a, int hb, const Matrix& b, Matrix& k, Matrix& e)
{
    const int n = a.height, m = k.height, nrhs = b.height;
    const bool isFull = kind == kFull;
    // `s` gathers -K A^-1 K^T, the matrix for the multipliers. An unsymmetric A needs K and K^T
    // reduced separately, hence the copy `kt`.
    Matrix r = b, kt = transposed(k), s(m, m);
    // The symmetric variant eliminates the columns of K itself in place of the rows of K^T.
    const auto eliminatedKt = [&](int i, int c) -> double& { return isFull ? kt(i, c) : k(c, i); };
    if (isFull) {
        // The full variant ignores the width given and takes the largest distance from the
        // diagonal of an entry of at least 1e-20.
        hb = 0;
        for (int i = 0; i < n; ++i) {
            int first = 0, last = n - 1;
            while (first < n - 1 && std::abs(a(i, first)) < 1e-20) ++first;
            while (last > first && std::abs(a(i, last)) < 1e-20) --last;
            hb = std::max({hb, i - first, last - i});
        }
    }
    for (int p = 0; p < n; ++p) {
        const int last = std::min(p + hb, n - 1);
        for (int i = p + 1; i <= last; ++i) {
            // The exchange comes before the test for noise, so that skipped entries are cleared as
            // well. The symmetric variant reads the upper entry instead and leaves it in place, as
            // the back substitution needs it.
            const double t = isFull ? std::exchange(a(i, p), 0.0) : a(p, i);
            if (std::abs(t) < 1e-20) continue;
            const double q = t / a(p, p);
            for (int j = isFull ? p + 1 : i; j <= last; ++j) a(i, j) -= q * a(p, j);
            for (int c = 0; c < m; ++c) eliminatedKt(i, c) -= q * eliminatedKt(p, c);
            for (int v = 0; v < nrhs; ++v) r(v, i) -= q * r(v, p);
        }
        // Row p of K^T and of the right side is final by now, as the pivots before p have already
        // been subtracted from it.
        for (int c = 0; c < m; ++c) {
            const double t = isFull ? std::exchange(k(c, p), 0.0) : k(c, p);
            if (std::abs(t) < 1e-20) continue;
            const double q = t / a(p, p);
            // Skipped in the symmetric variant, where the loop above has already reduced these
            // columns of K as K^T.
            for (int j = p + 1; isFull && j <= last; ++j) k(c, j) -= q * a(p, j);
            for (int c2 = isFull ? 0 : c; c2 < m; ++c2) s(c, c2) -= q * eliminatedKt(p, c2);
            for (int v = 0; v < nrhs; ++v) e(v, c) -= q * r(v, p);
        }
    }
    // Just the upper half of `s` was summed for a symmetric A, but the full solver reads both.
    for (int c = 0; !isFull && c < m; ++c)
        for (int c2 = c + 1; c2 < m; ++c2) s(c2, c) = s(c, c2);

    Matrix lambda(nrhs, m);
    if (m == 1)
        for (int v = 0; v < nrhs; ++v) lambda(v, 0) = e(v, 0) / s(0, 0);
    else
        EXPECT_EQ(SolvFullMatSys(m, s.record(), nrhs, e.rows(), lambda.rows()), 0);
    // Moves the constraint forces to the right side. In the 2 x 2 example above, s = -0.625 and e
    // = 3 give the multiplier -4.8, so the sides become 7.8 and 4.4 and x = (2.8, 2.2), which sums
    // to 5 as required.
    for (int v = 0; v < nrhs; ++v)
        for (int i = 0; i < n; ++i)
            r(v, i) -= literal::sum(0, m, [&](int c) { return eliminatedKt(i, c) * lambda(v, c); });

    Matrix x(nrhs, n);
    for (int v = 0; v < nrhs; ++v) {
        for (int i = n - 1; i >= 0; --i) {
            for (int j = i + 1; j <= std::min(i + hb, n - 1); ++j) r(v, i) -= a(i, j) * x(v, j);
            x(v, i) = r(v, i) / a(i, i);
        }
    }
    return x;
}

TEST(ConstrainedSystem, HasTheBitsOfItsSumsAndSingleProducts)
{
    const std::array<int, 3> shapes[] = {{2, 0, 1}, {6, 1, 2}, {9, 2, 1}, {14, 3, 6}, {5, 4, 2}};
    for (const auto [n, hb, m] : shapes) {
        for (const int kind : {kFull, kBand}) {
            SCOPED_TRACE(testing::Message() << "n " << n << ", m " << m << ", kind " << kind);
            Matrix a = literal::withZeros(randomBand(n, hb, 2 * hb + 3), 0.3, true);
            // Entries under 1e-20 exercise the skipping of noise, here in the matrix and below in
            // the last column of K.
            if (n > 5) a(2, 3) = a(3, 2) = 1e-21;
            if (kind == kBand) a = symmetricFrom(a);
            Matrix k = literal::withZeros(randomMatrix(m, n), 0.3, true), e = randomMatrix(2, m);
            k(0, n - 1) = -1e-21;
            const Matrix b = literal::withZeros(randomMatrix(2, n), 0.3);

            Matrix expectedA = a, expectedK = k, expectedE = e;
            const Matrix expected = literalConstrainedSystem(kind, expectedA, hb, b, expectedK, expectedE);
            System system(kind, a, hb, b);
            ASSERT_EQ(system.solveUnder(k, e), 0);
            EXPECT_TRUE(haveSameBits(system.x, expected));
            EXPECT_TRUE(haveSameBits(k, expectedK));
            EXPECT_TRUE(haveSameBits(e, expectedE));
            EXPECT_TRUE(kind == kBand ? haveSameBits(upperBand(system.band), upperBand(expectedA, hb))
                                      : haveSameBits(system.full, expectedA));
        }
    }
}

/// Springs in a row that nothing holds: singular, but for rounding.
Matrix freeChain(int n)
{
    Matrix a(n, n);
    for (int i = 1; i < n; ++i) {
        // A spring adds its stiffness to both of its ends and subtracts it between them, so rows
        // sum to zero and equal displacements meet no resistance. For n = 2 the second pivot is s
        // - s * s / s = 0.
        const double stiffness = 2 + randomValue();
        a(i - 1, i - 1) += stiffness;
        a(i, i) += stiffness;
        a(i - 1, i) = a(i, i - 1) = -stiffness;
    }
    return a;
}

TEST(ConstrainedSystem, ChecksTheConstraintsOnlyAfterAPivotHasCancelled)
{
    // Held by a spring of 3e-12 of its last one's stiffness, the chain is regular, if barely: its last pivot
    // keeps that share of its diagonal. So the constraint is not checked, though met only to about 1e-5.
    for (const int kind : {kFull, kBand}) {
        for (int round = 0; round < 20; ++round) {
            Matrix a = freeChain(8);
            a(7, 7) *= 1 + 3e-12;
            Matrix b(1, 8), k(1, 8), e(1, 1, 0.5);
            // The loads sum to 0.4, not to zero, so the constraint at the first node has to carry
            // the difference.
            b(0, 7) = 0.7;
            b(0, 2) = -0.3;
            k(0, 0) = 1;
            System system(kind, a, 1, b);
            EXPECT_EQ(system.solveUnder(k, e), 0) << round;
            EXPECT_NEAR(system.x(0, 0), 0.5, 1e-4);
        }
    }
}

TEST(ConstrainedSystem, AfterACancelledPivotSucceedsOnlyWithinTheConstraints)
{
    for (const int kind : {kFull, kBand}) {
        for (const bool isBalanced : {true, false}) {
            int successes = 0;
            for (int round = 0; round < 40; ++round) {
                Matrix b(1, 8), k(1, 8), e(1, 1);
                b(0, 7) = 0.7;
                // The loads cancel, 0.7 - 0.7, or add up to 1, which the chain can bear only
                // through the constraint.
                b(0, 2) = isBalanced ? -0.7 : 0.3;
                k(0, 0) = 1;
                System system(kind, freeChain(8), 1, b);
                // What rounding leaves of the last pivot varies from chain to chain, so a failure
                // is allowed, but a reported success must meet the constraint x0 = 0.
                if (system.solveUnder(k, e) != 0) continue;
                ++successes;
                EXPECT_NEAR(system.x(0, 0), 0, 1e-5);
            }
            // Failing throughout would pass the check above, so balanced loads must succeed in
            // more than 15 of 40 rounds; for unbalanced ones no number is asked.
            EXPECT_TRUE(!isBalanced || successes > 15) << successes;
        }
    }
}

} // namespace
} // namespace tesk::test
