/*
 * Holds the dense LU factorings, substitutions, inverse and determinants to the exact bits of the
 * plainly written versions in `literal`, and to small residuals. awkwardMatrices feeds the
 * factoring and the solving tests, and the latter start from literal factors, so that an error in
 * substitution shows apart from one in factoring. Other tests pin pivot limits, scratch memory,
 * what stays unwritten on failure, and the global escape hooks, which the LuEscape fixture sets
 * and clears.
 */
#include "literal.h"

#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"
#include "tesk/tools/escape.h"

#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>

namespace tesk::test {
namespace {

using testing::ElementsAre;

using literal::Factors;

Factors plainFactors(const Matrix& a)
{
    Factors factors(a);
    factors.result = YkMatFullPvtLuD(factors.lu.rows(), a.height, factors.order.data());
    return factors;
}

// Unlike the plain variant, this one tells failures apart: 1 for a zero row or an empty matrix, 2
// for a pivot that is too small.
Factors scaledFactors(const Matrix& a)
{
    Factors factors(a);
    factors.result = YkMatFullLuD(factors.lu.flat(), a.height, factors.order.data());
    return factors;
}

/// Dense, tied, singular and sparse matrices, with the values next to which a skipped product shows.
std::vector<Matrix> awkwardMatrices(int n)
{
    // Adding n makes the diagonal large against its row. Dropped entries become zeros of random
    // sign because -0.0 - (-0.0) is 0.0, so even a product with zero can change bits.
    const auto sparse = [=](double density, auto isZero) {
        return Matrix::from(n, n, [&](int i, int j) {
            const bool isKept = i == j || (!isZero(i, j) && std::abs(randomValue()) < density);
            return isKept ? randomValue() + (i == j ? n : 0) : std::copysign(0.0, randomValue());
        });
    };
    const auto never = [](int, int) { return false; };
    // The second has ones throughout its first column, so the first pivot search meets ties. The
    // third goes through an inner size of (2n + 2) / 3, which bounds its rank: 6 for n = 9, hence
    // singular but for rounding.
    std::vector<Matrix> matrices{
        randomMatrix(n, n),
        Matrix::from(n, n, [](int, int j) { return j == 0 ? 1 : std::round(2 * randomValue()); }),
        randomMatrix(n, (2 * n + 2) / 3) * randomMatrix((2 * n + 2) / 3, n),
        sparse(0.1, never),
        sparse(0.9, never),
        sparse(1, [=](int, int j) { return j == n - 1; }),
        sparse(1, [=](int i, int) { return i == n - 1; }),
    };
    // Sparse with no dominant diagonal, so that rows come up from far down with their zeros. Drawn apart,
    // so that the tests after these draw the values they drew before.
    std::mt19937 random(n);
    const auto value = [&] { return std::uniform_real_distribution<double>(-1, 1)(random); };
    // The condition groups as (i == j || value() < -0.4), so off the diagonal 0.6 / 2 = 30% of the
    // entries are kept.
    matrices.push_back(Matrix::from(n, n, [&](int i, int j) {
        return i == j || value() < -0.4 ? value() : std::copysign(0.0, value());
    }));
    for (const double special : {kInfinity, kNaN}) {
        matrices.push_back(sparse(0.3, never));
        if (n > 1) matrices.back()(0, n - 1) = special;
    }
    return matrices;
}

// Failed factorings are compared too, so the state they leave behind is pinned as well. Plain
// equality would not do for the factors: it takes -0.0 for 0.0 and finds NaN unequal to itself.
void expectSameFactors(Factors (*ours)(const Matrix&), Factors (*reference)(const Matrix&))
{
    for (const int n : {1, 2, 3, 4, 5, 8, 9, 16, 23, 45}) {
        int kind = 0;
        for (const Matrix& a : awkwardMatrices(n)) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", matrix " << kind++);
            const Factors actual = ours(a), expected = reference(a);
            EXPECT_EQ(actual.result, expected.result);
            EXPECT_EQ(actual.order, expected.order);
            EXPECT_TRUE(haveSameBits(actual.lu, expected.lu));
        }
    }
}

TEST(PlainLu, HasTheBitsOfUnblockedElimination)
{
    expectSameFactors(plainFactors, literal::plainLu);
}

TEST(ScaledLu, HasTheBitsOfCroutsMethod)
{
    expectSameFactors(scaledFactors, literal::croutLu);
}

/// Adds up what the library asks `malloc` for while it lives.
class AllocatedBytes {
public:
    AllocatedBytes() { bytes_ = 0; }

    static std::size_t bytes() { return bytes_; }

private:
    // Frees are not subtracted, so the total bounds from above what is held at one time. It is
    // static because the patched import is a plain function, so two recorders must not overlap.
    static void* recordingMalloc(std::size_t size)
    {
        bytes_ += size;
        return std::malloc(size);
    }

    static inline std::size_t bytes_ = 0;
    ImportPatch malloc_{"malloc", recordingMalloc};
};

TEST(ScaledLu, TakesScratchOfAFewRowsOnly)
{
    // Far less than a second matrix, which would be 8 MB here.
    const int n = 1000;
    const Matrix a = randomMatrix(n, n), b = randomMatrix(n, 1);
    Factors factors(a);
    {
        const AllocatedBytes allocated;
        ASSERT_EQ(YkMatFullLuD(factors.lu.flat(), n, factors.order.data()), 0);
        EXPECT_LE(allocated.bytes(), 12 * n * sizeof(double));
    }
    Matrix x = b;
    ASSERT_EQ(YkMatFullFBS(n, factors.lu.flat(), factors.order.data(), x.flat()), 0);
    EXPECT_LT(distance(a * x, b), 1e-9);

    // An order whose n x n sums would be beyond any one allocation. Its first row is zero, so that it stops
    // at once; the untouched pages of the rest cost no memory.
    constexpr int kLarge = 16384;
    // 16384 * 16384 * 8 bytes are 2 GiB, which the system may refuse; the test is then skipped.
    const std::unique_ptr<double[], decltype(&std::free)> large(
        static_cast<double*>(std::calloc(std::size_t{kLarge} * kLarge, sizeof(double))), &std::free);
    if (!large) GTEST_SKIP() << "no room for a matrix of order " << kLarge;
    std::vector<int> order(kLarge);
    startTools();
    // Drops earlier alerts. The result of 1 alone would not tell a zero row from a refused
    // allocation, so the alerts have to.
    takeAlerts();
    const AllocatedBytes allocated;
    EXPECT_EQ(YkMatFullLuD(large.get(), kLarge, order.data()), 1);
    EXPECT_THAT(takeAlerts(), testing::IsEmpty()) << "refused for lack of memory";
    EXPECT_LE(allocated.bytes(), 12 * std::size_t{kLarge} * sizeof(double));
}

/// Random, with zeros of either sign, and zero in the rows that come first after the exchanges.
std::vector<Matrix> rightSides(const std::vector<int>& order)
{
    const int n = static_cast<int>(order.size());
    Matrix leading = randomMatrix(n, 1);
    // `order[i]` is the row that ends up in position i. For n = 5, positions 0 and 1 get -0.0 and
    // 0.0.
    for (int i = 0; i < n / 2; ++i) leading(order[i], 0) = i % 2 ? 0.0 : -0.0;
    return {randomMatrix(n, 1), literal::withZeros(randomMatrix(n, 1), 0.5), leading, Matrix(n, 1)};
}

TEST(DenseSolves, HaveTheBitsOfSumsFormedFirst)
{
    for (const int n : {1, 2, 5, 9, 23}) {
        int kind = 0;
        for (const Matrix& a : awkwardMatrices(n)) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", matrix " << kind++);
            Factors plain = literal::plainLu(a);
            const Factors scaled = literal::croutLu(a);
            const std::vector<Matrix> sides = rightSides(scaled.order);
            for (const Matrix& b : sides) {
                Matrix x = b, y = b;
                // The plain substitution is tried only on factors that succeeded; the scaled one
                // is called regardless and may refuse by its own result.
                if (plain.result == 0) {
                    EXPECT_EQ(YkMatFullPvtFBS(n, plain.lu.rows(), plain.order.data(), x.flat()), 0);
                    EXPECT_TRUE(haveSameBits(x, literal::substitute(plain, b, false)));
                }
                if (YkMatFullFBS(n, scaled.lu.flat(), scaled.order.data(), y.flat()) == 0) {
                    EXPECT_TRUE(haveSameBits(y, literal::substitute(scaled, b, true)));
                }
            }

            // Column r is side r + 1. Solved together, the three must have the bits they have when
            // solved alone.
            const Matrix b = Matrix::from(n, 3, [&](int i, int r) { return sides[r + 1](i, 0); });
            Matrix x(n, 3, 7);
            ASSERT_EQ(YkMatSolv(n, -1, a.flat(), 3, b.flat(), x.flat()), scaled.result);
            for (int r = 0; r < 3 && scaled.result == 0; ++r)
                EXPECT_TRUE(haveSameBits(literal::column(x, r),
                                         literal::substitute(scaled, literal::column(b, r), true)));

            Matrix inverse = a;
            ASSERT_EQ(YkMatGetInv(inverse.rows(), n), plain.result);
            for (int c = 0; c < n && plain.result == 0; ++c)
                EXPECT_TRUE(haveSameBits(literal::column(inverse, c),
                                         literal::substitute(plain, literal::column(identity(n), c), false)));
        }
    }
}

TEST(DenseLu, BreaksTiesAndTreatsTinyPivotsByItsOwnRule)
{
    // Both rows have 1 as first and as largest entry, so scaling leaves the tie. The plain search
    // keeps the earlier row, the scaled one takes the later.
    const Matrix tied = Matrix::of({{1, 0}, {1, 1}});
    EXPECT_THAT(plainFactors(tied).order, ElementsAre(0, 1));
    EXPECT_THAT(scaledFactors(tied).order, ElementsAre(1, 0));

    // The plain variant accepts this last pivot; the scaled one reports 2 and leaves +1e-12 in its
    // place, without the sign.
    const Matrix atThreshold = Matrix::of({{1, 0}, {0, -1e-12}});
    EXPECT_EQ(plainFactors(atThreshold).result, 0);
    EXPECT_EQ(scaledFactors(atThreshold).result, 2);
    EXPECT_EQ(scaledFactors(atThreshold).lu(1, 1), 1e-12);

    // A row whose largest magnitude is 9e-13 counts as zero, and this is found before anything is
    // written.
    const Matrix zeroRow = Matrix::of({{1, 2, 3}, {4, 5, 6}, {0, 9e-13, 0}});
    EXPECT_EQ(scaledFactors(zeroRow).result, 1);
    EXPECT_EQ(scaledFactors(zeroRow).lu.values, zeroRow.values);

    EXPECT_EQ(plainFactors(Matrix(0, 0)).result, 1);
    EXPECT_EQ(scaledFactors(Matrix(0, 0)).result, 1);
}

TEST(DenseLu, FactorsSolveTheSystem)
{
    const int n = 19;
    const Matrix a = randomMatrix(n, n);
    Factors plain = plainFactors(a), scaled = scaledFactors(a);
    const Matrix unit = Matrix::from(n, 1, [&](int i, int) { return i == scaled.order[5]; });
    for (const Matrix& b : {randomMatrix(n, 1), unit, Matrix(n, 1)}) {
        Matrix x = b, y = b;
        EXPECT_EQ(YkMatFullPvtFBS(n, plain.lu.rows(), plain.order.data(), x.flat()), 0);
        EXPECT_EQ(YkMatFullFBS(n, scaled.lu.flat(), scaled.order.data(), y.flat()), 0);
        EXPECT_LT(distance(a * x, b), 1e-12);
        EXPECT_LT(distance(a * y, b), 1e-12);
    }

    Matrix b = unit;
    // A pivot below the limit must be refused at substitution too. The same `b` then meets a
    // failed allocation, and the last check covers both.
    scaled.lu(7, 7) = 9e-13;
    EXPECT_EQ(YkMatFullFBS(n, scaled.lu.flat(), scaled.order.data(), b.flat()), 1);
    const AllocationFault fault;
    EXPECT_EQ(YkMatFullPvtFBS(n, plain.lu.rows(), plain.order.data(), b.flat()), 1);
    EXPECT_EQ(b.values, unit.values);
}

TEST(DenseSolve, SolvesForEveryMethodOrWritesNothing)
{
    const Matrix a = randomMatrix(6, 6), b = randomMatrix(6, 3);
    for (const int method : {-1, 0, 1}) {
        // `x` is right side and solution at once: after success a * x gives `b`, after failure `x`
        // must still be `b`. The initial -1 keeps a result that was not written from passing.
        sweep<AllocationFault>([&](auto attempt) {
            Matrix x = b;
            int result = -1;
            const bool hasFailed =
                attempt([&] { result = YkMatSolv(6, method, a.flat(), 3, x.flat(), x.flat()); });
            EXPECT_EQ(result, hasFailed);
            EXPECT_LT(distance(hasFailed ? x : a * x, b), 1e-12);
        });
    }
    // The second row is twice the first: no row is zero, but the second pivot is, hence 2 and not
    // 1.
    const double singular[] = {1, 2, 2, 4};
    Values x{7, 7};
    EXPECT_EQ(YkMatSolv(2, -1, singular, 1, b.flat(), x.data()), 2);
    EXPECT_THAT(x, ElementsAre(7, 7));
}

TEST(Inverse, TimesTheMatrixIsTheIdentity)
{
    const Matrix a = randomMatrix(11, 11);
    sweep<AllocationFault>([&](auto attempt) {
        Matrix inverse = a;
        int result = -1;
        const bool hasFailed = attempt([&] { result = YkMatGetInv(inverse.rows(), 11); });
        EXPECT_EQ(result, hasFailed);
        EXPECT_LT(hasFailed ? distance(inverse, a) : distance(a * inverse, identity(11)), 1e-12);
    });
    EXPECT_EQ(YkMatGetInv(Matrix(3, 3, 1).rows(), 3), 1);
    EXPECT_EQ(YkMatGetInv(nullptr, 0), 1);
}

// A `row` past the last one removes no row. Without column 1, the new columns 0 and 1 are the old
// 0 and 2.
Matrix without(const Matrix& a, int row, int column)
{
    return Matrix::from(a.height - (row < a.height), a.width - 1,
                        [&](int i, int j) { return a(i + (i >= row), j + (j >= column)); });
}

// Expands along the first row; the empty matrix counts as 1 and ends the recursion. At order 6,
// the largest here, that makes 720 terms.
double byCofactors(const Matrix& a)
{
    double sum = a.height == 0;
    for (int j = 0; j < a.width; ++j) sum += (j % 2 ? -1 : 1) * a(0, j) * byCofactors(without(a, 0, j));
    return sum;
}

TEST(Determinant, AgreesWithCofactorsAndGivesTheNullVector)
{
    for (int n = 2; n <= 7; ++n) {
        Matrix a = Matrix::from(n - 1, n, [](int, int) { return std::round(9 * randomValue()); });
        Matrix v(n, 1);
        ASSERT_EQ(YkMatGetNullVec(a.rows(), n, v.flat()), 0);
        EXPECT_LT(distance(a * v, Matrix(n - 1, 1)), 1e-7);
        for (int skip = 0; skip < n; ++skip) {
            double determinant = kNaN;
            ASSERT_EQ(YkMatGetDet(a.rows(), n, skip, &determinant), 0);
            EXPECT_NEAR(determinant, byCofactors(without(a, n, skip)), 1e-8);
            // Component `skip` is the determinant without that column, with alternating sign. For
            // n = 2 and the row (p, q) this gives (q, -p), and p * q - q * p = 0.
            EXPECT_EQ(v(skip, 0), (skip + n) % 2 ? -determinant : determinant);
        }
    }
}

TEST(Determinant, IsZeroOnlyForASingularMatrix)
{
    Matrix a = Matrix::of({{1, 2, 3}, {2, 4, 5}});
    double determinant = 7;
    EXPECT_EQ(YkMatGetDet(a.rows(), 1, 0, &determinant), 2);
    EXPECT_EQ(YkMatGetNullVec(a.rows(), 1, &determinant), 1);
    EXPECT_EQ(YkMatGetNullVec(nullptr, 0, nullptr), 0);
    sweep<AllocationFault>([&](auto attempt) {
        int result = -1;
        const bool hasFailed = attempt([&] { result = YkMatGetDet(a.rows(), 3, 2, &determinant); });
        // Without column 2 the rows are (1, 2) and (2, 4), so 0 is a valid answer. The 7 survives
        // only if failing attempts come before the one that succeeds.
        EXPECT_EQ(result, hasFailed ? 2 : 0);
        EXPECT_EQ(determinant, hasFailed ? 7 : 0);
    });
}

// Records the escape calls of the elimination in order. Members are static because the hooks are
// function pointers and cannot capture the fixture; `limit` and `answer` carry over between tests
// unless set.
class LuEscape : public testing::Test {
protected:
    LuEscape()
    {
        calls = {};
        // Notes the interval asked for but starts with `limit`, so that small matrices reach a
        // check.
        YkEscStart = [](int interval) {
            calls.push_back("start " + std::to_string(interval));
            return YkEscFnStart(limit);
        };
        YkEscCheck = [] {
            calls.push_back("check at " + std::to_string(YgEscNumChk));
            YgEscNumChk = 0;
            return answer;
        };
        YkEscEnd = [] { calls.push_back("end at " + std::to_string(YgEscNumChk)); };
    }

    ~LuEscape() override
    {
        YkEscStart = nullptr;
        YkEscCheck = nullptr;
        YkEscEnd = nullptr;
        YkEscFnEnd();
    }

    static inline std::vector<std::string> calls;
    static inline int limit;
    static inline int answer;
};

TEST_F(LuEscape, CountsTheMultipliersThatAreNotZero)
{
    limit = 100;
    answer = 0;
    EXPECT_EQ(plainFactors(randomMatrix(21, 21)).result, 0);
    EXPECT_EQ(plainFactors(randomBand(30, 1, 5)).result, 0);
    // Order 21 has 21 * 20 / 2 = 210 multipliers. Checks come when the count passes 100, at 101,
    // twice, and 210 - 202 = 8 remain. The band has one nonzero multiplier in each of its first 29
    // columns.
    EXPECT_THAT(calls, ElementsAre("start 10000", "check at 101", "check at 101", "end at 8", "start 10000",
                                   "end at 29"));
}

TEST_F(LuEscape, StopsAtOnceAndGivesADeterminantOfZero)
{
    limit = 5;
    answer = 1;
    Matrix a = randomMatrix(40, 41), v(41, 1, 7);
    double determinant = 7;
    EXPECT_EQ(YkMatGetDet(a.rows(), 41, 0, &determinant), 0);
    EXPECT_EQ(determinant, 0);
    // The sixth multiplier passes the limit of 5 and the check sets the counter back to 0.
    // Determinant and null vector then report success with zeros, whereas the inverse fails.
    EXPECT_THAT(calls, ElementsAre("start 10000", "check at 6", "end at 0"));
    EXPECT_EQ(YkMatGetNullVec(a.rows(), 41, v.flat()), 0);
    EXPECT_EQ(v.values, Values(41, 0));
    EXPECT_EQ(YkMatGetInv(a.rows(), 40), 1);
}

TEST_F(LuEscape, HeedsTheFlagUnlessEscapesAreDisabled)
{
    YkEscStart = [](int interval) { return YkEscFnStart(interval) + YkEscHandler(); };
    const Matrix a = randomMatrix(5, 5);
    EXPECT_EQ(plainFactors(a).result, 1);
    YgEscapeDisable = 1;
    EXPECT_EQ(plainFactors(a).result, 0);
    YgEscapeDisable = 0;
}

TEST(TwoEquations, PivotOnTheRowThatKeepsTheDigits)
{
    struct Case {
        Values a, b;
        double tolerance;
        int result;
        Values x;
    };
    // In the third case a pivot of 1e-17 would give x = 0 instead of 1. In the fourth, pivoting on
    // 1e13 would leave a second pivot of about -1e-13, while the row (1, 0) gives 1e13 + 2 - 1e13
    // = 2 exactly. In the fifth, 1e-9 equals the tolerance and counts as zero.
    const Case cases[] = {
        {{2, 1, 4, 5}, {4, 14}, 1e-9, 0, {1, 2}},   {{0, 1, 1, 0}, {3, 4}, 1e-9, 0, {4, 3}},
        {{1e-17, 1, 1, 1}, {1, 2}, 0, 0, {1, 1}},   {{1, 0, 1e13, 1}, {1, 1e13 + 2}, 1e-9, 0, {1, 2}},
        {{0, 1, 1e-9, 1}, {1, 1}, 1e-9, 1, {7, 7}}, {{1, 2, 2, 4}, {1, 1}, 0, 1, {7, 7}},
        {{1, kNaN, 2, 4}, {1, 1}, 0, 1, {7, 7}},
    };
    for (const Case& system : cases) {
        Values x{7, 7};
        EXPECT_EQ(YkMatSolv2D(system.a.data(), system.b.data(), system.tolerance, x.data()), system.result);
        EXPECT_EQ(x, system.x) << testing::PrintToString(system.a);
    }
}

TEST(ThreeEquations, AreSolvedOrToldDependentOrInconsistent)
{
    // Result 1 sets x[0] to 0, result 2 sets it to 1, and the rest stays. Beside entries of 1024,
    // a pivot of 2^-42, which is 1024 * 2^-52, still counts, but 1e-14 is taken for zero.
    const std::tuple<std::vector<Values>, int, Values> cases[] = {
        {{{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, 0, {2, 3, -1}},
        {{{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}, 1, {0, 7, 7}},
        {{{1, 1, 1, 1}, {1, 1, 1, 2}, {0, 1, 0, 0}}, 2, {1, 7, 7}},
        {{{1024, 0, 0, 0}, {0, 1024, 0, 0}, {0, 0, 1e-14, 1}}, 1, {0, 7, 7}},
        {{{1024, 0, 0, 0}, {0, 1024, 0, 0}, {0, 0, 0x1p-42, 1}}, 0, {0, 0, 0x1p42}},
    };
    for (const auto& [rows, result, expected] : cases) {
        Values x(3, 7);
        EXPECT_EQ(YkMatSolv3D(rows[0].data(), rows[1].data(), rows[2].data(), x.data()), result);
        EXPECT_EQ(x, expected);
    }
}

} // namespace
} // namespace tesk::test
