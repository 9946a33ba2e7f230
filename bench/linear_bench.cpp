/*
 * Sets our dense products, LU factorisations, singular value decomposition and sparse assembly
 * beside Eigen and GSL. Inputs come from generators with fixed seeds, so both sides work on equal
 * numbers, and they are made before the timed loop. `product` and `lu` build a whole row for a
 * given size, while the other two cases are plain pairs of functions. Our dense routines get
 * row-major storage, and Eigen's dense peers its default column-major one.
 */
#include "comparison.h"

#include "tesk/coo_matrix.h"
#include "tesk/math_api.h"
#include "tesk/tools/escape.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <gsl/gsl_linalg.h>

#include <random>
#include <string>
#include <vector>

namespace tesk::bench {
namespace {

using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Values are drawn as the expression is evaluated, which the conversion to `RowMajor` does before
// the captured locals go out of scope.
RowMajor randomMatrix(int n, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1, 1);
    return RowMajor::NullaryExpr(n, n, [&] { return value(random); });
}

/// Zero but for a dominant diagonal and the last row and column, as where a few constraints border a
/// system whose unknowns are otherwise apart: its factors have no more entries than it has.
RowMajor borderedMatrix(int n)
{
    RowMajor matrix = randomMatrix(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && i != n - 1 && j != n - 1) matrix(i, j) = 0;
    // Diagonal entries move from [-1, 1) to [2, 4). For n = 500 the matrix has 500 + 2 * 499 =
    // 1498 entries that may differ from zero, out of 250,000.
    matrix.diagonal().array() += 3;
    return matrix;
}

// The pointers lead into the matrix's own storage, so they hold only while it is neither resized
// nor destroyed. Row-major order makes each row contiguous and puts `rows[0]` at the start of the
// whole block.
std::vector<double*> rowsOf(RowMajor& matrix)
{
    std::vector<double*> rows;
    for (int i = 0; i < matrix.rows(); ++i) rows.push_back(&matrix(i, 0));
    return rows;
}

Comparison product(int n)
{
    const auto ours = [=](benchmark::State& state) {
        const RowMajor a = randomMatrix(n, 1), b = randomMatrix(n, 2);
        RowMajor result(n, n);
        for (auto _ : state) YkMatMult(a.data(), n, n, n, 0, b.data(), n, n, n, 0, result.data(), n);
    };
    const auto peer = [=](benchmark::State& state) {
        const Eigen::MatrixXd a = randomMatrix(n, 1), b = randomMatrix(n, 2);
        Eigen::MatrixXd result(n, n);
        for (auto _ : state) {
            // `noalias` writes straight into `result`; without it Eigen would fill a temporary
            // first and then copy.
            result.noalias() = a * b;
            benchmark::DoNotOptimize(result.data());
            benchmark::ClobberMemory();
        }
    };
    return {"`YkMatMult`, n = " + std::to_string(n), ours, "Eigen, dynamic size", peer, 0.6};
}

/// As they are once Tools has started.
void setEscapeHooks()
{
    YkEscStart = YkEscFnStart;
    YkEscCheck = YkEscFnCheck;
    YkEscEnd = YkEscFnEnd;
}

using Factorisation = int (*)(double** rows, int n, int* order);

/// Both sides copy the matrix in each round, and keep their memory between rounds.
Comparison lu(
    const std::string& name, Factorisation factorise, int n, double target,
    RowMajor (*matrixOf)(int n) = [](int n) { return randomMatrix(n); })
{
    // `matrixOf` defaults to a lambda because a pointer to `randomMatrix` would have two
    // parameters, its default seed being lost.
    const auto ours = [=](benchmark::State& state) {
        setEscapeHooks();
        const RowMajor a = matrixOf(n);
        RowMajor factors = a;
        std::vector<double*> rows = rowsOf(factors);
        std::vector<int> order(n);
        for (auto _ : state) {
            // Restores the input that the last round replaced with factors. The sizes agree, so
            // Eigen keeps the buffer and the pointers in `rows` stay valid.
            factors = a;
            if (factorise(rows.data(), n, order.data()) != 0) state.SkipWithError("singular");
        }
    };
    const auto peer = [=](benchmark::State& state) {
        const Eigen::MatrixXd a = matrixOf(n);
        // Giving the size here allocates ahead; `compute` then copies `a` into that memory, the
        // counterpart of our assignment.
        Eigen::PartialPivLU<Eigen::MatrixXd> factors(n);
        for (auto _ : state) benchmark::DoNotOptimize(factors.compute(a).matrixLU().data());
    };
    return {name + ", n = " + std::to_string(n), ours, "Eigen `PartialPivLU`", peer, target};
}

Comparison plainLu(int n)
{
    return lu("`YkMatFullPvtLuD`", YkMatFullPvtLuD, n, 0.8);
}

// Fits `YkMatFullLuD`, which takes one block, to the `Factorisation` signature. It depends on the
// rows lying back to back from `rows[0]`, as `rowsOf` delivers them.
int scaledFactorisation(double** rows, int n, int* order)
{
    return YkMatFullLuD(rows[0], n, order);
}

Comparison scaledLu(int n, double target)
{
    return lu("`YkMatFullLuD`", scaledFactorisation, n, target);
}

/// The peer does not skip zeros, so this shows what skipping them saves.
Comparison borderedScaledLu(int n)
{
    return lu("`YkMatFullLuD`, bordered", scaledFactorisation, n, 0.3, borderedMatrix);
}

constexpr int kSvdSize = 100;

void ourSvd(benchmark::State& state)
{
    const RowMajor a = randomMatrix(kSvdSize);
    // The copies serve to give `u` and `v` their size; `u` is filled afresh in each round.
    RowMajor u = a, v = a;
    std::vector<double*> uRows = rowsOf(u), vRows = rowsOf(v);
    std::vector<double> w(kSvdSize);
    for (auto _ : state) {
        u = a;
        if (YkMatSvd(uRows.data(), kSvdSize, kSvdSize, w.data(), vRows.data()) != 0)
            state.SkipWithError("failed");
    }
}

void gslSvd(benchmark::State& state)
{
    const RowMajor a = randomMatrix(kSvdSize);
    RowMajor u = a, v = a;
    std::vector<double> w(kSvdSize), work(kSvdSize);
    // Views refer to the arrays without copying, so `u = a` below also resets what `uView` shows.
    // The vectors must not be resized while the views are in use.
    gsl_matrix_view uView = gsl_matrix_view_array(u.data(), kSvdSize, kSvdSize);
    gsl_matrix_view vView = gsl_matrix_view_array(v.data(), kSvdSize, kSvdSize);
    gsl_vector_view wView = gsl_vector_view_array(w.data(), kSvdSize);
    gsl_vector_view workView = gsl_vector_view_array(work.data(), kSvdSize);
    for (auto _ : state) {
        u = a;
        gsl_linalg_SV_decomp(&uView.matrix, &vView.matrix, &wView.vector, &workView.vector);
    }
}

constexpr int kSparseSize = 100'000;

// Two million entries over 100,000 rows make about 20 per row. Positions are drawn independently,
// so some occur twice, and Eigen adds such values up.
std::vector<Eigen::Triplet<double>> randomTriplets()
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> index(0, kSparseSize - 1);
    std::uniform_real_distribution<double> value(-1, 1);
    std::vector<Eigen::Triplet<double>> triplets(2'000'000);
    for (auto& triplet : triplets) triplet = {index(random), index(random), value(random)};
    return triplets;
}

void ourAssembly(benchmark::State& state)
{
    const auto triplets = randomTriplets();
    for (auto _ : state) {
        YK::CooMatrix matrix;
        for (const auto& triplet : triplets) matrix.Insert(triplet.row(), triplet.col(), triplet.value());
        benchmark::DoNotOptimize(matrix.Size());
    }
}

void eigenAssembly(benchmark::State& state)
{
    const auto triplets = randomTriplets();
    for (auto _ : state) {
        Eigen::SparseMatrix<double> matrix(kSparseSize, kSparseSize);
        matrix.setFromTriplets(triplets.begin(), triplets.end());
        benchmark::DoNotOptimize(matrix.nonZeros());
    }
}

const Comparison kRows[] = {
    product(4),
    product(64),
    product(512),
    plainLu(16),
    plainLu(100),
    plainLu(500),
    scaledLu(16, 1.0),
    scaledLu(100, 0.8),
    scaledLu(500, 0.8),
    borderedScaledLu(500),
    {"`YkMatSvd`, 100 x 100", ourSvd, "GSL `gsl_linalg_SV_decomp`", gslSvd, 0.6},
    {"`CooMatrix`, 2e6 random triplets in 1e5 x 1e5, compacted", ourAssembly, "Eigen `setFromTriplets`",
     eigenAssembly, 1.5},
};

} // namespace
} // namespace tesk::bench
