/*
 * Stores, adds or subtracts the matrix product a * b in c, with AVX where the build and the
 * processor have it and a plain loop otherwise. Both ways start an entry from zero or its old
 * value and take its products one by one in the order of k, since another order would round
 * differently. The vector code splits c into tiles whose entries stay in registers over the whole
 * depth. So c must not overlap a or b.
 */
#include "math/linear/kernel.h"

#include "platform/vector_unit.h"

namespace tesk::linear {
namespace {

// Until this initialiser has run, the flag is false, and products take the plain loop.
bool usesVectors = platform::hasAvx();

enum Operation { kStore, kAdd, kSubtract };

template <Operation kOperation>
void computePlainly(const auto& product, Index firstColumn)
{
    const auto [c, a, b, rows, columns, depth] = product;
    for (Index i = 0; i < rows; ++i) {
        for (Index j = firstColumn; j < columns; ++j) {
            // A store does not read c, which may thus be uninitialised. With a depth of 0 it
            // writes zeros, while the other operations leave the values as they are.
            double sum = kOperation == kStore ? 0 : c(i, j);
            for (Index k = 0; k < depth; ++k) {
                const double term = a(i, k) * b(k, j);
                // Subtracting term by term is not the same as subtracting a finished sum, as the
                // rounding differs.
                sum = kOperation == kSubtract ? sum - term : sum + term;
            }
            c(i, j) = sum;
        }
    }
}

#if TESK_CAN_BUILD_AVX

constexpr int kLanes = 4;

// Four rows of two vectors are enough independent sums to keep the adders busy, and leave half of the
// sixteen registers for the operands.
constexpr int kTileRows = 4;
constexpr int kTileVectors = 2;

/// The columns, and the lanes of the last ones, which fill no vector: those are loaded and stored under the
/// mask rather than left to the plain loop, which would add their products one row at a time.
struct Columns {
    Index end;
    __m256i lastLanes;
};

TESK_AVX inline Columns columnsOf(const auto& product)
{
    const Index rest = product.columns % kLanes;
    // The mask instructions go by the top bit of a lane, which -1 sets. Eleven columns leave a
    // rest of 3, and so the lanes -1, -1, -1, 0.
    const auto lane = [=](int i) -> long long { return i < rest ? -1 : 0; };
    return {product.columns, _mm256_setr_epi64x(lane(0), lane(1), lane(2), lane(3))};
}

// Lanes outside the mask load as zero without touching memory, so nothing is read past the end of
// a row.
template <bool kIsPartial>
TESK_AVX inline __m256d load(const double* values, const Columns& columns)
{
    return kIsPartial ? _mm256_maskload_pd(values, columns.lastLanes) : _mm256_loadu_pd(values);
}

template <bool kIsPartial>
TESK_AVX inline void store(double* values, __m256d vector, const Columns& columns)
{
    if (kIsPartial)
        _mm256_maskstore_pd(values, columns.lastLanes, vector);
    else
        _mm256_storeu_pd(values, vector);
}

// A partial tile must be one vector wide, because the mask would apply to each of its vectors.
template <Operation kOperation, int kRows, int kVectors, bool kIsPartial = false>
TESK_AVX inline void computeTile(const auto& product, Index row, Index column, const Columns& columns)
{
    double* targets[kRows];
    __m256d sums[kRows][kVectors];
    for (int i = 0; i < kRows; ++i) {
        targets[i] = &product.c(row + i, column);
        for (int j = 0; j < kVectors; ++j)
            sums[i][j] = kOperation == kStore ? _mm256_setzero_pd()
                                              : load<kIsPartial>(targets[i] + j * kLanes, columns);
    }
    for (Index k = 0; k < product.depth; ++k) {
        // The vectors are loaded from this address on, so the columns of b must be adjacent in
        // memory, as must those of c.
        const double* const source = &product.b(k, column);
        for (int i = 0; i < kRows; ++i) {
            const __m256d factor = _mm256_set1_pd(product.a(row + i, k));
            for (int j = 0; j < kVectors; ++j) {
                const __m256d term = _mm256_mul_pd(factor, load<kIsPartial>(source + j * kLanes, columns));
                sums[i][j] = kOperation == kSubtract ? _mm256_sub_pd(sums[i][j], term)
                                                     : _mm256_add_pd(sums[i][j], term);
            }
        }
    }
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < kVectors; ++j) store<kIsPartial>(targets[i] + j * kLanes, sums[i][j], columns);
}

// Covers the columns from left to right in ever smaller steps: 23 of them take two tiles of 8, one
// vector of 4 and a masked one for the last 3.
template <Operation kOperation, int kRows>
TESK_AVX inline void computeRows(const auto& product, Index row, const Columns& columns)
{
    Index column = 0;
    for (; column + kTileVectors * kLanes <= columns.end; column += kTileVectors * kLanes)
        computeTile<kOperation, kRows, kTileVectors>(product, row, column, columns);
    if (column + kLanes <= columns.end) {
        computeTile<kOperation, kRows, 1>(product, row, column, columns);
        column += kLanes;
    }
    if (column < columns.end) computeTile<kOperation, kRows, 1, true>(product, row, column, columns);
}

template <Operation kOperation>
TESK_AVX void computeWithVectors(const auto& product)
{
    const Columns columns = columnsOf(product);
    Index row = 0;
    // Rows that fill no tile are done singly: ten rows make two tiles and two single rows. The
    // tiling does not change the order of the products within an entry.
    for (; row + kTileRows <= product.rows; row += kTileRows)
        computeRows<kOperation, kTileRows>(product, row, columns);
    for (; row < product.rows; ++row) computeRows<kOperation, 1>(product, row, columns);
}

#endif

template <Operation kOperation>
void compute(const auto& product)
{
#if TESK_CAN_BUILD_AVX
    if (usesVectors) return computeWithVectors<kOperation>(product);
#endif
    computePlainly<kOperation>(product, 0);
}

} // namespace

void storeProduct(const FlatProduct& product)
{
    compute<kStore>(product);
}

void storeProduct(const PanelProduct& product)
{
    compute<kStore>(product);
}

void addProduct(const FlatProduct& product)
{
    compute<kAdd>(product);
}

void addProduct(const PanelProduct& product)
{
    compute<kAdd>(product);
}

void subtractProduct(const WindowProduct& product)
{
    compute<kSubtract>(product);
}

// Returns the setting now in force, which stays false on a processor without AVX even if vectors
// are wanted. The flag is shared by all products and has no lock, so switch it while none is
// running.
bool useVectorKernel(bool wanted)
{
    return usesVectors = wanted && platform::hasAvx();
}

} // namespace tesk::linear
