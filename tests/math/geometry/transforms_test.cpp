/*
 * Pins down the conventions of the transform functions: the direction of turns, the order of
 * rotation and translation, tolerances, return codes and what happens when input and output share
 * storage. Most tests build a matrix with built, send a point through it with applied and compare
 * the result with coordinates worked out by hand. The last two cover a bounding volume, which
 * copies its intervals and matrix, so the caller has to free that matrix copy.
 */
#include "tesk/math/transforms.h"

#include "support/faults.h"
#include "tesk/tools/memory.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tesk::test {
namespace {

using std::numbers::pi;
using testing::ElementsAre;
using Vector = std::array<double, 3>;

constexpr Vector kZero = {0, 0, 0};
// Neither this axis nor kDiagonal has unit length, so the builders have to normalise what they
// get.
constexpr Vector kUp = {0, 0, 2};
constexpr Vector kDiagonal = {1, 1, 1};
constexpr Vector kPoint = {3, -1, 4};

auto isNear(const Vector& expected, double tolerance = 1e-14)
{
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

Vector unit(const Vector& v)
{
    const double length = std::hypot(v[0], v[1], v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

YsMat3 built(const Vector& axis, double angle, const Vector& translation = kZero)
{
    YsMat3 transform;
    YkMatMkXform(axis.data(), translation.data(), angle, &transform);
    return transform;
}

/// In place, as are the other products here.
Vector applied(const YsMat3& transform, Vector point)
{
    YkA4MultMat(point.data(), transform.m[0], point.data());
    return point;
}

TEST(Transforms, TheBuildersTurnByMinusTheAngle)
{
    // Turning (1, 0, 0) by minus a quarter about z gives (0, -1, 0); the translation is added
    // afterwards, which makes (10, 19, 30).
    EXPECT_THAT(applied(built(kUp, pi / 2, {10, 20, 30}), {1, 0, 0}), isNear({10, 19, 30}));

    // A third of a turn about the diagonal passes the coordinates round.
    double rotation[9];
    Vector point = kPoint;
    EXPECT_EQ(YkMatMkRot(kDiagonal.data(), 2 * pi / 3, rotation), 0);
    YkA3MultMat(point.data(), rotation, point.data());
    EXPECT_THAT(point, isNear({-1, 4, 3}));

    YsMat3 aboutPoint;
    YkMat3MkRot(kUp.data(), kPoint.data(), pi / 2, &aboutPoint);
    // Relative to kPoint the input is (1, 0, 5), which turns to (0, -1, 5) before kPoint is added
    // back.
    EXPECT_THAT(applied(aboutPoint, {4, -1, 9}), isNear({3, -2, 9}));
    EXPECT_EQ(aboutPoint.identity, 0);
}

TEST(Transforms, OnlyTheIdentityHasItsFlag)
{
    EXPECT_EQ(built(kDiagonal, 0).identity, 1);
    // A full turn leaves rounding errors in the sine, and the translation is not quite zero, so
    // the flag is set within a tolerance. That tolerance is below the 1e-11 used further down.
    EXPECT_EQ(built(kDiagonal, 2 * pi, {5e-13, 0, 0}).identity, 1);
    EXPECT_EQ(built(kUp, 1e-5).identity, 0);
    EXPECT_EQ(built(kUp, 0, {0, 0, -1e-11}).identity, 0);
}

TEST(Transforms, TheInverseUndoesARigidTransform)
{
    const YsMat3 transform = built({1, -2, 0.5}, 0.7, {5, 6, 7});
    Vector point = applied(transform, kPoint);
    YkA4InvMat(point.data(), transform.m[0], point.data());
    EXPECT_THAT(point, isNear(kPoint));
}

TEST(Transforms, AVectorTurnsByPlusTheAngleAboutAnAxisThatGetsNormalised)
{
    Vector axis = kDiagonal, vector = kPoint;
    EXPECT_EQ(YkA3Rot(vector.data(), axis.data(), 2 * pi / 3, vector.data()), 0);
    EXPECT_THAT(vector, isNear({4, 3, -1}));
    EXPECT_THAT(axis, isNear(unit(kDiagonal)));

    axis = {1e-13, 0, 0};
    // An axis this short is refused. The input is kUp, so a write to vector in spite of the
    // refusal would show in the next line.
    EXPECT_EQ(YkA3Rot(kUp.data(), axis.data(), 1, vector.data()), 1);
    EXPECT_THAT(vector, isNear({4, 3, -1}));

    // When the vector is the axis too, it is read before the axis is normalised.
    Vector both = kUp;
    EXPECT_EQ(YkA3Rot(both.data(), both.data(), 1, vector.data()), 0);
    // The result keeps the length 2 of kUp; reading the vector after normalising would give length
    // 1.
    EXPECT_THAT(vector, isNear(kUp));
    EXPECT_THAT(both, isNear({0, 0, 1}));
}

TEST(Transforms, AngleAndAxisAreRecoveredFromNoTurnToAHalfTurn)
{
    std::vector<Vector> axes;
    for (const double x : {-1.0, 0.0, 1e-6, 0.3})
        for (const double y : {-1.0, 0.0, 0.002, 2.0})
            for (const double z : {-1.0, 0.0, 0.5})
                if (x != 0 || y != 0 || z != 0) axes.push_back(unit({x, y, z}));

    for (const double angle : {1e-7, 9e-6, 1e-3, 1.0, 3.0, pi - 1e-3, pi - 9e-6, 3.14159, pi}) {
        for (const Vector& axis : axes) {
            // The builders turn by minus their angle, so the sign is changed here to get a matrix
            // that turns by plus angle.
            YsMat3 transform = built(axis, -angle);
            double foundAngle = NAN;
            Vector found;
            YkMatAngAxis(&transform, &foundAngle, found.data());

            const bool isReversed = found[0] * axis[0] + found[1] * axis[1] + found[2] * axis[2] < 0;
            // Turns by pi about an axis and about its opposite are the same, so close to pi either
            // sign is accepted. At smaller angles a reversed axis is an error.
            if (isReversed && pi - angle < 1e-5) found = {-found[0], -found[1], -found[2]};
            EXPECT_NEAR(foundAngle, angle, 5e-8);
            EXPECT_THAT(found, isNear(axis, 2e-5)) << "angle " << angle;
        }
    }
}

TEST(Transforms, AngleAndAxisSurviveRoundingInTheMatrix)
{
    double angle = NAN;
    Vector axis;
    for (const double one : {1.0, 1 + 1e-9, 1 - 1e-15, 1 - 1e-7}) {
        // With 1 + 1e-9 on the diagonal, (trace - 1) / 2 is 1 + 1.5e-9, whose arc cosine would be
        // NaN. With 1 - 1e-7 it gives about 5.5e-4, hence the wide tolerance below.
        YsMat3 identity = {0, {{one, 0, 0, 0}, {0, one, 0, 0}, {0, 0, one, 0}}};
        YkMatAngAxis(&identity, &angle, axis.data());
        EXPECT_NEAR(angle, 0, 1e-3);
        EXPECT_THAT(axis, ElementsAre(1, 0, 0));
    }

    YsMat3 halfTurn = {0, {{-1 - 1e-9, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}}};
    YkMatAngAxis(&halfTurn, &angle, axis.data());
    EXPECT_EQ(angle, pi);
    EXPECT_THAT(axis, ElementsAre(0, 0, 1));
    // The call may change the caller's matrix: the entry -1 - 1e-9 comes back as -1.
    EXPECT_EQ(halfTurn.m[0][0], -1);
}

TEST(Transforms, AnIncrementTurnsByItsShareWithTheTranslationTurnedBack)
{
    YsMat3 transform = built(kUp, -3 * pi / 4, {6, 0, 9});
    EXPECT_EQ(YkMatGetIncr(&transform, 3, &transform), 0);
    // The whole turn is 135 degrees, so one share is 45 degrees and a third of the translation is
    // (2, 0, 3). Turned back by the other two shares, 90 degrees, that becomes (0, -2, 3).
    EXPECT_THAT(applied(transform, kZero), isNear({0, -2, 3}));
    EXPECT_THAT(applied(transform, {1, 1, 0}), isNear({0, std::sqrt(2) - 2, 3}));

    for (const int n : {1, 2}) {
        YsMat3 identity = built(kUp, 0), increment;
        EXPECT_EQ(YkMatGetIncr(&identity, n, &increment), 0);
        // The flag stays 0 although the increment moves nothing, so a 0 does not prove that a
        // transform differs from the identity.
        EXPECT_EQ(increment.identity, 0);
        EXPECT_EQ(applied(increment, kPoint), kPoint);
    }
}

TEST(Transforms, APerpendicularSwapsTheLargestComponent)
{
    // In the last case -4 and 4 tie and the earlier one counts as largest: it trades places with
    // 1, one sign changes, and the dot product is -4 + 4 = 0. The normals are not scaled to unit
    // length.
    const std::pair<Vector, Vector> cases[] = {
        {{0, 0, 5}, {5, 0, 0}}, {{3, 1, 2}, {-1, 3, 0}}, {{1, -4, 4}, {-4, -1, 0}}};
    for (auto [vector, normal] : cases) {
        EXPECT_EQ(NormalToV3(vector.data(), vector.data()), 0);
        EXPECT_EQ(vector, normal);
    }

    Vector tiny = {0, 5e-13, 0}, out = kPoint;
    // For a vector too short to use, this variant leaves out as it was, while NormalToV3 writes
    // zeros. Both return 1.
    EXPECT_EQ(NormalToV3Def(tiny.data(), out.data(), out.data()), 1);
    EXPECT_EQ(out, kPoint);
    EXPECT_EQ(NormalToV3(tiny.data(), out.data()), 1);
    EXPECT_EQ(out, kZero);
}

TEST(BoundingVolume, TakesAtMostThreeIntervals)
{
    const double intervals[] = {1, 2, 3, 4, 5, 6, 7, 8};
    YsBndVol volume;
    ASSERT_EQ(YkBndVolMk(&volume, 3, intervals, nullptr, 7, 1LL << 40), 0);
    EXPECT_EQ(YkBndVolMk(&volume, 4, intervals, nullptr, 0, 0), 1);
    // These are still the values of the first call, so a refused call leaves the volume alone. 1LL
    // << 40 would not survive a cut to 32 bits.
    EXPECT_EQ(std::tuple(volume.dimension, volume.flag, volume.userWord), std::tuple(3, 7, 1LL << 40));
    EXPECT_EQ(volume.matrix, nullptr);

    // The source overlaps the destination, one interval further on. The third interval, now
    // unused, must be cleared.
    ASSERT_EQ(YkBndVolMk(&volume, 2, volume.intervals[1], nullptr, 0, 0), 0);
    EXPECT_THAT(volume.intervals, ElementsAre(ElementsAre(3, 4), ElementsAre(5, 6), ElementsAre(0, 0)));
}

TEST(BoundingVolume, OwnsACopyOfItsMatrix)
{
    std::vector<double> matrix(16, 2.5);
    sweep<AllocationFault>([&](auto attempt) {
        YsBndVol volume;
        int result = -1;
        const bool failed =
            attempt([&] { result = YkBndVolMk(&volume, 1, kPoint.data(), matrix.data(), 0, 0); });
        EXPECT_EQ(result, failed);
        // volume starts uninitialised, so on failure the call itself has to set the pointer to
        // null.
        ASSERT_EQ(volume.matrix == nullptr, failed);
        EXPECT_TRUE(failed || std::equal(matrix.begin(), matrix.end(), volume.matrix));
        YkMemFree(reinterpret_cast<void**>(&volume.matrix));
    });
}

} // namespace
} // namespace tesk::test
