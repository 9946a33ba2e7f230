// Adaptive precision: each determinant is first evaluated in doubles, and more of it is computed exactly only
// while its error bound leaves the sign in doubt.
#include "tesk/math/predicates.h"

#include "math/geometry/expansion.h"

#include <limits>

using namespace tesk;

double Ygepsilon;
double Ygsplitter;
double YgccwerrboundA;
double YgccwerrboundB;
double YgccwerrboundC;
double YgccwerrboundD;
double YgiccerrboundA;
double YgiccerrboundB;
double YgiccerrboundC;

namespace {

struct Point {
    double x;
    double y;

    bool isZero() const { return x == 0 && y == 0; }
    double squaredLength() const { return x * x + y * y; }
};

Point pointAt(const double* coordinates)
{
    return {coordinates[0], coordinates[1]};
}

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

/// The difference of two points: as doubles give it, and what they lose.
struct Difference {
    Difference(Point a, Point b) : head(a - b), tail{exactSum(a.x, -b.x).error, exactSum(a.y, -b.y).error} {}

    Point head;
    Point tail;
};

Expansion<4> cross(Point a, Point b)
{
    return sumOfProducts(a.x, b.y, -a.y, b.x);
}

/// Compresses a determinant, and tells whether an error of `bound` cannot change its sign.
template <std::size_t N>
bool isSettled(Expansion<N>& determinant, double bound)
{
    determinant.compress();
    return std::abs(determinant.leading()) >= bound;
}

/// a × b, whose two products have magnitudes that add up to `scale`.
double adaptiveCross(const Difference& a, const Difference& b, double scale)
{
    auto heads = cross(a.head, b.head);
    if (isSettled(heads, YgccwerrboundB * scale)) return heads.leading();

    if (a.tail.isZero() || b.tail.isZero()) {
        if ((a.tail.isZero() && b.tail.isZero()) || std::abs(heads.leading()) >= YgccwerrboundC * scale)
            return heads.leading();
        return (heads + (a.tail.isZero() ? cross(a.head, b.tail) : cross(a.tail, b.head))).leading();
    }

    auto withOneTail = heads + cross(a.tail, b.head);
    if (isSettled(withOneTail, YgccwerrboundC * scale)) return withOneTail.leading();

    auto withBothTails = withOneTail + cross(a.head, b.tail);
    if (isSettled(withBothTails, YgccwerrboundD * scale)) return withBothTails.leading();

    return (withBothTails + cross(a.tail, b.tail)).leading();
}

/// |point|² times its cofactor in the in-circle determinant.
template <std::size_t N>
Expansion<8 * N> lifted(Point point, const Expansion<N>& cofactor, double sign = 1)
{
    return cofactor * point.x * (sign * point.x) + cofactor * point.y * (sign * point.y);
}

/// Twice the signed area of a triangle.
Expansion<12> orientation(Point a, Point b, Point c)
{
    return cross(a, b) + cross(b, c) + cross(c, a);
}

double exactInCircle(Point a, Point b, Point c, Point d)
{
    const auto ofAAndB = lifted(a, orientation(b, c, d)) + lifted(b, orientation(c, d, a), -1);
    const auto ofCAndD = lifted(c, orientation(d, a, b)) + lifted(d, orientation(a, b, c), -1);
    return (ofAAndB + ofCAndD).leading();
}

/// Adds what the tail of `a` contributes, to first order, to |a|² b × c + |b|² c × a + |c|² a × b.
template <std::size_t N>
Expansion<N + 96> withTailOf(const Expansion<N>& determinant, const Difference& a, Point b, Point c)
{
    const auto bc = cross(b, c);
    const auto bb = sumOfProducts(b.x, b.x, b.y, b.y);
    const auto cc = sumOfProducts(c.x, c.x, c.y, c.y);
    const auto alongX = bc * a.tail.x * (2 * a.head.x) + cc * a.tail.x * b.y + bb * a.tail.x * -c.y;
    const auto alongY = bc * a.tail.y * (2 * a.head.y) + bb * a.tail.y * c.x + cc * a.tail.y * -b.x;
    return determinant + alongX + alongY;
}

/// `scale` is the determinant with every product taken by its magnitude.
double adaptiveInCircle(Point a, Point b, Point c, Point d, double scale)
{
    const Difference ad(a, d), bd(b, d), cd(c, d);
    auto heads = lifted(ad.head, cross(bd.head, cd.head)) + lifted(bd.head, cross(cd.head, ad.head)) +
                 lifted(cd.head, cross(ad.head, bd.head));
    if (isSettled(heads, YgiccerrboundB * scale) ||
        (ad.tail.isZero() && bd.tail.isZero() && cd.tail.isZero()))
        return heads.leading();

    const auto withOneTail = withTailOf(heads, ad, bd.head, cd.head);
    const auto withTwoTails = withTailOf(withOneTail, bd, cd.head, ad.head);
    auto firstOrder = withTailOf(withTwoTails, cd, ad.head, bd.head);

    // The products of tails matter so rarely that starting afresh serves as well as adding them.
    return isSettled(firstOrder, YgiccerrboundC * scale) ? firstOrder.leading() : exactInCircle(a, b, c, d);
}

/// |a|² b × c in doubles, and the same with both products of the cross taken by their magnitudes.
struct LiftedEstimate {
    LiftedEstimate(Point a, Point b, Point c)
        : value(a.squaredLength() * (b.x * c.y - c.x * b.y)),
          scale(a.squaredLength() * (std::abs(b.x * c.y) + std::abs(c.x * b.y)))
    {
    }

    double value;
    double scale;
};

} // namespace

void ExactInit()
{
    using Limits = std::numeric_limits<double>;
    constexpr double e = Limits::epsilon() / 2;

    Ygepsilon = e;
    Ygsplitter = (1 << (Limits::digits + 1) / 2) + 1;
    YgccwerrboundA = (3 + 16 * e) * e;
    YgccwerrboundB = (2 + 12 * e) * e;
    YgccwerrboundC = (1 + 8 * e) * e;
    YgccwerrboundD = (1 + 6 * e) * e * e;
    YgiccerrboundA = (10 + 96 * e) * e;
    YgiccerrboundB = (4 + 48 * e) * e;
    YgiccerrboundC = (6 + 72 * e) * e * e;
}

double ykcounterclockwise(const double* a, const double* b, const double* c)
{
    const Point ac = pointAt(a) - pointAt(c);
    const Point bc = pointAt(b) - pointAt(c);
    const double left = ac.x * bc.y;
    const double right = ac.y * bc.x;

    // Products of opposite signs cannot cancel, and so pass this test as well.
    const double scale = std::abs(left) + std::abs(right);
    if (std::abs(left - right) >= YgccwerrboundA * scale) return left - right;
    return adaptiveCross({pointAt(a), pointAt(c)}, {pointAt(b), pointAt(c)}, scale);
}

double ykincircle(const double* a, const double* b, const double* c, const double* d)
{
    const Point ad = pointAt(a) - pointAt(d);
    const Point bd = pointAt(b) - pointAt(d);
    const Point cd = pointAt(c) - pointAt(d);
    const LiftedEstimate ofA(ad, bd, cd), ofB(bd, cd, ad), ofC(cd, ad, bd);
    const double determinant = ofA.value + ofB.value + ofC.value;
    const double scale = ofA.scale + ofB.scale + ofC.scale;

    if (std::abs(determinant) > YgiccerrboundA * scale) return determinant;
    if (std::abs(determinant) > YgiccerrboundB * scale)
        return adaptiveInCircle(pointAt(a), pointAt(b), pointAt(c), pointAt(d), scale);
    return exactInCircle(pointAt(a), pointAt(b), pointAt(c), pointAt(d));
}
