// Recovers a rotation's angle and axis u from R = cos I + sin [u]× + (1 - cos) u uᵀ.
#include "tesk/math/transforms.h"

#include "math/geometry/vector3.h"
#include "math/tolerance.h"

#include <numbers>

using namespace tesk;

namespace {

using Entries = decltype(YsMat3::m);

constexpr Vector3 kAxisOfNoRotation = {1, 0, 0};

/// Below this the sine, as it comes from the trace, has too few digits to divide by.
constexpr double kSmallestSine = 1e-5;

/// 2 sin u.
Vector3 skewPart(const Entries& m)
{
    return {m[2][1] - m[1][2], m[0][2] - m[2][0], m[1][0] - m[0][1]};
}

/// The magnitudes come from the diagonal, and the signs from the row of the first component that is not zero.
Vector3 axisOfHalfTurn(const Entries& m)
{
    constexpr double kZeroComponent = 1e-7;
    constexpr double kClearlyNegative = -5e-6;

    Vector3 axis;
    for (int i = 0; i < 3; ++i) axis[i] = std::sqrt((m[i][i] + 1) / 2);
    if (axis[0] > kZeroComponent) {
        if (m[0][1] < kClearlyNegative) axis[1] = -axis[1];
        if (m[0][2] < kClearlyNegative) axis[2] = -axis[2];
    } else if (m[1][2] * axis[1] * axis[2] < kClearlyNegative) {
        axis[2] = -axis[2];
    }
    return axis;
}

/// Just short of a half turn, the row that gave the signs can be that of a component that is only noise.
/// The dominant component's row always tells. An axis that agrees with it stays as stored models know it.
Vector3 withSignsChecked(const Entries& m, const Vector3& axis)
{
    constexpr double kClearCoupling = 4 * kSmallestSine;

    const int dominant = dominantIndex(axis);
    Vector3 checked = axis;
    for (int i = 0; i < 3; ++i) {
        const double coupling = m[dominant][i] + m[i][dominant]; // 4 u[dominant] u[i]
        if (i != dominant && std::abs(coupling) > kClearCoupling && coupling * axis[dominant] * axis[i] < 0)
            checked[i] = -axis[i];
    }
    return checked != axis && dot(checked, skewPart(m)) < 0 ? Vector3{} - checked : checked;
}

Vector3 axisOf(Entries& m, double angle)
{
    if (angle < kTiny) return kAxisOfNoRotation;

    const Vector3 skew = skewPart(m);
    const double sine = std::sin(angle);
    const Vector3 axis = sine < kSmallestSine ? Vector3{} : skew / (2 * sine);
    const bool isLost = length(axis) < kTiny;
    if (!isLost) return axis;

    if (angle < std::numbers::pi / 2) return length(skew) < kTiny ? kAxisOfNoRotation : normalised(skew);
    for (int i = 0; i < 3; ++i) m[i][i] = std::max(m[i][i], -1.0);
    return withSignsChecked(m, axisOfHalfTurn(m));
}

} // namespace

void YkMatAngAxis(YsMat3* transform, double* angle, double* axis)
{
    Entries& m = transform->m;
    const double turned = std::acos(std::clamp((m[0][0] + m[1][1] + m[2][2] - 1) / 2, -1.0, 1.0));
    store(axisOf(m, turned), axis);
    *angle = turned;
}
