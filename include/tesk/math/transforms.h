// Rigid transforms of space, perpendiculars and bounding volumes.
//
// Points and vectors are three doubles, angles are in radians, and matrices are stored by rows. An output may
// be the same array as an input.
//
// Mind the sense of rotation. The three builders turn a point by *minus* the angle about the axis, by the
// right-hand rule; `YkA3Rot`, `YkMatAngAxis` and `YkMatGetIncr` use the right-hand rule as it is.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

struct YsMat3 {
    unsigned char identity; ///< 1 when the transform is known to be the identity
    double m[3][4];         ///< the rotation, with the translation as a last column
};
static_assert(offsetof(YsMat3, m) == 8 && sizeof(YsMat3) == 104);

struct YsBndVol {
    int dimension;
    double intervals[3][2]; ///< low and high along each axis
    double* matrix;         ///< 16 values or null; the record's user frees it with `YkMemFree`
    std::int64_t userWord;
    int flag;
};
static_assert(offsetof(YsBndVol, intervals) == 8 && offsetof(YsBndVol, matrix) == 56 &&
              offsetof(YsBndVol, userWord) == 64 && offsetof(YsBndVol, flag) == 72);

/// The identity, once the module has been started.
TESK_API YsMat3 YgIdentMat3;

/// Builds the 3 × 3 rotation about `axis`, which may have any length but 0. @return 0.
TESK_API int YkMatMkRot(const double* axis, double angle, double* rotation);

/// Builds that rotation followed by a translation. The identity flag is set when the diagonal is within 1e-12
/// of 1 and the translation of 0, which an angle below about 1e-6 does not disturb.
TESK_API void YkMatMkXform(const double* axis, const double* translation, double angle, YsMat3* out);

/// Builds the rotation about the axis through `point`, with the flag as above.
TESK_API void YkMat3MkRot(const double* axis, const double* point, double angle, YsMat3* out);

/// Multiplies a 3 × 3 matrix by a vector.
TESK_API void YkA3MultMat(const double* vector, const double* matrix, double* out);

/// Applies the 12 values `YsMat3::m` to a point.
TESK_API void YkA4MultMat(const double* point, const double* matrix, double* out);

/// Undoes `YkA4MultMat`, provided that the transform is rigid.
TESK_API void YkA4InvMat(const double* point, const double* matrix, double* out);

/// Turns a vector about `axis`, which is normalised in place.
/// @return 0; 1, with nothing written, for an axis shorter than 1e-12.
TESK_API int YkA3Rot(const double* vector, double* axis, double angle, double* out);

/// Finds the angle, from 0 to π, and the unit axis of a transform's rotation; (1, 0, 0) when there is none.
/// Within 1e-5 of a half turn the axis is only that accurate and may point either way, and diagonal entries
/// of the transform that are below -1 are raised to -1.
TESK_API void YkMatAngAxis(YsMat3* transform, double* angle, double* axis);

/// Makes the transform that turns by an `n`-th of the angle; for `n` below 2, a copy. Its translation is an
/// `n`-th of the whole, turned back by the remaining `n - 1` parts, so `n` increments repeat the rotation but
/// not in general the translation. Its identity flag is 0. `transform` may change as in `YkMatAngAxis`.
/// @return 0.
TESK_API int YkMatGetIncr(YsMat3* transform, int n, YsMat3* out);

/// Finds a perpendicular to `vector`, not normalised.
/// @return 0; 1, with `out` zero, when no component of the vector reaches 1e-12.
TESK_API int NormalToV3(const double* vector, double* out);

/// `NormalToV3`, but a failure gives `fallback` unless that is null.
TESK_API int NormalToV3Def(const double* vector, const double* fallback, double* out);

/// Fills a record with `dimension` pairs of `intervals` and a new copy of `matrix`, which may be null. With
/// two dimensions the third interval becomes (0, 0).
/// @return 0; 1, with nothing written, for more than three dimensions; 1, with a null matrix, out of memory.
TESK_API int YkBndVolMk(YsBndVol* volume, int dimension, const double* intervals, const double* matrix,
                        int flag, std::int64_t userWord);
