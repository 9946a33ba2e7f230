#include "tesk/math/interpolation.h"

#include "tools/memory/block.h"

#include <algorithm>
#include <cmath>

using namespace tesk;

namespace {

/// Halves are cut toward zero, so just below 0 this is 0 too.
double nearestIndex(double position)
{
    return std::trunc(position + 0.5);
}

/// One direction of the grid, and the samples along it that take part.
class Window {
public:
    Window(int sampleCount, int size, double position, bool wraps)
        : sampleCount_(sampleCount), size_(wraps ? size : std::min(size, sampleCount)), position_(position)
    {
        if (!isUsable()) return;
        const int samplesBefore = (size_ - 1) / 2;
        start_ = nearestIndex(position) - samplesBefore;
        if (!wraps) start_ = std::clamp<double>(start_, 0, sampleCount - size_);
    }

    bool isUsable() const { return sampleCount_ > 0 && size_ > 0 && std::isfinite(position_); }
    int size() const { return size_; }

    /// The position and its nearest sample, counted from the window's start.
    double offset() const { return position_ - start_; }
    int nearest() const
    {
        return static_cast<int>(std::clamp<double>(nearestIndex(position_) - start_, 0, size_ - 1));
    }

    /// The index in the grid of the window's sample `place`.
    int sampleAt(int place) const
    {
        const auto index = static_cast<int>(std::fmod(start_ + place, sampleCount_));
        return index < 0 ? index + sampleCount_ : index;
    }

private:
    int sampleCount_;
    int size_;
    double position_;
    double start_ = 0; // a whole number, of any size that the position has
};

/// Neville's algorithm, in the form that adds ever smaller corrections to the nearest sample. `upper` holds
/// the window's samples and is used up; `lower` is work space of the same size. `error` gets each correction.
double interpolate(const Window& window, double* upper, double* lower, double& error)
{
    std::copy_n(upper, window.size(), lower);
    int nearest = window.nearest();
    double value = upper[nearest];
    for (int degree = 1; degree < window.size(); ++degree) {
        const int count = window.size() - degree;
        for (int i = 0; i < count; ++i) {
            const double toFirst = i - window.offset();
            const double toLast = i + degree - window.offset();
            const double slope = (upper[i + 1] - lower[i]) / (toFirst - toLast);
            lower[i] = toLast * slope;
            upper[i] = toFirst * slope;
        }
        error = 2 * nearest < count ? upper[nearest] : lower[--nearest];
        value += error;
    }
    return value;
}

int interpolateGrid(const unsigned char* const* grid, const Window& rows, const Window& columns,
                    double& value, double& error)
{
    if (!rows.isUsable() || !columns.isUsable()) return kFailure;
    const std::int64_t rowCount = rows.size();
    const Block<double> scratch =
        allocate<double>(rowCount + columns.size() + std::max(rows.size(), columns.size()));
    if (!scratch) return kFailure;
    double* const rowValues = scratch.get();
    double* const samples = rowValues + rows.size();
    double* const workSpace = samples + columns.size();

    for (int i = 0; i < rows.size(); ++i) {
        const unsigned char* row = grid[rows.sampleAt(i)];
        for (int j = 0; j < columns.size(); ++j) samples[j] = row[columns.sampleAt(j)];
        double rowError = 0;
        rowValues[i] = interpolate(columns, samples, workSpace, rowError);
    }
    value = interpolate(Window(rows.size(), rows.size(), rows.offset(), false), rowValues, workSpace, error);
    return kOk;
}

} // namespace

int Polin2(unsigned char** rows, int rowCount, int columnCount, int windowRows, int windowColumns, double row,
           double column, double* value, double* error)
{
    return interpolateGrid(rows, Window(rowCount, windowRows, row, false),
                           Window(columnCount, windowColumns, column, false), *value, *error);
}

int Polin2Wrap(unsigned char** rows, int rowCount, int columnCount, int windowRows, int windowColumns,
               int wrapRows, double row, double column, double* value, double* error)
{
    return interpolateGrid(rows, Window(rowCount, windowRows, row, wrapRows != 0),
                           Window(columnCount, windowColumns, column, wrapRows == 0), *value, *error);
}
