/*
 * Checks Polin2 and Polin2Wrap on a small grid of random bytes against Lagrange's formula. The
 * fixture builds the grid and two helpers hand it to the interpolators. The tests that check
 * values name the rows and columns the window should cover, from which through() works out the
 * expected value independently. Results land in value_ and error_, so a later call overwrites what
 * an earlier one left.
 */
#include "tesk/math/interpolation.h"

#include "support/faults.h"

#include <cmath>
#include <random>
#include <vector>

namespace tesk::test {
namespace {

using Indices = std::vector<int>;

/// Each row is a block of its own, so that the sanitizers see a read outside it.
class Interpolation : public testing::Test {
protected:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;

    Interpolation() : samples_(kRows, std::vector<unsigned char>(kColumns))
    {
        // The default seed gives the same samples on every run.
        std::mt19937 random;
        for (auto& row : samples_) {
            for (unsigned char& sample : row) sample = static_cast<unsigned char>(random());
            // The pointers stay valid because samples_ already has its full size and its rows are
            // never resized.
            rows_.push_back(row.data());
        }
    }

    /// Lagrange's form over the given rows and columns, which may lie beyond the grid's ends.
    double through(const Indices& rows, const Indices& columns, double x, double y) const
    {
        // The weight is 1 at its own node and 0 at the others. With a single node the product is
        // empty and stays 1.
        const auto weight = [](const Indices& nodes, int node, double position) {
            double product = 1;
            for (const int other : nodes)
                if (other != node) product *= (position - other) / (node - other);
            return product;
        };
        double sum = 0;
        // The weights use the node as given and only the sample index wraps: row -1 reads row 5,
        // column 8 reads column 1.
        for (const int row : rows)
            for (const int column : columns)
                sum += weight(rows, row, x) * weight(columns, column, y) *
                       samples_[(row + kRows) % kRows][(column + kColumns) % kColumns];
        return sum;
    }

    int interpolate(int windowRows, int windowColumns, double x, double y)
    {
        return Polin2(rows_.data(), kRows, kColumns, windowRows, windowColumns, x, y, &value_, &error_);
    }

    int interpolateWrapping(int wrapRows, double x, double y)
    {
        return Polin2Wrap(rows_.data(), kRows, kColumns, 4, 3, wrapRows, x, y, &value_, &error_);
    }

    std::vector<std::vector<unsigned char>> samples_;
    std::vector<unsigned char*> rows_;
    double value_ = NAN;
    double error_ = -1;
};

TEST_F(Interpolation, UsesTheWindowAroundThePositionOrTheNearestInTheGrid)
{
    // At an edge the window slides inward but the position stays, so x = 9 extrapolates from rows
    // 4 and 5. Nine rows asked of a grid of six become all six.
    const struct {
        int windowRows, windowColumns;
        double x, y;
        Indices rows, columns;
    } cases[] = {
        {3, 4, 2.3, 3.6, {1, 2, 3}, {3, 4, 5, 6}}, {4, 2, 0.2, 6.4, {0, 1, 2, 3}, {5, 6}},
        {2, 3, 9, -4, {4, 5}, {0, 1, 2}},          {9, 1, 2.5, 2.5, {0, 1, 2, 3, 4, 5}, {3}},
        {1, 1, -1e300, 1e300, {0}, {6}},
    };
    for (const auto& [windowRows, windowColumns, x, y, rows, columns] : cases) {
        EXPECT_EQ(interpolate(windowRows, windowColumns, x, y), 0);
        EXPECT_NEAR(value_, through(rows, columns, x, y), 1e-9) << x << ", " << y;
    }
}

TEST_F(Interpolation, TheErrorIsWhatTheLastRowChanged)
{
    ASSERT_EQ(interpolate(1, 3, 2.3, 3), 0);
    // A window of one row has no further row to add, so error_ still holds its starting -1.
    EXPECT_EQ(error_, -1);
    ASSERT_EQ(interpolate(3, 3, 2.3, 3), 0);
    // Row 3 is the last of the window 1 to 3 to be added. As y lies exactly on column 3, that
    // column alone gives the expected value.
    EXPECT_NEAR(error_, value_ - through({1, 2}, {3}, 2.3, 3), 1e-11);
}

TEST_F(Interpolation, WrapsEitherTheRowsOrTheColumns)
{
    ASSERT_EQ(interpolateWrapping(1, 0.2, 6.3), 0);
    EXPECT_NEAR(value_, through({-1, 0, 1, 2}, {4, 5, 6}, 0.2, 6.3), 1e-11);
    ASSERT_EQ(interpolateWrapping(0, 0.2, 6.6), 0);
    EXPECT_NEAR(value_, through({0, 1, 2, 3}, {6, 7, 8}, 0.2, 6.6), 1e-11);
    // 2.25 + 6e12 is exact in a double, so the whole periods come off without error and leave 2.25
    // between rows 2 and 3.
    ASSERT_EQ(interpolateWrapping(1, 2.25 + 1e12 * kRows, 3), 0);
    EXPECT_NEAR(value_, through({1, 2, 3, 4}, {3}, 2.25, 3), 1e-11);
    EXPECT_EQ(interpolateWrapping(0, 0, -1e300), 0);
}

TEST_F(Interpolation, FailsWithoutSamplesAPositionOrMemory)
{
    EXPECT_EQ(interpolate(0, 2, 1, 1), 1);
    EXPECT_EQ(interpolate(2, 2, 1, NAN), 1);
    EXPECT_EQ(interpolateWrapping(1, HUGE_VAL, 1), 1);
    EXPECT_EQ(Polin2Wrap(rows_.data(), 0, kColumns, 2, 2, 1, 0, 0, &value_, &error_), 1);

    // With a fault injected the result must be 1, and without one 0, which is what comparing it
    // with the flag says.
    sweep<AllocationFault>([&](auto attempt) {
        int result = -1;
        const bool failed = attempt([&] { result = interpolate(2, 2, 1, 1); });
        EXPECT_EQ(result, failed);
    });
}

} // namespace
} // namespace tesk::test
