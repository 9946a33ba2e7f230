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
    return isTransposed ? Strided{values, 1, stride} : Strided{values, stride, 1};
}

void pack(const Flat<double>& block, const Strided& source, Index rows, Index columns)
{
    for (Index i = 0; i < rows; ++i)
        for (Index j = 0; j < columns; ++j) block(i, j) = source(i, j);
}

/// The block lies on the stack, since the product has no way to fail.
void multiplyInBlocks(const Flat<double>& product, const Strided& a, const Strided& b, const Shape& shape)
{
    constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) double block[kBlockDepth * kBlockColumns];

    for (Index k = 0; k < shape.depth; k += kBlockDepth) {
        for (Index j = 0; j < shape.columns; j += kBlockColumns) {
            const Shape part{shape.rows, std::min(kBlockColumns, shape.columns - j),
                             std::min(kBlockDepth, shape.depth - k)};
            pack({block, part.columns}, b.from(k, j), part.depth, part.columns);
            const auto accumulate = k == 0 ? storeProduct : addProduct;
            accumulate(product.from(0, j), a.from(0, k), {block, part.columns}, part);
        }
    }
}

void transposeSquare(const Flat<double>& a, Index n)
{
    for (Index i = 1; i < n; ++i)
        for (Index j = 0; j < i; ++j) std::swap(a(i, j), a(j, i));
}

} // namespace

int YkMatMult(const double* a, int lda, int rowsA, int columnsA, int transposeA, const double* b, int ldb,
              int rowsB, int columnsB, int transposeB, double* product, int ldp)
{
    const Index mode = transposeA + Index{2} * transposeB;
    if (mode < 0 || mode > 3) return kOk;

    const bool transposesA = mode & 1;
    const bool transposesB = mode & 2;
    const Shape shape{transposesA ? columnsA : rowsA, transposesB ? rowsB : columnsB,
                      transposesA ? rowsA : columnsA};
    if (shape.rows < 1 || shape.columns < 1) return kOk;

    const Strided left = operand(a, lda, transposesA);
    const bool needsPacking =
        shape.depth > 0 && (transposesB || shape.depth * ldb > kBlockDepth * kBlockColumns);
    if (needsPacking)
        multiplyInBlocks({product, ldp}, left, operand(b, ldb, transposesB), shape);
    else
        storeProduct({product, ldp}, left, {b, ldb}, shape);
    return kOk;
}

void YkMatGetXpose(double* a, int nrows, int ncols, int groupSize)
{
    if (nrows < 1 || ncols < 1 || groupSize < 1) return;
    if (nrows == ncols && groupSize == 1) return transposeSquare({a, ncols}, nrows);

    const Index groups = Index{nrows} * ncols;
    const Block<double> copy = allocate<double>(groups * groupSize);
    if (!copy) return;

    std::copy_n(a, groups * groupSize, copy.get());
    for (Index column = 0; column < ncols; ++column)
        for (Index row = 0; row < nrows; ++row)
            a = std::copy_n(&copy[(row * ncols + column) * groupSize], groupSize, a);
}
