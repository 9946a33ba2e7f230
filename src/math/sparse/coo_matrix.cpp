#include "tesk/coo_matrix.h"

#include "math/sparse/compaction.h"
#include "tesk/tools/text.h"
#include "tools/files/stream.h"

#include <algorithm>

using namespace tesk;

namespace YK {
namespace {

bool isOnDiagonal(const CooMatrixElement& element)
{
    return element.row == element.column;
}

Stream createTextFile(const char* path)
{
    return YkStrIsBlank(path) ? Stream() : Stream(path, "w");
}

} // namespace

CooMatrix::CooMatrix() = default;

CooMatrix::~CooMatrix() = default;

CooMatrix::CooMatrix(CooMatrix&& other) noexcept
{
    *this = std::move(other);
}

CooMatrix& CooMatrix::operator=(const CooMatrix& other)
{
    // The elements first: only they can fail.
    m_elements = other.m_elements;
    m_compactedSize = other.m_compactedSize;
    m_compactStep = other.m_compactStep;
    m_compactAt = other.m_compactAt;
    return *this;
}

CooMatrix& CooMatrix::operator=(CooMatrix&& other) noexcept
{
    if (this == &other) return *this;

    m_elements = std::move(other.m_elements);
    m_compactedSize = other.m_compactedSize;
    m_compactStep = other.m_compactStep;
    m_compactAt = other.m_compactAt;
    other.Clear();
    return *this;
}

void CooMatrix::Insert(int row, int column, double value)
{
    m_elements.push_back({row, column, value});
    if (m_elements.size() >= m_compactAt) Compact();
}

double& CooMatrix::operator()(int row, int column)
{
    Insert(row, column, 0);
    if (m_elements.size() != m_compactedSize) return m_elements.back().value;
    return std::lower_bound(begin(), end(), CooMatrixElement{row, column, 0}, sparse::isBefore)->value;
}

void CooMatrix::Mirror()
{
    const std::size_t count = Size();
    m_elements.reserve(2 * count - SizeDiagonal());
    for (std::size_t i = 0; i < count; ++i) {
        const CooMatrixElement element = m_elements[i];
        if (!isOnDiagonal(element)) m_elements.push_back({element.column, element.row, element.value});
    }
    Compact();
}

void CooMatrix::Clear()
{
    m_elements.clear();
    m_compactedSize = 0;
    m_compactAt = m_compactStep;
}

void CooMatrix::Reserve(int count)
{
    if (count <= 0) return;
    m_elements.reserve(count);
    m_compactAt = std::max(m_compactAt, m_elements.capacity());
}

void CooMatrix::Dimensions(int& minRow, int& maxRow, int& minColumn, int& maxColumn) const
{
    const auto extent = m_elements.empty() ? sparse::Extent{-1, -1, -1, -1} : sparse::extentOf(m_elements);
    minRow = extent.minRow;
    maxRow = extent.maxRow;
    minColumn = extent.minColumn;
    maxColumn = extent.maxColumn;
}

int CooMatrix::Size() const
{
    Compact();
    return static_cast<int>(m_elements.size());
}

int CooMatrix::SizeDiagonal() const
{
    Compact();
    return static_cast<int>(std::count_if(begin(), end(), isOnDiagonal));
}

bool CooMatrix::IsLowerZero() const
{
    Compact();
    return std::none_of(begin(), end(), [](const auto& at) { return at.row > at.column && at.value != 0; });
}

bool CooMatrix::IsUpperZero() const
{
    Compact();
    return std::none_of(begin(), end(), [](const auto& at) { return at.row < at.column && at.value != 0; });
}

void CooMatrix::Print(const char* path) const
{
    const Stream file = createTextFile(path);
    if (!file) return;

    YkFprintf(file.get(), "[row,column] = value (%d total elements, %d elements on diagonal)\r\n", Size(),
              SizeDiagonal());
    for (const CooMatrixElement& element : m_elements)
        YkFprintf(file.get(), "[%d,%d] = %g\r\n", element.row, element.column, element.value);
}

void CooMatrix::PrintCSV(const char* path, char separator) const
{
    Compact();
    const Stream file = createTextFile(path);
    if (!file) return;

    const auto endLine = [&] { YkFprintf(file.get(), "%c\r\n", separator); };
    int row = 0;
    int column = 0;
    for (const CooMatrixElement& element : m_elements) {
        if (column < element.column) row = 0;
        for (; column < element.column; ++column) endLine();
        for (; row < element.row; ++row) YkFprintf(file.get(), "%c", separator);
        YkFprintf(file.get(), "%g", element.value);
        row = element.row;
        column = element.column;
    }
    endLine();
}

CooMatrix::iterator CooMatrix::begin()
{
    return m_elements.begin();
}

CooMatrix::iterator CooMatrix::end()
{
    return m_elements.end();
}

CooMatrix::const_iterator CooMatrix::begin() const
{
    return m_elements.cbegin();
}

CooMatrix::const_iterator CooMatrix::end() const
{
    return m_elements.cend();
}

void CooMatrix::Compact() const
{
    if (m_elements.size() != m_compactedSize) sparse::compact(m_elements);
    m_compactedSize = m_elements.size();
    m_compactAt = m_compactedSize + m_compactStep;
}

} // namespace YK
