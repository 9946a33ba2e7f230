#include "math/linear/kernel.h"

#include "tesk/math_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace tesk::test {
namespace {

/// The products in all four modes and both factorisations of a random n x n matrix, end to end.
std::vector<double> resultsFor(int n)
{
    std::mt19937 random(n);
    std::vector<double> a(static_cast<std::size_t>(n) * n);
    for (double& value : a) value = std::uniform_real_distribution<double>(-1, 1)(random);

    std::vector<double> results;
    const auto appendCopy = [&] { return &*results.insert(results.end(), a.begin(), a.end()); };
    for (int mode = 0; mode < 4; ++mode)
        YkMatMult(a.data(), n, n, n, mode % 2, a.data(), n, n, n, mode / 2, appendCopy(), n);

    std::vector<int> order(n);
    EXPECT_EQ(YkMatFullLuD(appendCopy(), n, order.data()), 0);

    std::vector<double*> rows{appendCopy()};
    for (int i = 1; i < n; ++i) rows.push_back(rows.back() + n);
    EXPECT_EQ(YkMatFullPvtLuD(rows.data(), n, order.data()), 0);
    return results;
}

TEST(VectorKernel, GivesTheBitsOfThePlainLoop)
{
    if (!linear::useVectorKernel(true)) GTEST_SKIP() << "this processor has no AVX";

    for (const int n : {1, 3, 4, 7, 8, 13, 16, 30, 64, 141}) {
        ASSERT_FALSE(linear::useVectorKernel(false));
        const std::vector<double> plain = resultsFor(n);
        ASSERT_TRUE(linear::useVectorKernel(true));
        EXPECT_EQ(std::memcmp(resultsFor(n).data(), plain.data(), plain.size() * sizeof(double)), 0) << n;
    }
}

} // namespace
} // namespace tesk::test
