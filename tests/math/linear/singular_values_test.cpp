/*
 * Checks the singular value decomposition mostly by its properties: the factors must multiply back
 * to the matrix, and the columns of u and v must be orthonormal. `Decomposition` calls the library
 * in its constructor on a copy of the matrix, so the original stays at hand for comparison.
 * Further tests cover the limit below which a reflection is dropped, refused input, failing
 * memory, and the least squares solve that takes the factors as its input.
 */
#include "matrix.h"

#include "support/faults.h"

#include <optional>

namespace tesk::test {
namespace {

using testing::Each;
using testing::ElementsAre;

struct Decomposition {
    // The library replaces `u` in place by the left factor. `w` and `v` start as NaNs, so an entry
    // left unwritten makes the distances infinite.
    explicit Decomposition(const Matrix& a) : u(a), w(a.width, kNaN), v(a.width, a.width, kNaN)
    {
        result = YkMatSvd(u.rows(), a.height, a.width, w.data(), v.rows());
    }

    Matrix u;
    Values w;
    Matrix v;
    int result;
};

double reconstructionError(const Decomposition& svd, const Matrix& a)
{
    // Multiplies column j of u by w[j], which saves building the diagonal matrix.
    const Matrix scaled =
        Matrix::from(a.height, a.width, [&](int i, int j) { return svd.u(i, j) * svd.w[j]; });
    return distance(scaled * transposed(svd.v), a);
}

void expectDecomposes(const Matrix& a, double tolerance)
{
    const Decomposition svd(a);
    ASSERT_EQ(svd.result, 0);
    EXPECT_LT(reconstructionError(svd, a), tolerance);
    // u has as many columns as `a`, so those that belong to zero singular values must be
    // orthonormal too.
    EXPECT_LT(distance(transposed(svd.u) * svd.u, identity(a.width)), 1e-13);
    EXPECT_LT(distance(transposed(svd.v) * svd.v, identity(a.width)), 1e-13);
    EXPECT_THAT(svd.w, Each(testing::Ge(0)));
}

TEST(Svd, ReconstructsMatricesOfAnyShapeAndRank)
{
    for (const auto& [m, n] : {std::pair(1, 1), {5, 1}, {2, 2}, {7, 4}, {12, 12}, {40, 25}}) {
        SCOPED_TRACE(testing::Message() << m << " x " << n);
        expectDecomposes(randomMatrix(m, n), 1e-11);
        // The rank is at most n / 2; for n = 1 the inner size is 0 and the product is a zero
        // matrix.
        expectDecomposes(randomMatrix(m, n / 2) * randomMatrix(n / 2, n), 1e-11);
        // Ones on the diagonal and just above it, but with zeros on the diagonal in rows 0, 3, 6
        // and so on.
        expectDecomposes(Matrix::from(m, n, [](int i, int j) { return j == i + 1 || (j == i && i % 3); }),
                         1e-11);
        // For entries up to 1e6, 1e-7 is a relative error of 1e-13.
        expectDecomposes(1e6 * randomMatrix(m, n), 1e-7);
    }
}

TEST(Svd, KeepsAReflectionOfNoiseThatMovedTheRestOfTheMatrix)
{
    // The first two columns are equal, so once the first is reduced, the lower part of the second
    // is nothing but rounding noise.
    expectDecomposes(Matrix::of({{0, 0, 2000}, {2000, 2000, 0}, {4000, 4000, 0}}), 1e-8);
    for (int round = 0; round < 60; ++round) {
        const int n = 3 + round % 10;
        // All singular values are 3000 here, and reducing a column leaves noise in the rest of its
        // row.
        expectDecomposes(3000 * Decomposition(randomMatrix(n, n)).u, 1e-5);
    }
}

TEST(Svd, KeepsThatReflectionByWhatItMovedBesideTheLargestEntry)
{
    // The second column's lower part is noise, and its reflection moves the third column's lower part by a
    // few times `size`. What counts is 1e-9 of the largest entry, or 1e-11 when that is more: here 1e-3 and
    // 1e-11. Below that the reflection is left out, as stored models have it, and the factors are out by as
    // much.
    for (const auto& [largest, size] : {std::pair(1e6, 4e-4), {1e-3, 4e-12}}) {
        for (const bool isKept : {true, false}) {
            SCOPED_TRACE(testing::Message() << largest << (isKept ? " kept" : " left out"));
            // A reflection that takes (1, 1) to a negative multiple of (1, 0) changes the first
            // entry of (m, 2m) by about 3.12 m. For m = 4e-4 that is 1.25e-3 and for 2.5e-4 it is
            // 7.8e-4, on either side of 1e-3.
            const double moved = isKept ? size : size / 1.6;
            const Matrix a = Matrix::of({{largest, 0, 0}, {0, 7e-13, moved}, {0, 7e-13, 2 * moved}});
            const Decomposition svd(a);
            ASSERT_EQ(svd.result, 0);
            // Bounded from both sides, so moving the limit either way fails one of the cases.
            if (isKept)
                EXPECT_LT(reconstructionError(svd, a), moved / 2);
            else
                EXPECT_GT(reconstructionError(svd, a), moved);
        }
    }
}

TEST(Svd, LeavesValuesUnsortedAndPutsTheirSignsIntoV)
{
    // The factors multiply back to -1 * 3 * -1 = 3 and -1 * 5 * 1 = -5.
    const Decomposition svd(Matrix::of({{3, 0}, {0, -5}}));
    EXPECT_THAT(svd.w, ElementsAre(3, 5));
    EXPECT_THAT(svd.u.values, ElementsAre(-1, 0, 0, -1));
    EXPECT_THAT(svd.v.values, ElementsAre(-1, 0, 0, 1));
    // Entries this small count as zero, so all values are exactly 0.
    EXPECT_THAT(Decomposition(1e-14 * randomMatrix(4, 3)).w, Each(0));
}

TEST(Svd, FailsForAWideMatrixAndEndsOnValuesThatAreNotFinite)
{
    const Matrix wide = randomMatrix(2, 3);
    EXPECT_EQ(Decomposition(wide).result, 1);
    // A refused matrix must be left as it was.
    EXPECT_EQ(Decomposition(wide).u.values, wide.values);
    EXPECT_EQ(Decomposition(Matrix(2, 0)).result, 1);

    for (const double special : {kNaN, kInfinity}) {
        Matrix a = randomMatrix(4, 4);
        a(1, 2) = special;
        EXPECT_EQ(Decomposition(a).result, 1);
    }
}

TEST(Svd, ChangesNothingWhenMemoryRunsOut)
{
    const Matrix a = randomMatrix(4, 3);
    sweep<AllocationFault>([&](auto attempt) {
        // Optional, so that the construction takes place inside the attempt; it is read after a
        // failure as well.
        std::optional<Decomposition> svd;
        const bool hasFailed = attempt([&] { svd.emplace(a); });
        EXPECT_EQ(svd->result, hasFailed);
        EXPECT_EQ(svd->u.values == a.values, hasFailed);
    });
}

TEST(Svd, SolvesLeastSquaresWithTheLeastNorm)
{
    const Matrix b = randomMatrix(6, 1);
    Matrix a = randomMatrix(6, 3), x(3, 1);
    // Equal columns make the rank 2, so many x fit equally well; the one of least norm shares the
    // weight evenly between x0 and x2.
    for (int i = 0; i < 6; ++i) a(i, 2) = a(i, 0);
    Decomposition svd(a);
    // Rounding leaves a tiny value instead of 0, and dividing by it would swamp the solution.
    std::replace_if(
        svd.w.begin(), svd.w.end(), [](double value) { return value < 1e-12; }, 0);
    const auto solve = [&] {
        return YkMatSvdFBS(svd.u.rows(), svd.w.data(), svd.v.rows(), 6, 3, b.flat(), x.flat());
    };

    ASSERT_EQ(solve(), 0);
    // The normal equations hold for any least squares solution; the check after them picks out the
    // shortest.
    EXPECT_LT(distance(transposed(a) * a * x, transposed(a) * b), 1e-11);
    EXPECT_NEAR(x(0, 0), x(2, 0), 1e-11);
    // In force until the end of the test, so the second solve runs out of memory.
    const AllocationFault fault;
    EXPECT_EQ(solve(), 1);
}

} // namespace
} // namespace tesk::test
