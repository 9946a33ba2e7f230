// Vectors and matrices of space as values. Computing on copies is what lets an output alias an input.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace tesk {

using Vector3 = std::array<double, 3>;

/// Three rows.
using Matrix3 = std::array<Vector3, 3>;

inline Vector3 vectorAt(const double* values)
{
    return {values[0], values[1], values[2]};
}

inline void store(const Vector3& vector, double* values)
{
    std::copy(vector.begin(), vector.end(), values);
}

inline Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline Vector3 operator/(const Vector3& vector, double divisor)
{
    return {vector[0] / divisor, vector[1] / divisor, vector[2] / divisor};
}

inline double dot(const Vector3& a, const Vector3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline double length(const Vector3& vector)
{
    return std::sqrt(dot(vector, vector));
}

inline Vector3 normalised(const Vector3& vector)
{
    return vector / length(vector);
}

/// The index of the component of largest magnitude; the first of equal ones.
inline int dominantIndex(const Vector3& vector)
{
    const auto byMagnitude = [](double a, double b) { return std::abs(a) < std::abs(b); };
    return static_cast<int>(std::max_element(vector.begin(), vector.end(), byMagnitude) - vector.begin());
}

/// The matrix whose rows start `stride` values apart.
inline Matrix3 matrixAt(const double* values, int stride)
{
    return {vectorAt(values), vectorAt(values + stride), vectorAt(values + 2 * stride)};
}

inline Matrix3 transposed(const Matrix3& m)
{
    return {{{m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}, {m[0][2], m[1][2], m[2][2]}}};
}

inline Vector3 operator*(const Matrix3& matrix, const Vector3& vector)
{
    return {dot(matrix[0], vector), dot(matrix[1], vector), dot(matrix[2], vector)};
}

} // namespace tesk
