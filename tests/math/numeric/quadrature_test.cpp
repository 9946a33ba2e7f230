/*
 * Checks the Gauss quadrature functions by integrating powers, whose integrals are known, and by
 * recording where the integrand is evaluated. Integrands are plain callbacks whose first argument
 * is the caller's data pointer: it carries the degree in the exactness tests and the list of
 * visits in the order test. A nonzero return from a callback stops the integration and becomes its
 * result. Other tests cover integrands with several components and requests that are refused.
 */
#include "tesk/math/quadrature.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace tesk::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

int power(void* degree, double x, double* value)
{
    *value = std::pow(x, *static_cast<int*>(degree));
    return 0;
}

double integralOfPower(int degree, double a, double b)
{
    return (std::pow(b, degree + 1) - std::pow(a, degree + 1)) / (degree + 1);
}

TEST(Quadrature, FixedRulesAreExactUpToTheirDegree)
{
    // The exponent of y is half that of x, so mixing up the two axes would change the result.
    const auto productOfPowers = [](void* data, double x, double y, double* value) {
        const int degree = *static_cast<int*>(data);
        *value = std::pow(x, degree) * std::pow(y, degree / 2);
        return 0;
    };
    for (const int order : {4, 8, 16}) {
        // A Gauss rule with n points is exact up to degree 2n - 1: 7, 15 and 31 for these orders.
        for (int degree = 0; degree < 2 * order; ++degree) {
            SCOPED_TRACE(testing::Message() << "order " << order << ", degree " << degree);
            double integral = NAN;
            // The interval is not symmetric about 0; otherwise odd powers would cancel whatever
            // the weights were.
            EXPECT_EQ(YkGaussQuad1D(&degree, power, -0.9, 1, order, &integral), 0);
            EXPECT_NEAR(integral, integralOfPower(degree, -0.9, 1), 1e-14);
            // The limits of y run downwards, so the integral must come out with the opposite sign.
            EXPECT_EQ(YkGaussQuad2D(&degree, productOfPowers, -0.9, 1, 1, 0.25, order, &integral), 0);
            EXPECT_NEAR(integral, integralOfPower(degree, -0.9, 1) * integralOfPower(degree / 2, 1, 0.25),
                        1e-14);
        }
    }
}

TEST(Quadrature, CompositeRulesAreExactUpToTheirDegree)
{
    for (int points = 1; points <= 9; ++points) {
        // Nine points are held only to degree 15, the same as eight.
        for (int degree = 0; degree < 2 * std::min(points, 8); ++degree) {
            for (const int segments : {1, 3}) {
                double integral = NAN;
                EXPECT_EQ(YkGQIntegral1D(&degree, power, -0.9, 1, segments, points, 1, &integral), 0);
                EXPECT_NEAR(integral, integralOfPower(degree, -0.9, 1), 1e-14)
                    << points << " points, degree " << degree;
            }
        }
    }
}

TEST(Quadrature, VisitsItsPointsInOrderUntilTheIntegrandFails)
{
    using Visits = std::vector<double>;
    // Being static, visit can be used by the next lambda without a capture, which keeps that
    // lambda convertible to a function pointer.
    static constexpr auto visit = [](void* data, double x, double* value) {
        *value = 1;
        static_cast<Visits*>(data)->push_back(x);
        return static_cast<Visits*>(data)->size() == 4 ? -7 : 0;
    };
    const auto visitQuadrant = [](void* data, double x, double y, double* value) {
        // Numbers the quadrants: 1 is added for positive x and 2 for positive y.
        return visit(data, (x > 0) + 2 * (y > 0), value);
    };
    double integral = 0;

    Visits fixed;
    EXPECT_EQ(YkGaussQuad1D(&fixed, visit, -1, 1, 16, &integral), -7);
    EXPECT_THAT(
        fixed, ElementsAre(-0.9894009348391843, 0.9894009348391843, -0.9445750223032507, 0.9445750223032507));
    // The fourth point fails, so its pair adds nothing and only the outermost pair, both with
    // value 1, is in the sum.
    EXPECT_EQ(integral, 2 * 0.02715245979926095);

    Visits quadrants;
    EXPECT_EQ(YkGaussQuad2D(&quadrants, visitQuadrant, -1, 1, -1, 1, 4, &integral), -7);
    EXPECT_THAT(quadrants, ElementsAre(0, 1, 2, 3));

    Visits composite;
    // The segments are -1 to 1 and 1 to 3, each visited in ascending order, so the fourth point is
    // the first of the second segment, 2 - √0.6.
    EXPECT_EQ(YkGQIntegral1D(&composite, visit, -1, 3, 2, 3, 1, &integral), -7);
    const double outer = std::sqrt(0.6);
    EXPECT_THAT(composite, ElementsAre(DoubleNear(-outer, 1e-15), 0, DoubleNear(outer, 1e-15),
                                       DoubleNear(2 - outer, 1e-15)));
}

TEST(Quadrature, ComponentsThatAreNotWrittenKeepTheirLastValues)
{
    const auto writesLastOnce = [](void*, double x, double* values) {
        values[0] = x;
        if (x < 1) values[10] = 5;
        return 0;
    };
    double integrals[11];
    // The midpoints 0.5, 1.5, 2.5 and 3.5 add up to 8. The last component is written only at 0.5,
    // and its 5 counts again in each of the four segments, giving 20. Components never written
    // count as 0.
    EXPECT_EQ(YkGQIntegral1D(nullptr, writesLastOnce, 0, 4, 4, 1, 11, integrals), 0);
    EXPECT_THAT(integrals, ElementsAre(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20));
}

TEST(Quadrature, RefusesWhatItHasNoRuleFor)
{
    const auto outcome = [](auto integrate, auto... arguments) {
        double integral = 9;
        // The integrand is null, so it must not be called in any of these cases.
        const int result = integrate(nullptr, nullptr, 0, 1, arguments..., &integral);
        return std::pair(result, integral);
    };
    EXPECT_EQ(outcome(YkGaussQuad1D, 6), std::pair(3, 0.0));
    EXPECT_EQ(outcome(YkGaussQuad2D, 0, 1, 2), std::pair(3, 0.0));
    // Twelve components are refused before the output is touched, while zero points are refused
    // after it was set to 0. No segments at all is a success with integral 0.
    EXPECT_EQ(outcome(YkGQIntegral1D, 1, 4, 12), std::pair(1, 9.0));
    EXPECT_EQ(outcome(YkGQIntegral1D, 1, 0, 1), std::pair(1, 0.0));
    EXPECT_EQ(outcome(YkGQIntegral1D, 0, 4, 1), std::pair(0, 0.0));
}

} // namespace
} // namespace tesk::test
