/*
 * Allocates, copies, clears, prints and frees three kinds of matrix record: general, symmetric and
 * symmetric band. The public functions forward to shared templates, which learn the shape of a
 * record from the overloads of `rowCount` and `rowLength`. The two symmetric kinds keep all values
 * in one block that starts at `rows[0]`, with the other row pointers leading into it, and freeing
 * relies on that.
 */
#include "tesk/math/matrices.h"

#include "math/linear/views.h"
#include "tesk/tools/text.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>

using namespace tesk;
using namespace tesk::linear;

namespace {

int rowCount(const YsGenMatrix& matrix)
{
    return matrix.nrows;
}

// Serves both symmetric kinds; a general matrix takes the overload that is not a template.
int rowCount(const auto& symmetric)
{
    return symmetric.n;
}

int rowLength(const YsGenMatrix& matrix, int /*row*/)
{
    return matrix.ncols;
}

// Row i holds the lower triangle up to and including the diagonal.
int rowLength(const YsSymMatrix& /*matrix*/, int row)
{
    return row + 1;
}

// A row starts at its diagonal element, so the last rows are cut short by the edge of the matrix:
// with n = 5 and ncols = 3 the lengths are 3, 3, 3, 2, 1.
int rowLength(const YsBndMatrix& band, int row)
{
    return std::min(band.ncols, band.n - row);
}

int allocateRows(YsGenMatrix& matrix)
{
    matrix.rows = YkMemAllocA2Dbl(matrix.nrows, matrix.ncols);
    return resultOf(matrix.rows);
}

// On failure the record keeps what was allocated so far, for `freeRows` to release.
int allocateRows(auto& symmetric)
{
    symmetric.rows = allocateCleared<double*>(symmetric.n).release();
    if (!symmetric.rows) return kFailure;

    // A symmetric matrix with n = 4 needs 1 + 2 + 3 + 4 = 10 values, and the band of n = 5 and
    // ncols = 3 needs 12.
    Index count = 0;
    for (int i = 0; i < symmetric.n; ++i) count += rowLength(symmetric, i);
    symmetric.rows[0] = allocate<double>(count).release();
    if (!symmetric.rows[0]) return kFailure;

    for (int i = 1; i < symmetric.n; ++i)
        symmetric.rows[i] = symmetric.rows[i - 1] + rowLength(symmetric, i - 1);
    return kOk;
}

void freeRows(YsGenMatrix& matrix)
{
    Yk2DArrFree(reinterpret_cast<void***>(&matrix.rows));
}

void freeRows(auto& symmetric)
{
    // The values go first, since they are reached through the row pointers.
    if (symmetric.rows) freeAndClear(symmetric.rows[0]);
    freeAndClear(symmetric.rows);
}

// Overwrites the whole record without freeing rows it already holds, so those must be released
// beforehand.
template <typename Record>
int allocateRecord(Record* record, const Record& sizes)
{
    if (!record) return kFailure;
    *record = sizes;
    return allocateRows(*record);
}

int freeRecord(auto* record)
{
    if (record) freeRows(*record);
    return kOk;
}

template <typename Record>
bool copyValues(const Record& source, Record& copy)
{
    for (int i = 0; i < rowCount(source); ++i) {
        if (!source.rows || !source.rows[i]) return false;
        std::copy_n(source.rows[i], rowLength(source, i), copy.rows[i]);
    }
    return true;
}

template <typename Record>
int copyRecord(const Record* source, Record* copy)
{
    if (!source || !copy) return kFailure;

    const Record original = *source;
    // For a moment `copy` holds the row pointers of the source, but `allocateRows` replaces them
    // even when it fails, so the clean-up below cannot free the values of the source.
    if (allocateRecord(copy, original) == kOk && copyValues(original, *copy)) return kOk;
    freeRows(*copy);
    return kFailure;
}

// The rows must be allocated to the sizes in the record; only the pointer to the record is
// checked.
int clearRecord(auto* record)
{
    if (!record) return kFailure;
    for (int i = 0; i < rowCount(*record); ++i) std::fill_n(record->rows[i], rowLength(*record, i), 0.0);
    return kOk;
}

// Prints stored elements only: a symmetric matrix shows its lower triangle, and a band row begins
// at the diagonal.
int printRecord(const auto* record)
{
    if (!record) return kFailure;
    for (int i = 0; i < rowCount(*record); ++i) {
        YkPrintf("row[%d]: ", i);
        for (int j = 0; j < rowLength(*record, i); ++j) YkPrintf("%8.4f ", record->rows[i][j]);
        YkPrintf("\n");
    }
    return kOk;
}

} // namespace

double** YkMemAllocA2Dbl(int nrows, int ncols)
{
    return reinterpret_cast<double**>(YkMemAllocA2(nrows, ncols, sizeof(double)));
}

// Makes three blocks: plane pointers, row pointers and values. For 2 x 3 x 4 there are 6 rows and
// 24 values, and array[1][2] is row 5, which starts at value 20. The first two blocks keep their
// owners until the values exist, so a failure returns null without further clean-up.
double*** YkMemAllocA3Dbl(int ni, int nj, int nk)
{
    const Index rowsInAll = Index{ni} * nj;
    Block<double**> planes = allocate<double**>(ni);
    Block<double*> rows = planes ? allocate<double*>(rowsInAll) : nullptr;
    double* const values = rows ? allocate<double>(rowsInAll * nk).release() : nullptr;
    if (!values) return nullptr;

    for (Index row = 0; row < rowsInAll; ++row) rows[row] = values + row * nk;
    planes[0] = rows.release();
    for (int i = 1; i < ni; ++i) planes[i] = planes[i - 1] + nj;
    return planes.release();
}

// Takes an array laid out as by `YkMemAllocA3Dbl`, whose first pointers are the starts of the
// blocks. The innermost goes first, because each is found through the next one out.
int YkMemFreeArr3D(double*** array)
{
    if (!array) return kOk;
    freeAndClear(array[0][0]);
    freeAndClear(array[0]);
    freeAndClear(array);
    return kOk;
}

int YkGenMatAlloc(int nrows, int ncols, YsGenMatrix* matrix)
{
    return allocateRecord(matrix, {nrows, ncols, nullptr});
}

int YkSymMatAlloc(int n, YsSymMatrix* matrix)
{
    return allocateRecord(matrix, {n, nullptr});
}

int YkBndMatAlloc(int n, int ncols, YsBndMatrix* matrix)
{
    return allocateRecord(matrix, {n, ncols, nullptr});
}

int YkGenMatFree(YsGenMatrix* matrix)
{
    return freeRecord(matrix);
}

int GenMatrixPurge(YsGenMatrix* matrix)
{
    return freeRecord(matrix);
}

int YkSymMatFree(YsSymMatrix* matrix)
{
    return freeRecord(matrix);
}

int YkBndMatFree(YsBndMatrix* matrix)
{
    return freeRecord(matrix);
}

int YkGenMatCopy(const YsGenMatrix* source, YsGenMatrix* copy)
{
    return copyRecord(source, copy);
}

int YkSymMatCopy(const YsSymMatrix* source, YsSymMatrix* copy)
{
    return copyRecord(source, copy);
}

int YkBndMatCopy(const YsBndMatrix* source, YsBndMatrix* copy)
{
    return copyRecord(source, copy);
}

int YkGenMatClear(YsGenMatrix* matrix)
{
    return clearRecord(matrix);
}

int YkSymMatClear(YsSymMatrix* matrix)
{
    return clearRecord(matrix);
}

int YkBndMatClear(YsBndMatrix* matrix)
{
    return clearRecord(matrix);
}

int YkGenMatPrint(const YsGenMatrix* matrix)
{
    return printRecord(matrix);
}

int YkSymMatPrint(const YsSymMatrix* matrix)
{
    return printRecord(matrix);
}

int YkBndMatPrint(const YsBndMatrix* matrix)
{
    return printRecord(matrix);
}
