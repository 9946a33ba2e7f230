/*
 * Exercises the numeric routines, from optimiser and equation solver to rounding and geometric
 * tests, with inputs chosen to reach their branches: ties, zeros, near misses and values far out
 * of scale. Solvers and integrators get their problem as a callback whose state travels through a
 * void pointer. Routines that behave differently by version first draw one into the global
 * YgFtrVersion. The table at the end ties each function to its digest.
 */
#include "digests.h"

#include <array>

namespace tesk::test {
namespace {

/// One from each stretch of versions in which no result changed.
void drawVersion(Trial& t)
{
    // The setting is global and outlasts the round; expectRecordedDigests puts the old one back
    // after the last round.
    YgFtrVersion = std::array{1000, 1343, 1900, 2000, 2210}[t.whole(0, 4)];
}

/// A curved valley with a slope of its own. Every point that it is asked for counts as a result.
void optimiser(Trial& t)
{
    // The callback has no captures, so that it converts to a plain function pointer; what it
    // needs, the trial included, comes in through this struct.
    struct Valley {
        Trial& trial;
        Values slopes;
    };
    const auto objective = [](void* data, double* x, double* value) {
        const Valley& valley = *static_cast<Valley*>(data);
        *value = 0;
        for (std::size_t i = 0; i < valley.slopes.size(); ++i) {
            // Each coordinate is drawn towards the square of the one before, and the first towards
            // 0.3. Without slopes the lowest point would be at 0.3, 0.09, 0.0081 and so on.
            const double across = x[i] - (i == 0 ? 0.3 : x[i - 1] * x[i - 1]);
            *value += 5 * across * across + valley.slopes[i] * x[i];
            // Recording inside the callback makes the number and order of evaluations count, not
            // just the optimum. These points enter the digest before the return code, x and best,
            // as the call finishes before record adds its arguments.
            valley.trial.record(x[i]);
        }
        return 0;
    };
    const int n = t.whole(1, 5), maximise = t.whole(0, 1);
    Valley valley{t, t.values(n)};
    // Column 0 is the lower end and column 1 the upper. The starting point, drawn from -1 to 1, is
    // within the bounds.
    const Matrix bounds = Matrix::from(n, 2, [](int, int end) { return end == 0 ? -1 : 1; });
    Values x = t.values(n);
    double best = 0;
    t.record(YkOptimMarch(maximise, n, objective, &valley, bounds.flat(), 1e-9, 20, x.data(), &best), x,
             best);
    t.record(YkOptimNoGradient());
}

/// A x + x³ = b. A Jacobian that is far too small keeps the solver halving until it starts again.
void newton(Trial& t)
{
    struct Cubics {
        Matrix equations; ///< A, and b as a last column
        double shareOfJacobian;
    };
    const auto system = [](double* x, double* residuals, double** jacobian, void* data) {
        const auto& [equations, share] = *static_cast<Cubics*>(data);
        const int n = equations.height;
        for (int i = 0; i < n; ++i) {
            // The residual is x³ - b, to which the loop adds A x. For one equation with A = 0.5, b
            // = 1 and x = 1 it is 0.5, and the true derivative is 0.5 + 3 = 3.5.
            residuals[i] = x[i] * x[i] * x[i] - equations(i, n);
            for (int j = 0; j < n; ++j) {
                residuals[i] += equations(i, j) * x[j];
                jacobian[i][j] = share * (equations(i, j) + (i == j ? 3 * x[i] * x[i] : 0));
            }
        }
        return 0;
    };
    drawVersion(t);
    const int n = t.whole(1, 17), sign = t.whole(0, 3) == 0 ? -1 : 1;
    // With a share of 0.26 the Jacobian is about a quarter of the true one, so a Newton step comes
    // out nearly four times too long. This happens in about one round of four.
    Cubics cubics{t.matrix(n, n + 1), t.whole(0, 3) == 0 ? 0.26 : 1};
    const Matrix bounds = Matrix::from(n, 2, [](int, int end) { return end == 0 ? -2 : 2; });
    // Marks about one unknown in eight as periodic.
    const Matrix periodic = Matrix::from(n, 1, [&](int, int) { return t.whole(0, 7) == 0; });
    const Values start = t.values(n), scales(n, 1), tolerances(n, 1e-9);
    Values x(n), ratios(n);
    int notConverged = 0;
    t.record(YkEqnSolvNR(sign * n, system, &cubics, bounds.flat(), periodic.flat(), start.data(),
                         scales.data(), tolerances.data(), x.data(), &notConverged, ratios.data()),
             x, ratios);
}

/// True cubics and quartics need powers and cosines.
void quadraticRoots(Trial& t)
{
    const double c[] = {t.value(), t.value(), t.value()};
    double roots[4] = {};
    int count = 0, multiplicities[4] = {};
    // Degree 1 and 2 share the coefficients. All four places of roots are recorded and none is
    // cleared between calls, so a place that a call does not write still holds what an earlier
    // call left there.
    for (const int degree : {1, 2}) t.record(YkPolyEqnSolv(1e-6, degree, c, &count, roots), count, roots);
    // The zero as leading coefficient brings the cubic down to degree 2, as the two zeros do for
    // the quartic below. In coarse rounds further coefficients may be zero as well.
    t.record(YkPolyEqn3Solv(0, c[2], c[1], c[0], 1e-6, multiplicities, roots), multiplicities, roots);
    t.record(YkPolyEqn4Solv(0, 0, c[0], c[1], c[2], 1e-6, multiplicities, roots), multiplicities, roots);
}

void quadrature(Trial& t)
{
    // The arguments lie between -1 and 1, so 2 + x is at least 1 and neither the divisions nor the
    // square root below meet a singular point.
    const auto curve = [](void*, double x, double* value) {
        *value = 1 / (2 + x);
        return 0;
    };
    const auto surface = [](void*, double x, double y, double* value) {
        *value = x / (2 + y);
        return 0;
    };
    const auto pair = [](void*, double x, double* values) {
        values[0] = 1 / (2 + x);
        values[1] = std::sqrt(2 + x);
        return 0;
    };
    const Values ends = t.values(4);
    // The shift gives an order of 4, 8 or 16. The ends are not sorted, so an interval may run
    // backwards.
    const int order = 4 << t.whole(0, 2), segments = t.whole(1, 4), points = t.whole(1, 9);
    double integral = 0, integrals[2] = {};
    t.record(YkGaussQuad1D(nullptr, curve, ends[0], ends[1], order, &integral), integral);
    t.record(YkGaussQuad2D(nullptr, surface, ends[0], ends[1], ends[2], ends[3], order, &integral), integral);
    t.record(YkGQIntegral1D(nullptr, pair, ends[0], ends[1], segments, points, 2, integrals), integrals);
}

void binomials(Trial& t)
{
    const int n = t.whole(0, 120);
    // Row n has n + 1 coefficients, one for n = 0. Towards n = 120 the middle ones reach about
    // 1e35, far past the whole numbers that a double holds exactly, so the way they are computed
    // shows in the bits.
    Values row(n + 1);
    YkGetBinomCoef(n, row.data());
    t.record(row);
}

void lineFit(Trial& t)
{
    const int n = t.whole(2, 12), mode = t.whole(0, 2);
    // Far from the origin the plain sums cancel, a little or so much that the fit is made again.
    constexpr double kOffsets[] = {0, 0, 1e4, 5e4, 1e6};
    // At 1e6 the squares are about 1e12, where doubles are some 1e-4 apart, so points spread over
    // a width of 2 keep few correct digits in plain sums. Two of the five offsets are zero, to
    // keep the ordinary case frequent.
    const double offset = kOffsets[t.whole(0, 4)];
    const Matrix points = Matrix::from(n, 2, [&](int, int) { return offset + t.value(); });
    double first[2] = {}, second[2] = {};
    t.record(YkLinLS2D(points.flat(), n, 2, mode, 1e-9, first, second), first, second);
}

void extrapolation(Trial& t)
{
    drawVersion(t);
    // Six numbers make three points of two coordinates, enough for the larger n.
    const Values points = t.values(6);
    double y = 0;
    for (const int n : {2, 3}) t.record(YkExtrap2DPt(n, points.data(), t.value(), &y), y);
}

void interpolation(Trial& t)
{
    constexpr int kSize = 7;
    unsigned char samples[kSize][kSize];
    // The library wants an array of row pointers, so each one is set to its row of the fixed
    // block.
    unsigned char* grid[kSize];
    for (int i = 0; i < kSize; ++i) {
        grid[i] = samples[i];
        for (unsigned char& sample : samples[i]) sample = static_cast<unsigned char>(t.whole(0, 255));
    }
    const int height = t.whole(1, 6), width = t.whole(1, 6), wrapRows = t.whole(0, 1);
    // Positions run from -2 to 8, while the grid ends at 0 and 6, so some fall outside on either
    // side.
    const double row = 3 + 5 * t.value(), column = 3 + 5 * t.value();
    double value = 0, error = 0;
    t.record(Polin2(grid, kSize, kSize, height, width, row, column, &value, &error), value, error);
    t.record(Polin2Wrap(grid, kSize, kSize, height, width, wrapRows, row, column, &value, &error), value,
             error);
}

/// Points that are on a line, or miss it by rounding or by more, so that each stage of the test has its turn.
void orientation(Trial& t)
{
    for (int i = 0; i < 20; ++i) {
        // Halving is exact in binary, so with a slope of 0.5 and no miss the three points are
        // exactly on a line through the origin. With other slopes the products may round, which
        // moves points off it by the last bit.
        const double slope = t.whole(0, 3) == 0 ? 0.5 : t.value();
        const double miss = t.whole(0, 3) == 0 ? t.scaledValue() : 0;
        const double x[] = {t.value(), t.scaledValue(), t.scaledValue()};
        const double a[] = {x[0], slope * x[0] + miss}, b[] = {x[1], slope * x[1]},
                     c[] = {x[2], slope * x[2]};
        t.record(ykcounterclockwise(a, b, c));
    }
}

/// Likewise for the unit circle; the corners of a rectangle are on a circle exactly.
void inCircle(Trial& t)
{
    const auto nearCircle = [&](double miss) {
        const double u = t.whole(0, 1) ? 4 * t.value() : t.scaledValue();
        // The rational form of the circle needs no sine: u = 0.5 gives 0.75 / 1.25 and 1 / 1.25,
        // the point (0.6, 0.8). The miss shifts x alone, and just the first point gets one.
        return std::array{(1 - u * u) / (1 + u * u) + miss, 2 * u / (1 + u * u)};
    };
    for (int i = 0; i < 20; ++i) {
        const double miss = t.whole(0, 3) == 0 ? t.scaledValue() : 0;
        const auto a = nearCircle(miss), b = nearCircle(0), c = nearCircle(0), d = nearCircle(0);
        // These two take their coordinates unchanged from a and b, so no rounding enters, and a,
        // right, b, left go round the rectangle in order.
        const double right[] = {b[0], a[1]}, left[] = {a[0], b[1]};
        t.record(ykincircle(a.data(), b.data(), c.data(), d.data()),
                 ykincircle(a.data(), right, b.data(), left));
    }
}

void comparisons(Trial& t)
{
    // The difference ranges from zero, in some coarse rounds, over a few last bits up to about
    // 1e6, and the tolerance varies likewise and independently.
    const double a = t.value(), b = a + t.scaledValue(), tolerance = std::abs(t.scaledValue());
    for (const auto compare : {YkDoubleEq, YkDoubleGreaterThan, YkDoubleLessThan}) t.record(compare(a, b));
    // The functions of one loop must share a signature, or the list has no common type; hence the
    // separate loops.
    for (const auto compare : {YkDoubleEqTol, YkDoubleGreaterThanTol, YkDoubleLessThanTol,
                               YkDoubleGreaterThanEqTol, YkDoubleLessThanEqTol, YkNumCloseTo})
        t.record(compare(a, b, tolerance));
    // Near 1 a float cannot show differences much below 1e-7, so many pairs that differ as doubles
    // are equal here.
    for (const auto compare :
         {YkFloatEq, YkFloatGreaterThan, YkFloatLessThan, YkFloatGreaterThanEq, YkFloatLessThanEq})
        t.record(compare(static_cast<float>(a), static_cast<float>(b)));
    t.record(YkSignD(a - b), YkSignF(static_cast<float>(a - b)));
}

void wrapping(Trial& t)
{
    // The width is 1 plus a draw, so between 0 and 2; in a coarse round high may equal low.
    const double low = t.value(), high = low + 1 + t.value();
    // The values lie a few, hundreds or up to about 1e15 widths away from the range. Near 1e15
    // neighbouring doubles are 1/8 apart, so much of the position within the range is already lost
    // before the call.
    for (double value : {5 * t.value(), 1000 * t.value(), 1e15 * t.value()}) {
        YkBoundNumber(low, high, &value);
        t.record(value);
    }
}

void rounding(Trial& t)
{
    drawVersion(t);
    const double x = 10 * t.value(), step = std::abs(t.scaledValue());
    for (const int mode : {-1, 0, 1}) t.record(YkRoundNumber(x, step, step / 10, mode));
    // The lengths reach 2, 30, 300 and 5000 in turn, to cover several magnitudes. YkRoundInch
    // changes its argument in place, so the loop works on copies.
    for (double millimetres : {x / 5, 3 * x, 30 * x, 500 * x}) {
        YkRoundInch(&millimetres);
        t.record(millimetres);
    }
}

void fractions(Trial& t)
{
    // The tolerance can be finer than the spacing of doubles near x, or larger than x itself.
    const double x = 10 * t.value(), tolerance = std::abs(t.scaledValue());
    int numerator = 0, denominator = 0;
    t.record(YkDbl2Rat(tolerance, x, &numerator, &denominator), numerator, denominator);
}

void applyingTransforms(Trial& t)
{
    const Values matrix = t.values(12), point = t.values(3);
    // Not initialised, so each function has to write all three numbers; otherwise the digest would
    // vary from run to run.
    double out[3];
    for (const auto apply : {YkA3MultMat, YkA4MultMat, YkA4InvMat}) {
        apply(point.data(), matrix.data(), out);
        t.record(out);
    }
}

void perpendiculars(Trial& t)
{
    // In coarse rounds all three components can be zero, which leaves a vector without a
    // direction.
    const double vector[] = {t.scaledValue(), t.scaledValue(), t.scaledValue()}, fallback[] = {1, 2, 3};
    double out[3];
    t.record(NormalToV3(vector, out), out);
    t.record(NormalToV3Def(vector, fallback, out), out);
}

void duplicates(Trial& t)
{
    int count = t.whole(1, 100);
    // Adding 1 to tiny values leaves numbers equal or a few last bits apart, and a zero drawn in a
    // coarse round gives exactly 1, so there are both true and near duplicates.
    Matrix values = Matrix::from(count, 1, [&](int, int) { return 1 + t.scaledValue(); });
    SortRemoveDuplicate(1, &count, values.flat());
    // The call lowers count to the number of values kept, and what lies beyond that is not a
    // result.
    t.record(std::span(values.flat(), count));
}

// An entry that covers several library functions has one digest for them all, so a mismatch names
// the group and not the function that changed.
constexpr Routine kRoutines[] = {
    {"YkOptimMarch", 0x30ff21007e7b9838, optimiser},
    {"YkEqnSolvNR", 0xefba287e0f1185fd, newton},
    {"YkPolyEqnSolv and its kin, up to degree 2", 0x821e6e8b61061efb, quadraticRoots},
    {"YkGaussQuad1D, YkGaussQuad2D, YkGQIntegral1D", 0x1f2bb10b6dc00700, quadrature},
    {"YkGetBinomCoef", 0x3dac3873842caf17, binomials},
    {"YkLinLS2D", 0xf571634960871668, lineFit},
    {"YkExtrap2DPt", 0xdc7e537bbdae69c4, extrapolation},
    {"Polin2, Polin2Wrap", 0x818c0301fd938aa8, interpolation},
    {"ykcounterclockwise", 0x1b7662cf6c86323d, orientation},
    {"ykincircle", 0x38cba8817531d815, inCircle},
    {"YkDoubleEq and its kin", 0x5d774a49194b84a1, comparisons},
    {"YkBoundNumber", 0x80ec0d137b0fc634, wrapping},
    {"YkRoundNumber, YkRoundInch", 0x2cd8d91309f5d4dc, rounding},
    {"YkDbl2Rat", 0x4201a6503c651fe8, fractions},
    {"YkA3MultMat, YkA4MultMat, YkA4InvMat", 0x4b9302a0dd1ba676, applyingTransforms},
    {"NormalToV3, NormalToV3Def", 0xcfe2340d23b4a818, perpendiculars},
    {"SortDouble, SortRemoveDuplicate", 0xf6ffca68c89d6717, duplicates},
};

} // namespace

std::span<const Routine> numericRoutines()
{
    return kRoutines;
}

} // namespace tesk::test
