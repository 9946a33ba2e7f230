#include "math/linear/kernel.h"

#include "platform/vector_unit.h"

namespace tesk::linear {
namespace {

bool usesVectors = platform::hasAvx();

enum class Operation { Store, Add, Subtract };

/// One product, of which any part can be computed on its own.
template <Operation kOperation, typename C, typename A, typename B>
struct Product {
    C c;
    A a;
    B b;
    Shape shape;

    void computePlainlyFrom(Index firstColumn) const
    {
        for (Index i = 0; i < shape.rows; ++i) {
            for (Index j = firstColumn; j < shape.columns; ++j) {
                double sum = kOperation == Operation::Store ? 0 : c(i, j);
                for (Index k = 0; k < shape.depth; ++k) {
                    const double term = a(i, k) * b(k, j);
                    sum = kOperation == Operation::Subtract ? sum - term : sum + term;
                }
                c(i, j) = sum;
            }
        }
    }

#if TESK_CAN_BUILD_AVX
    static constexpr int kLanes = 4;

    // Four rows of two vectors are enough independent sums to keep the adders busy, and leave half of the
    // sixteen registers for the operands.
    static constexpr int kTileRows = 4;
    static constexpr int kTileVectors = 2;

    template <int kRows, int kVectors>
    TESK_AVX void computeTile(Index row, Index column) const
    {
        __m256d sums[kRows][kVectors];
        for (int i = 0; i < kRows; ++i) {
            for (int j = 0; j < kVectors; ++j) {
                sums[i][j] = kOperation == Operation::Store
                                 ? _mm256_setzero_pd()
                                 : _mm256_loadu_pd(&c(row + i, column + j * kLanes));
            }
        }
        for (Index k = 0; k < shape.depth; ++k) {
            for (int i = 0; i < kRows; ++i) {
                const __m256d factor = _mm256_set1_pd(a(row + i, k));
                for (int j = 0; j < kVectors; ++j) {
                    const __m256d term = _mm256_mul_pd(factor, _mm256_loadu_pd(&b(k, column + j * kLanes)));
                    sums[i][j] = kOperation == Operation::Subtract ? _mm256_sub_pd(sums[i][j], term)
                                                                   : _mm256_add_pd(sums[i][j], term);
                }
            }
        }
        for (int i = 0; i < kRows; ++i) {
            double* const target = &c(row + i, column);
            for (int j = 0; j < kVectors; ++j) _mm256_storeu_pd(target + j * kLanes, sums[i][j]);
        }
    }

    template <int kRows>
    TESK_AVX void computeTilesOfRows(Index row) const
    {
        Index column = 0;
        for (; column + kTileVectors * kLanes <= shape.columns; column += kTileVectors * kLanes)
            computeTile<kRows, kTileVectors>(row, column);
        if (column + kLanes <= shape.columns) computeTile<kRows, 1>(row, column);
    }

    TESK_AVX void computeWithVectors() const
    {
        Index row = 0;
        for (; row + kTileRows <= shape.rows; row += kTileRows) computeTilesOfRows<kTileRows>(row);
        for (; row < shape.rows; ++row) computeTilesOfRows<1>(row);
        if (const Index rest = shape.columns % kLanes) computePlainlyFrom(shape.columns - rest);
    }
#endif
};

template <Operation kOperation, typename C, typename A, typename B>
void compute(const C& c, const A& a, const B& b, const Shape& shape)
{
    const Product<kOperation, C, A, B> product{c, a, b, shape};
#if TESK_CAN_BUILD_AVX
    if (usesVectors) return product.computeWithVectors();
#endif
    product.computePlainlyFrom(0);
}

} // namespace

void storeProduct(const Flat<double>& c, const Strided& a, const Flat<const double>& b, const Shape& shape)
{
    compute<Operation::Store>(c, a, b, shape);
}

void addProduct(const Flat<double>& c, const Strided& a, const Flat<const double>& b, const Shape& shape)
{
    compute<Operation::Add>(c, a, b, shape);
}

void subtractProduct(const Window& c, const Window& a, const Window& b, const Shape& shape)
{
    compute<Operation::Subtract>(c, a, b, shape);
}

bool useVectorKernel(bool wanted)
{
    return usesVectors = wanted && platform::hasAvx();
}

} // namespace tesk::linear
