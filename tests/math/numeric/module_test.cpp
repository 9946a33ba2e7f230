#include "tesk/math_api.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tesk::test {
namespace {

TEST(MathModule, StartingFillsTheTablesAndClearsTheHooks)
{
    startTools();
    EXPECT_EQ(YkMathErrID(), -1);
    EXPECT_EQ(YgFtrVersion, 32000);
    YgOptimMarchReactor.gradientSupplier = [](void*) { return 0; };
    YgMathDbgLevel = YgMathDbgGroup = 3;
    YgIdentMat3.m[1][3] = 7;

    ASSERT_EQ(YkMathInit(0, nullptr), 0);

    EXPECT_GE(YkMathErrID(), 0);
    EXPECT_EQ(YgOptimMarchReactor.gradientSupplier, nullptr);
    EXPECT_EQ(YgMathDbgLevel + YgMathDbgGroup, 0);
    EXPECT_EQ(Ygepsilon, 0x1p-53);
    EXPECT_EQ(YgIdentMat3.identity, 1);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_EQ(YgIdentMat3.m[row][column], row == column);
    for (int degrees = 0; degrees <= 360; ++degrees) {
        const double angle = std::atan2(-Sin[degrees], -Cos[degrees]) + std::numbers::pi;
        EXPECT_NEAR(std::remainder(angle * 180 / std::numbers::pi - degrees, 360), 0, 1e-12);
    }
    EXPECT_EQ(Sin[90], 1);
    EXPECT_LT(Sin[360], 0) << "computed, not copied from the first entry";
}

TEST(MathModule, KeepsItsAlertFileOverARestart)
{
    startTools();
    ASSERT_EQ(YkMathInit(0, nullptr), 0);
    const int id = YkMathErrID();
    EXPECT_EQ(YkMathExit(), 0);
    EXPECT_EQ(YkMathErrID(), id);
    EXPECT_EQ(YkMathInit(0, nullptr), 0);
    EXPECT_EQ(YkMathErrID(), id);
}

TEST(MathModule, FillsNothingWithoutItsFiles)
{
    startTools();
    for (const char* file : {"text/Math.ALERT", "text/Math.MSG"}) {
        installTexts();
        ASSERT_TRUE(std::filesystem::remove(file));
        EXPECT_EQ(YkMathInit(0, nullptr), 1) << file;
        EXPECT_EQ(Cos[0], 0);
    }
}

} // namespace
} // namespace tesk::test
