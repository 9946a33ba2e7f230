#include "tesk/math/singular_values.h"

#include "math/linear/bidiagonal.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <cmath>

using namespace tesk;
using namespace tesk::linear;

namespace {

constexpr int kMaxSweeps = 29;

/// Not `std::hypot`, whose last bit depends on the runtime.
double hypotenuse(double p, double q)
{
    const auto from = [](double larger, double smaller) {
        const double ratio = smaller / larger;
        return std::abs(larger) * std::sqrt(1 + ratio * ratio);
    };
    if (std::abs(p) > std::abs(q)) return from(p, q);
    return q == 0 ? 0 : from(q, p);
}

/// A Givens rotation.
struct Rotation {
    double cosine;
    double sine;

    void apply(double& y, double& z) const
    {
        const double first = y * cosine + z * sine;
        z = z * cosine - y * sine;
        y = first;
    }
};

void rotateRows(double* y, double* z, Index length, Rotation rotation)
{
    for (Index i = 0; i < length; ++i) rotation.apply(y[i], z[i]);
}

/// Makes B in U B V^T diagonal by QR sweeps with implicit shifts. The rotations combine columns of U and V,
/// so both are held transposed, where those are contiguous.
struct Diagonalisation {
    double* w;
    double* above;
    Index m;
    Index n;
    Flat<double> uTransposed;
    double* const* vTransposed;

    /// The first index of the block that ends at `last` and is not coupled to what comes before it.
    Index splitOff(Index last) const
    {
        for (Index first = last; first > 0; --first) {
            if (std::abs(above[first]) < kTiny) return first;
            if (std::abs(w[first - 1]) < kTiny) {
                cancelCoupling(first, last);
                return first;
            }
        }
        return 0;
    }

    /// Chases `above[first]` out along its row, whose diagonal entry is zero.
    void cancelCoupling(Index first, Index last) const
    {
        Rotation rotation{0, 1};
        for (Index i = first; i <= last; ++i) {
            const double coupling = rotation.sine * above[i];
            above[i] *= rotation.cosine;
            if (std::abs(coupling) < kTiny) return;

            const double length = hypotenuse(coupling, w[i]);
            rotation = {w[i] / length, -coupling / length};
            w[i] = length;
            rotateRows(uTransposed[first - 1], uTransposed[i], m, rotation);
        }
    }

    /// The first entry of B^T B less Wilkinson's shift from its last 2 x 2 minor, over `w[first]`.
    double shiftedStart(Index first, Index last) const
    {
        const double x = w[first], y = w[last - 1], z = w[last];
        const double g = above[last - 1], h = above[last];
        const double gap = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
        const double root = hypotenuse(gap, 1);
        return ((x - z) * (x + z) + h * (y / (gap >= 0 ? gap + root : gap - root) - h)) / x;
    }

    /// Chases a bulge down the block, by a rotation of two columns and one of two rows in turn.
    void sweep(Index first, Index last) const
    {
        double lead = shiftedStart(first, last);
        double diagonal = w[first];
        Rotation rotation{1, 1};
        for (Index j = first; j < last; ++j) {
            double bulge = rotation.sine * above[j + 1];
            double coupling = rotation.cosine * above[j + 1];
            above[j] = hypotenuse(lead, bulge);
            rotation = {lead / above[j], bulge / above[j]};
            rotation.apply(diagonal, coupling);
            rotateRows(vTransposed[j], vTransposed[j + 1], n, rotation);

            bulge = w[j + 1] * rotation.sine;
            double next = w[j + 1] * rotation.cosine;
            w[j] = hypotenuse(diagonal, bulge);
            if (w[j] > kTiny) rotation = {diagonal / w[j], bulge / w[j]};
            rotation.apply(coupling, next);
            rotateRows(uTransposed[j], uTransposed[j + 1], m, rotation);

            lead = coupling;
            diagonal = next;
        }
        above[first] = 0;
        above[last] = lead;
        w[last] = diagonal;
    }

    bool isolate(Index last) const
    {
        for (int sweeps = 0;; ++sweeps) {
            const Index first = splitOff(last);
            if (first == last) return true;
            if (sweeps == kMaxSweeps) return false;
            sweep(first, last);
        }
    }

    bool run() const
    {
        for (Index k = n - 1; k >= 0; --k) {
            if (!isolate(k)) return false;
            if (!(w[k] < 0)) continue;
            w[k] = -w[k];
            for (Index j = 0; j < n; ++j) vTransposed[k][j] = -vTransposed[k][j];
        }
        return true;
    }
};

} // namespace

int YkMatSvd(double** a, int m, int n, double* w, double** v)
{
    if (m < n) return kFailure;
    const Block<double> above = allocate<double>(n);
    const Block<double> transposed = above ? allocate<double>(Index{n} * m) : nullptr;
    if (!transposed || !bidiagonalise(a, m, {w, above.get(), n}, v)) return kFailure;

    const Flat<double> uTransposed{transposed.get(), m};
    copyTransposed(a, m, n, uTransposed);
    transposeSquare(v, n);
    const bool hasConverged = Diagonalisation{w, above.get(), m, n, uTransposed, v}.run();
    copyTransposed(uTransposed, n, m, a);
    transposeSquare(v, n);
    return resultOf(hasConverged);
}

int YkMatSvdFBS(const double* const* u, const double* w, const double* const* v, int m, int n,
                const double* b, double* x)
{
    const Block<double> coordinates = allocate<double>(n);
    if (!coordinates) return kFailure;

    for (Index j = 0; j < n; ++j)
        coordinates[j] = w[j] == 0 ? 0 : sumOver(0, m, [=](Index i) { return u[i][j] * b[i]; }) / w[j];
    for (Index j = 0; j < n; ++j) x[j] = dot(v[j], coordinates.get(), n);
    return kOk;
}
