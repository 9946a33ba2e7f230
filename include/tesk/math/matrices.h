// The storage forms of the linear algebra, and the services on them that solve nothing.
//
// A matrix is flat (row after row in one array), an array of row pointers, or one of the records below.
// Indices start at 0. No routine moves a row pointer: rows are exchanged by their values. The rows of an
// array of row pointers that a routine writes must be distinct and must not overlap: the factorisations count
// on it, and one row passed twice gives undefined behaviour. Rows that are only read may repeat.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// Any matrix. The record owns `rows`, which comes from `YkMemAllocA2Dbl`.
struct YsGenMatrix {
    std::int32_t nrows;
    std::int32_t ncols;
    double** rows;
};

/// A symmetric matrix as its lower triangle: row i holds a(i, 0) to a(i, i).
/// The rows lie end to end in one block, which the record owns through `rows[0]`.
struct YsSymMatrix {
    std::int32_t n;
    double** rows;
};

/// A symmetric matrix of half-bandwidth `ncols` - 1 as its upper band: row i holds min(`ncols`, `n` - i)
/// values from a(i, i) on. The rows lie end to end in one block, which the record owns through `rows[0]`.
struct YsBndMatrix {
    std::int32_t n;
    std::int32_t ncols;
    double** rows;
};

static_assert(sizeof(YsGenMatrix) == 16 && offsetof(YsGenMatrix, ncols) == 4);
static_assert(sizeof(YsSymMatrix) == 16 && offsetof(YsSymMatrix, rows) == 8);
static_assert(sizeof(YsBndMatrix) == 16 && offsetof(YsBndMatrix, ncols) == 4);

/// `YkMemAllocA2` for doubles: not cleared, null on failure, and freed with `YkMemFreeA2`.
TESK_API double** YkMemAllocA2Dbl(int nrows, int ncols);

/// An array `a[i][j][k]` whose values, not cleared, are contiguous from `a[0][0]` on; null on failure.
TESK_API double*** YkMemAllocA3Dbl(int ni, int nj, int nk);

/// Frees an array from `YkMemAllocA3Dbl`, or nothing for null. @return 0.
TESK_API int YkMemFreeArr3D(double*** array);

/// Each stores the sizes and allocates the values, not cleared, without freeing what the record held.
/// Only a `YsGenMatrix` may have no rows. @return 0; 1 for a null record, a bad size or lack of memory.
/// After a failure the record may still own its row pointers, so free it either way.
TESK_API int YkGenMatAlloc(int nrows, int ncols, YsGenMatrix* matrix);
TESK_API int YkSymMatAlloc(int n, YsSymMatrix* matrix);
TESK_API int YkBndMatAlloc(int n, int ncols, YsBndMatrix* matrix);

/// Each frees what the record owns and clears `rows`; the record and `rows` may be null. @return 0.
TESK_API int YkGenMatFree(YsGenMatrix* matrix);
TESK_API int GenMatrixPurge(YsGenMatrix* matrix);
TESK_API int YkSymMatFree(YsSymMatrix* matrix);
TESK_API int YkBndMatFree(YsBndMatrix* matrix);

/// Each makes `copy` a new matrix like `source`, without freeing what it held.
/// @return 0; 1 for a null record, a source without values or lack of memory, and nothing is allocated.
TESK_API int YkGenMatCopy(const YsGenMatrix* source, YsGenMatrix* copy);
TESK_API int YkSymMatCopy(const YsSymMatrix* source, YsSymMatrix* copy);
TESK_API int YkBndMatCopy(const YsBndMatrix* source, YsBndMatrix* copy);

/// Each sets every value to 0. @return 0; 1 for a null record.
TESK_API int YkGenMatClear(YsGenMatrix* matrix);
TESK_API int YkSymMatClear(YsSymMatrix* matrix);
TESK_API int YkBndMatClear(YsBndMatrix* matrix);

/// Each prints the stored values on standard output, a row a line. @return 0; 1 for a null record.
TESK_API int YkGenMatPrint(const YsGenMatrix* matrix);
TESK_API int YkSymMatPrint(const YsSymMatrix* matrix);
TESK_API int YkBndMatPrint(const YsBndMatrix* matrix);

/// Finds the half-bandwidth, negated when `a` differs from its transpose by more than 1e-12. Values below
/// 1e-12 count as zero, and a row of zeros reaches to the last column. A NaN is neither zero nor symmetric.
/// @return 0; 1 for a null pointer, or when `a` is not n x n with n at least 1.
TESK_API int GetSemiBndWidth(const YsGenMatrix* a, int n, int* hb);

/// Allocates `full` as the n x n matrix that `band` stands for.
/// @return 0; 1 for a null pointer, sizes that are not the record's, or lack of memory.
TESK_API int SymBnd2FullMat(const YsBndMatrix* band, int n, int hb, YsGenMatrix* full);

/// Allocates `band` and fills it from the diagonal of `full` and the `hb` diagonals above it.
/// @return 0; 1 for a null pointer, a negative `hb`, a matrix that is not n x n, or lack of memory.
TESK_API int Full2SymBndMat(const YsGenMatrix* full, int n, int hb, YsBndMatrix* band);

/// Stores the product of two flat matrices, each transposed first when its flag is 1 rather than 0. Rows
/// and columns are counted as stored, `lda`, `ldb` and `ldp` are the row strides, and the inner size is taken
/// from `a`. Each element is summed in the order of the inner index. `product` must overlap neither factor.
/// @return 0; nothing is written unless `transposeA + 2 * transposeB` is 0 to 3.
TESK_API int YkMatMult(const double* a, int lda, int rowsA, int columnsA, int transposeA, const double* b,
                       int ldb, int rowsB, int columnsB, int transposeB, double* product, int ldp);

/// Transposes in place a flat matrix whose elements are groups of `groupSize` doubles. Unless it is square
/// with groups of one, this needs a copy, and the matrix stays as it is when memory runs out.
TESK_API void YkMatGetXpose(double* a, int nrows, int ncols, int groupSize);
