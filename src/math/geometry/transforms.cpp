/*
 * Builds rotations and rigid transforms and applies them to vectors and points. The builders turn
 * an axis and an angle into matrix rows by way of leftHandedRotation or rightHandedRotation, and
 * setTransform joins these to a translation and settles the identity flag. The functions that
 * apply a matrix read plain row-major arrays and multiply by a column vector. The rest finds a
 * perpendicular to a vector and fills a bounding volume.
 */
#include "tesk/math/transforms.h"

#include "math/geometry/vector3.h"
#include "math/tolerance.h"
#include "tesk/math/comparisons.h"
#include "tools/memory/block.h"

#include <cstring>

using namespace tesk;

YsMat3 YgIdentMat3;

namespace {

/// The length of a row of `YsMat3::m`, and the column that holds the translation.
constexpr int kRowLength = 4;
constexpr int kTranslation = 3;

Vector3 translationAt(const double* matrix)
{
    return {matrix[kTranslation], matrix[kRowLength + kTranslation], matrix[2 * kRowLength + kTranslation]};
}

/// Rodrigues' formula, for a unit axis and the right-hand rule.
Matrix3 rightHandedRotation(const Vector3& axis, double angle)
{
    const auto [x, y, z] = axis;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double k = 1 - c;
    return {{{c + x * x * k, x * y * k - z * s, x * z * k + y * s},
             {x * y * k + z * s, c + y * y * k, y * z * k - x * s},
             {x * z * k - y * s, y * z * k + x * s, c + z * z * k}}};
}

/// The rotation as the builders make it, for an axis of any length.
Matrix3 leftHandedRotation(const double* axis, double angle)
{
    // Transposing a rotation inverts it, so this equals a right-handed turn by -angle. The axis
    // must not be zero, since normalising divides by its length.
    return transposed(rightHandedRotation(normalised(vectorAt(axis)), angle));
}

void setTransform(const Matrix3& rotation, const Vector3& translation, YsMat3& out)
{
    out.identity = 1;
    for (int row = 0; row < 3; ++row) {
        store(rotation[row], out.m[row]);
        out.m[row][kTranslation] = translation[row];
        // The diagonal is enough to test: the rows of a rotation have unit length, so ones there
        // leave zeros elsewhere.
        if (!YkDoubleEq(rotation[row][row], 1) || !YkDoubleEq(translation[row], 0)) out.identity = 0;
    }
}

} // namespace

int YkMatMkRot(const double* axis, double angle, double* rotation)
{
    const Matrix3 rows = leftHandedRotation(axis, angle);
    for (int row = 0; row < 3; ++row) store(rows[row], rotation + 3 * row);
    return kOk;
}

void YkMatMkXform(const double* axis, const double* translation, double angle, YsMat3* out)
{
    setTransform(leftHandedRotation(axis, angle), vectorAt(translation), *out);
}

void YkMat3MkRot(const double* axis, const double* point, double angle, YsMat3* out)
{
    const Matrix3 rotation = leftHandedRotation(axis, angle);
    // The translation p - R p maps the point to itself. For the z axis, a quarter turn and p = (1,
    // 0, 0), R p is (0, -1, 0) and the translation is (1, 1, 0).
    setTransform(rotation, vectorAt(point) - rotation * vectorAt(point), *out);
}

void YkA3MultMat(const double* vector, const double* matrix, double* out)
{
    store(matrixAt(matrix, 3) * vectorAt(vector), out);
}

void YkA4MultMat(const double* point, const double* matrix, double* out)
{
    store(matrixAt(matrix, kRowLength) * vectorAt(point) + translationAt(matrix), out);
}

void YkA4InvMat(const double* point, const double* matrix, double* out)
{
    // The transpose is the inverse only of a pure rotation, so scale or shear in the matrix would
    // not be undone.
    store(transposed(matrixAt(matrix, kRowLength)) * (vectorAt(point) - translationAt(matrix)), out);
}

int YkA3Rot(const double* vector, double* axis, double angle, double* out)
{
    if (length(vectorAt(axis)) < kTiny) return kFailure;

    // Read before the axis is normalised in place, in case both are the same array.
    const Vector3 original = vectorAt(vector);
    store(normalised(vectorAt(axis)), axis);
    // The negated angle cancels the transposition, so the vector turns by the right-hand rule.
    store(leftHandedRotation(axis, -angle) * original, out);
    return kOk;
}

int YkMatGetIncr(YsMat3* transform, int n, YsMat3* out)
{
    if (n < 2) {
        *out = *transform;
    } else {
        double angle = 0;
        Vector3 axis;
        YkMatAngAxis(transform, &angle, axis.data());
        const Matrix3 rotation = rightHandedRotation(axis, angle / n);

        const auto& m = transform->m;
        Vector3 translation = Vector3{m[0][kTranslation], m[1][kTranslation], m[2][kTranslation]} / n;
        // With n = 4 and an angle of 80 degrees, the rotation is by 20, and a quarter of the
        // translation is turned by -60.
        YkA3Rot(translation.data(), axis.data(), -(n - 1) * angle / n, translation.data());
        setTransform(rotation, translation, *out);
    }
    out->identity = 0;
    return kOk;
}

int NormalToV3(const double* vector, double* out)
{
    return NormalToV3Def(vector, nullptr, out);
}

int NormalToV3Def(const double* vector, const double* fallback, double* out)
{
    const int dominant = dominantIndex(vectorAt(vector));
    if (std::abs(vector[dominant]) < kTiny) {
        store(fallback ? vectorAt(fallback) : Vector3{}, out);
        return kFailure;
    }

    const int other = dominant == 0 ? 1 : 0;
    Vector3 normal{};
    // Swapping two components and negating one makes the dot product zero: (1, -5, 2) gives (-5,
    // -1, 0), which is not of unit length.
    normal[dominant] = -vector[other];
    normal[other] = vector[dominant];
    store(normal, out);
    return kOk;
}

int YkBndVolMk(YsBndVol* volume, int dimension, const double* intervals, const double* matrix, int flag,
               std::int64_t userWord)
{
    constexpr int kMatrixSize = 16;
    if (dimension > std::ssize(volume->intervals)) return kFailure;

    volume->userWord = userWord;
    volume->flag = flag;
    volume->dimension = dimension;
    volume->matrix = nullptr;
    if (matrix) {
        // The volume owns this copy, so it does not depend on the caller's matrix afterwards.
        volume->matrix = allocate<double>(kMatrixSize).release();
        if (!volume->matrix) return kFailure;
        std::copy_n(matrix, kMatrixSize, volume->matrix);
    }

    if (dimension > 0) std::memmove(volume->intervals, intervals, dimension * sizeof volume->intervals[0]);
    if (dimension == 2) volume->intervals[2][0] = volume->intervals[2][1] = 0;
    return kOk;
}
