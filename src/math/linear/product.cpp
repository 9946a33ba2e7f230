/*
 * Multiplies flat matrices, either of which can be read transposed, and transposes a matrix of
 * equal groups in place. A product goes to the kernel in one call, straight on the right factor,
 * or through blocks of that factor packed on the stack. Both routes add the products of an element
 * in ascending inner index, so the choice does not change the result.
 */
#include "tesk/math/matrices.h"

#include "math/linear/kernel.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>

using namespace tesk;
using namespace tesk::linear;

namespace {

// A block of the right factor stays in the first-level cache while the rows of the left one pass by.
constexpr Index kBlockDepth = 128;
constexpr Index kBlockColumns = 32;

Strided operand(const double* values, Index stride, bool isTransposed)
{
    // With a stride of 5, element (2, 1) of the transpose is values[2 * 1 + 1 * 5] = values[7],
    // which is stored at row 1, column 2.
    return {values, isTransposed ? 1 : stride, isTransposed ? stride : 1};
}

void pack(const Flat<double>& block, const Strided& source, Index rows, Index columns)
{
    for (Index i = 0; i < rows; ++i)
        for (Index j = 0; j < columns; ++j) block(i, j) = source(i, j);
}

/// The block lies on the stack, since the product has no way to fail.
void multiplyInBlocks(const Product<Flat<double>, Strided, Strided>& whole)
{
    constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) double block[kBlockDepth * kBlockColumns];

    // A depth of 300 runs as 128, 128 and 44. The first run overwrites what `c` held and the later
    // ones add to it, so `k` must ascend from 0.
    for (Index k = 0; k < whole.depth; k += kBlockDepth) {
        const Index depth = std::min(kBlockDepth, whole.depth - k);
        using Accumulation = void (*)(const FlatProduct&);
        const Accumulation accumulate =
            k == 0 ? static_cast<Accumulation>(storeProduct) : static_cast<Accumulation>(addProduct);
        for (Index j = 0; j < whole.columns; j += kBlockColumns) {
            const Index columns = std::min(kBlockColumns, whole.columns - j);
            pack({block, columns}, whole.b.from(k, j), depth, columns);
            accumulate(
                {whole.c.from(0, j), whole.a.from(0, k), {block, columns}, whole.rows, columns, depth});
        }
    }
}

} // namespace

int YkMatMult(const double* a, int lda, int rowsA, int columnsA, int transposeA, const double* b, int ldb,
              int rowsB, int columnsB, int transposeB, double* product, int ldp)
{
    const Index mode = transposeA + Index{2} * transposeB;
    if (mode < 0 || mode > 3) return kOk;

    const bool transposesA = mode & 1;
    const bool transposesB = mode & 2;
    const Index rows = transposesA ? columnsA : rowsA;
    const Index columns = transposesB ? rowsB : columnsB;
    // Taken from `a` alone: the caller must see to it that `b` has the same inner size.
    const Index depth = transposesA ? rowsA : columnsA;
    if (rows < 1 || columns < 1) return kOk;

    // The kernel needs `b` in rows, so a transposed one is packed, as is one that spans over 4096
    // values: 100 rows at a stride of 41, but not at 40. With depth 0 the blocked loop would write
    // nothing.
    const bool needsPacking = depth > 0 && (transposesB || depth * ldb > kBlockDepth * kBlockColumns);
    if (needsPacking)
        multiplyInBlocks({{product, ldp},
                          operand(a, lda, transposesA),
                          operand(b, ldb, transposesB),
                          rows,
                          columns,
                          depth});
    else
        storeProduct({{product, ldp}, operand(a, lda, transposesA), {b, ldb}, rows, columns, depth});
    return kOk;
}

void YkMatGetXpose(double* a, int nrows, int ncols, int groupSize)
{
    if (nrows < 1 || ncols < 1 || groupSize < 1) return;
    if (nrows == ncols && groupSize == 1) return transposeSquare(Flat<double>{a, ncols}, nrows);

    const Index groups = Index{nrows} * ncols;
    const Block<double> copy = allocate<double>(groups * groupSize);
    if (!copy) return;

    std::copy_n(a, groups * groupSize, copy.get());
    // Writes `a` from front to back: a 2 x 3 matrix of single values takes the old elements 0, 3,
    // 1, 4, 2, 5.
    for (Index column = 0; column < ncols; ++column)
        for (Index row = 0; row < nrows; ++row)
            a = std::copy_n(&copy[(row * ncols + column) * groupSize], groupSize, a);
}
