/*
 * Feeds routines from a generator with a fixed sequence and folds the bits of their results into
 * one 64-bit digest, which must equal the recorded one. Each routine starts with a fresh Trial, so
 * its digest does not depend on the routines before it, but within a routine one more or one fewer
 * draw shifts all that follow.
 */
#include "digests.h"

namespace tesk::test {

int Trial::whole(int low, int high)
{
    // Needs high >= low. For -2 to 2 the remainder is 0 to 4.
    return low + static_cast<int>(random_() % (high - low + 1));
}

double Trial::value()
{
    // The top 53 bits times 2^-52 give a number from 0 to just under 2 without rounding, hence -1
    // to just under 1. Coarse rounds give -1, -0.5, 0, 0.5 or 1.
    return isCoarse_ ? whole(-2, 2) / 2.0 : static_cast<double>(random_() >> 11) * 0x1p-52 - 1;
}

Values Trial::values(int count)
{
    return matrix(1, count).values;
}

Matrix Trial::matrix(int height, int width)
{
    return Matrix::from(height, width, [&](int, int) { return value(); });
}

double Trial::scaledValue()
{
    const int exponent = whole(-50, 20);
    return std::ldexp(value(), exponent);
}

void Trial::add(double result)
{
    constexpr std::uint64_t kOddMultiplier = 0x9e3779b97f4a7c15;
    const auto bits = std::bit_cast<std::uint64_t>(std::isnan(result) ? kNaN : result);
    // Without the added 1, recording 0.0 into a digest of 0 would leave it 0, and leading zeros
    // would go unnoticed.
    digest_ = ((digest_ ^ bits) + 1) * kOddMultiplier;
    digest_ ^= digest_ >> 32; // or two flipped signs would cancel
}

std::uint64_t Trial::digestOf(void (*round)(Trial&))
{
    constexpr int kRounds = 200;
    Trial trial;
    for (int i = 0; i < kRounds; ++i) {
        trial.isCoarse_ = i % 4 == 3;
        round(trial);
    }
    return trial.digest_;
}

void expectRecordedDigests()
{
    ASSERT_EQ(YkMathGlobal(0, nullptr), 0);
    for (const std::span<const Routine> routines : {linearRoutines(), numericRoutines()}) {
        for (const Routine& routine : routines) {
            const int version = YgFtrVersion;
            const std::uint64_t digest = Trial::digestOf(routine.round);
            // Some routines set this global to a version that they draw, which must not leak into
            // the next routine or test.
            YgFtrVersion = version;
            EXPECT_TRUE(digest == routine.digest) << routine.name << " gives 0x" << std::hex << digest;
        }
    }
}

} // namespace tesk::test
