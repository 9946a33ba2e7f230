/*
 * Builds polynomials from known roots and checks that the solvers give those roots back.
 * Coefficient vectors start with the constant, product() and withRoots() multiply factors
 * together, and two helpers call the solvers: rootsOf() takes a plain list from YkPolyEqnSolv,
 * while multipleRootsOf() takes values with multiplicities from the cubic and quartic solvers. The
 * results keep the solver's order, so a test that compares lists also checks that order unless it
 * sorts first.
 */
#include "tesk/math/polynomials.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <vector>

namespace tesk::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::Pointwise;

using Values = std::vector<double>;
using Roots = std::vector<std::pair<double, int>>;

/// Coefficients come with the constant first.
Values product(const Values& a, const Values& b)
{
    // Degrees add, so the sizes add less one: {-1, 1} times {-2, 1} gives {2, -3, 1}. Neither
    // factor may be empty.
    Values result(a.size() + b.size() - 1);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) result[i + j] += a[i] * b[j];
    return result;
}

Values withRoots(const Values& roots, double leading = 1)
{
    Values polynomial = {leading};
    for (const double root : roots) polynomial = product(polynomial, {-root, 1});
    return polynomial;
}

Values rootsOf(const Values& coefficients, double tolerance = 1e-9)
{
    // A polynomial has no more real roots than its degree, so this is room enough; the solver's
    // count then trims the list.
    Values roots(coefficients.size() - 1);
    int count = -1;
    EXPECT_EQ(
        YkPolyEqnSolv(tolerance, static_cast<int>(roots.size()), coefficients.data(), &count, roots.data()),
        0);
    roots.resize(count);
    return roots;
}

// Takes four or five coefficients, for a cubic or a quartic; other sizes would be read as a
// quartic, past the end if shorter. The solvers want the highest coefficient first, hence the
// reversed arguments.
Roots multipleRootsOf(const Values& c, double tolerance = 1e-6)
{
    int multiplicities[4];
    double values[4];
    const int count = c.size() == 4
                          ? YkPolyEqn3Solv(c[3], c[2], c[1], c[0], tolerance, multiplicities, values)
                          : YkPolyEqn4Solv(c[4], c[3], c[2], c[1], c[0], tolerance, multiplicities, values);
    Roots roots;
    for (int i = 0; i < count; ++i) roots.emplace_back(values[i], multiplicities[i]);
    return roots;
}

auto areNear(const Values& expected, double tolerance = 1e-12)
{
    return Pointwise(DoubleNear(tolerance), expected);
}

auto root(double value, int multiplicity)
{
    return Pair(DoubleNear(value, 1e-7), multiplicity);
}

TEST(Polynomials, FindsEveryRealRootOfRandomProducts)
{
    std::mt19937 random;
    const auto between = [&](double low, double high) {
        return low + (high - low) * static_cast<double>(random() % 1000) / 1000;
    };
    for (int trial = 0; trial < 2000 && !HasFailure(); ++trial) {
        const int degree = 1 + trial % 4;
        const int complexPairs = static_cast<int>(random() % (degree / 2 + 1));
        Values expected;
        // The ranges start at -4, -2, 0 and 2 and are 1.5 wide, so the roots come out ascending
        // and at least 0.5 apart, ready to compare with the sorted result.
        for (int i = 0; i < degree - 2 * complexPairs; ++i)
            expected.push_back(between(2 * i - 4, 2 * i - 2.5));
        Values polynomial = withRoots(expected, between(0.5, 3) * (trial % 3 ? 1 : -1));
        // With a constant of at least 2 and a middle coefficient of at most 2 in size, the
        // discriminant is at most 4 - 8, so these factors add no real root.
        for (int i = 0; i < complexPairs; ++i)
            polynomial = product(polynomial, {between(2, 9), between(-2, 2), 1});

        Values found = rootsOf(polynomial);
        std::sort(found.begin(), found.end());
        EXPECT_THAT(found, areNear(expected, 1e-5)) << testing::PrintToString(polynomial);
    }
}

TEST(Polynomials, RootsComeInTheirFixedOrder)
{
    // Of two roots the one larger in magnitude comes first, whatever its sign.
    EXPECT_THAT(rootsOf(withRoots({1, 2})), ElementsAre(2, 1));
    EXPECT_THAT(rootsOf(withRoots({1, -2})), ElementsAre(-2, 1));
    EXPECT_THAT(rootsOf(withRoots({1, 2, 4})), areNear({4, 1, 2}));
    EXPECT_THAT(rootsOf(withRoots({1, -1, 2, -2})), areNear({-2, -1, 1, 2}));
    EXPECT_THAT(multipleRootsOf({2, -3, 1, 5e-11}), ElementsAre(root(1, 1), root(2, 1)));
}

TEST(Polynomials, ReportsMultiplicities)
{
    EXPECT_THAT(multipleRootsOf(withRoots({1, 1, 1})), ElementsAre(root(1, 3)));
    EXPECT_THAT(multipleRootsOf(withRoots({1, 1, -2})), ElementsAre(root(-2, 1), root(1, 2)));
    EXPECT_THAT(multipleRootsOf(withRoots({1, 1, -2, -2})), ElementsAre(root(-2, 2), root(1, 2)));
    EXPECT_THAT(multipleRootsOf(product(withRoots({3, 3}), {1, 0, 1})), ElementsAre(root(3, 2)));
    EXPECT_THAT(multipleRootsOf({1, -2, 1, 0, 0}), ElementsAre(root(1, 2)));
    EXPECT_THAT(multipleRootsOf({6, 2, 0, 0}), ElementsAre(root(-3, 1)));
    EXPECT_THAT(multipleRootsOf({6, 0, 0, 0}), IsEmpty());
    // The roots would be 1 and -1, but at this tolerance every coefficient counts as zero.
    EXPECT_THAT(multipleRootsOf({-1e-13, 0, 0, 0, 1e-13}), IsEmpty());

    // The quadratic's c / a is taken as twice (c / 2) / a, and half the least double is 0.
    EXPECT_THAT(multipleRootsOf({0x1p-1074, 0, 1e-12, 0}, 0), ElementsAre(root(0, 1), root(0, 1)));
}

TEST(Polynomials, TheToleranceMergesCloseRoots)
{
    // The roots are 1 plus or minus 1e-4, complex or real, as 1e-4 is the square root of 1e-8. A
    // tolerance of 1e-3 takes them for one root, listed once; 1e-5 does not.
    EXPECT_THAT(rootsOf({1 + 1e-8, -2, 1}, 1e-3), ElementsAre(1));
    EXPECT_THAT(rootsOf({1 - 1e-8, -2, 1}, 1e-3), ElementsAre(1));
    EXPECT_THAT(rootsOf({1 + 1e-8, -2, 1}, 1e-5), IsEmpty());
    // The square roots of 0.009 and 0.011 are about 0.095 and 0.105. A tolerance of 5 would merge
    // both pairs, so it must be taking effect as a smaller one, near 0.1.
    EXPECT_THAT(multipleRootsOf({1.009, -2, 1, 0}, 5), ElementsAre(root(1, 2)));
    EXPECT_THAT(multipleRootsOf({1.011, -2, 1, 0}, 5), IsEmpty());
}

TEST(Polynomials, DropsNegligibleLeadingCoefficients)
{
    EXPECT_THAT(rootsOf({6, 2, 1e-10, 0, 0, -1e-10}), ElementsAre(-3));
    EXPECT_THAT(rootsOf({6, 2, 0}, 0), ElementsAre(-3));
    EXPECT_THAT(rootsOf({0, 0, 1}, 0), ElementsAre(0, 0));

    // The first two have nothing but a constant left and the third is truly of degree five. The
    // null roots pointer is allowed because no root gets written.
    for (const Values& unsolvable : {Values{1}, Values{1, 1e-10, 0}, Values{1, 0, 0, 0, 0, 1}}) {
        int count = -1;
        EXPECT_EQ(
            YkPolyEqnSolv(1e-9, static_cast<int>(unsolvable.size()) - 1, unsolvable.data(), &count, nullptr),
            1);
        EXPECT_EQ(count, 0);
    }
}

TEST(Polynomials, TheSquareOfAComplexPairHasNoRoots)
{
    for (const Values& pair : {Values{1, 0, 1}, Values{5, 2, 1}, Values{0.7, -0.3, 1.1}, Values{400, 3, 1}})
        EXPECT_THAT(rootsOf(product(pair, pair)), IsEmpty()) << testing::PrintToString(pair);
}

TEST(Polynomials, ADoubleRootBesideOthersIsKeptThroughTheRounding)
{
    // Here the factors' radicand comes out a little below zero.
    EXPECT_THAT(rootsOf(withRoots({-1.5, 0.5, -0.5, -0.5})), areNear({-1.5, 0.5, -0.5, -0.5}, 1e-7));

    // Here the resolvent's roots nearly coincide, and rounding takes the cosine past 1.
    std::mt19937 random;
    const auto between = [&](double low, double high) {
        return low + (high - low) * static_cast<double>(random() % 100000) / 100000;
    };
    for (int trial = 0; trial < 20000 && !HasFailure(); ++trial) {
        const double root = between(-2, 2);
        // The discriminant is at most 1 - 2, so the double root is the only real one.
        const Values quadratic = {between(0.5, 2.5), between(-1, 1), 1};
        const Values polynomial = product(withRoots({root, root}), quadratic);
        EXPECT_THAT(rootsOf(polynomial), testing::Each(DoubleNear(root, 1e-5)))
            << testing::PrintToString(polynomial);
    }
}

TEST(Polynomials, SmallRootsSurviveBesideAHugeOne)
{
    for (const double huge : {2e5, -3e6, 1e8, -1e9}) {
        // Scaling by 1 / huge keeps the lower coefficients moderate and makes the leading one
        // tiny, down to 1e-9 in size, yet still above the tolerance of 1e-12.
        Values found = rootsOf(withRoots({1, 2, huge}, 1 / huge), 1e-12);
        ASSERT_EQ(found.size(), 3) << huge;
        // Dividing the huge root by itself lets one absolute tolerance serve all three. It comes
        // first when positive and second when negative.
        found[huge > 0 ? 0 : 1] /= huge;
        EXPECT_THAT(found, areNear(huge > 0 ? Values{1, 1, 2} : Values{2, 1, 1}, 1e-2)) << huge;
        EXPECT_EQ(rootsOf(product({-huge, 1}, {3, -3, 1})).size(), 1) << huge;
    }
    // The third root is near -1e9. A leading 1e-9 is still kept at this tolerance, where 5e-11 is
    // dropped.
    EXPECT_THAT(multipleRootsOf({2, -3, 1, 1e-9}), ElementsAre(root(2, 1), testing::_, root(1, 1)));
}

TEST(Polynomials, AMultipleRootStaysWholeBesideAHugeOneOrAsIt)
{
    EXPECT_THAT(multipleRootsOf(withRoots({1e5, 1e5, 1e5})), ElementsAre(root(1e5, 3)));
    // Rounding must not split the double root even though a tolerance of 0 gives no help in
    // merging it.
    EXPECT_THAT(multipleRootsOf(withRoots({313791, 313791, -6}), 0),
                ElementsAre(root(-6, 1), root(313791, 2)));
    EXPECT_THAT(multipleRootsOf(withRoots({-13, -13, 138829}), 1e-9),
                ElementsAre(root(138829, 1), root(-13, 2)));
}

TEST(Polynomials, ATinyPairBesideAHugeRootIsMergedOnlyWhenItIsReal)
{
    // The pair is about 3.2e-7 from 0, under the tolerance of 1e-6, so closeness alone cannot
    // decide: the complex pair must vanish and the real one become a double 0.
    EXPECT_THAT(multipleRootsOf(product({-1e6, 1}, {1e-13, 0, 1})), ElementsAre(root(1e6, 1)));
    EXPECT_THAT(multipleRootsOf(product({-1e6, 1}, {-1e-13, 0, 1})), ElementsAre(root(1e6, 1), root(0, 2)));
}

TEST(Polynomials, NearlyDoubleRootsGiveNumbersAndNotANumberPassesThrough)
{
    // Sevenths are mostly inexact in binary, so rounding can push the double root's radicand to
    // either side of zero.
    for (int i = 1; i < 2000; ++i)
        for (const double found : rootsOf(withRoots({i / 7.0, i / 7.0, -1}), 0))
            ASSERT_TRUE(std::isfinite(found)) << i;

    for (const Values& polynomial : {Values{NAN, 1, 1}, Values{1, 1, NAN, 1}, Values{1, NAN, 1, 1, 1}})
        EXPECT_THAT(rootsOf(polynomial), testing::Each(testing::IsNan()));
}

} // namespace
} // namespace tesk::test
