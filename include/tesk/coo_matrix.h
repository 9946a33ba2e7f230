// A sparse matrix that is assembled from (row, column, value) triplets.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace YK {

struct CooMatrixElement {
    std::int32_t row;
    std::int32_t column;
    double value;
};

static_assert(sizeof(CooMatrixElement) == 16 && offsetof(CooMatrixElement, column) == 4);

/// Triplets come in any order, and a position may come many times. Compacting sorts them by column and row
/// and sums each position's values, smallest magnitude first; a sum of zero stays as an element. It happens
/// after every million insertions and before most queries, and invalidates references and iterators. So even
/// a constant matrix is for one thread at a time.
///
/// What makes the matrix grow throws `std::bad_alloc` when memory runs out, and then changes no value.
class TESK_CXX_API CooMatrix {
public:
    using iterator = std::vector<CooMatrixElement>::iterator;
    using const_iterator = std::vector<CooMatrixElement>::const_iterator;

    CooMatrix();
    ~CooMatrix();
    CooMatrix& operator=(const CooMatrix& other);

    /// Both leave `other` empty and ready for use.
    CooMatrix(CooMatrix&& other) noexcept;
    CooMatrix& operator=(CooMatrix&& other) noexcept;

    void Insert(int row, int column, double value);

    /// Inserts a zero and returns the place of a value that counts towards the position. Use it as in
    /// `matrix(row, column) += x`; it is no way to read or replace the position's sum.
    double& operator()(int row, int column);

    /// Adds the transpose of all that is off the diagonal, which makes a triangle a symmetric matrix.
    void Mirror();

    /// Removes the elements and keeps their memory.
    void Clear();

    /// Makes room for `count` elements, and puts off the automatic compaction until that room is full.
    void Reserve(int count);

    /// The extreme indices, or -1 four times when there are no elements. Does not compact.
    void Dimensions(int& minRow, int& maxRow, int& minColumn, int& maxColumn) const;

    /// The number of positions: in all, and on the diagonal.
    int Size() const;
    int SizeDiagonal() const;

    /// Whether every value below, or above, the diagonal is zero.
    bool IsLowerZero() const;
    bool IsUpperZero() const;

    /// Writes a heading and a line "[row,column] = value" for each position. This and `PrintCSV` do nothing
    /// for a blank path or a file that cannot be opened, and write "\r\n" to a text stream.
    void Print(const char* path) const;

    /// Writes the transpose: a line for each column from 0, with the value of row r in field r. A line ends
    /// with one separator after its last value.
    void PrintCSV(const char* path, char separator) const;

    /// The elements as they stand, without compacting. A position that is changed through an iterator is
    /// not sorted again before the next insertion.
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

private:
    void Compact() const;

    mutable std::size_t m_compactedSize = 0;
    std::size_t m_compactStep = 1'000'000;
    mutable std::size_t m_compactAt = m_compactStep;
    mutable std::vector<CooMatrixElement> m_elements;
};

} // namespace YK
