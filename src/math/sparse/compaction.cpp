#include "math/sparse/compaction.h"

#include "tools/memory/block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <numeric>
#include <span>

namespace tesk::sparse {
namespace {

using Element = YK::CooMatrixElement;
using Elements = std::span<Element>;

/// A lambda, so that the standard algorithms inline it.
constexpr auto kByPosition = [](const Element& a, const Element& b) { return isBefore(a, b); };

/// Numbers the positions in their order, in no more bits than the elements' indices need.
class PositionKey {
public:
    explicit PositionKey(Elements elements) : extent_(extentOf(elements))
    {
        rowBits_ = static_cast<int>(std::bit_width(distance(extent_.minRow, extent_.maxRow)));
        bits_ = rowBits_ + static_cast<int>(std::bit_width(distance(extent_.minColumn, extent_.maxColumn)));
    }

    int bits() const { return bits_; }

    std::uint64_t operator()(const Element& element) const
    {
        return distance(extent_.minColumn, element.column) << rowBits_ |
               distance(extent_.minRow, element.row);
    }

private:
    static std::uint64_t distance(std::int64_t from, std::int64_t to) { return to - from; }

    Extent extent_;
    int rowBits_;
    int bits_;
};

/// A counting sort has to fill this many places at once, and should keep them all in the cache.
constexpr int kMaxDigitBits = 11;

/// Up to this many elements, comparing is faster than counting.
constexpr std::size_t kFewElements = 24;

void sortByInsertion(Elements elements, PositionKey key)
{
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const Element element = elements[i];
        std::size_t place = i;
        for (; place > 0 && key(element) < key(elements[place - 1]); --place)
            elements[place] = elements[place - 1];
        elements[place] = element;
    }
}

/// A radix sort from the most significant digit, of `source` into `target`; `source` is used up. The keys
/// differ only in their lowest `bits`. Buckets of few elements are left for one insertion sort of the whole.
void sortInto(Elements source, Elements target, PositionKey key, int bits)
{
    const int digitBits = std::min({bits, kMaxDigitBits, static_cast<int>(std::bit_width(source.size()))});
    const int shift = bits - digitBits;
    const std::size_t digits = std::size_t{1} << digitBits;
    const auto digitOf = [=](const Element& element) { return key(element) >> shift & (digits - 1); };

    std::array<std::uint32_t, std::size_t{1} << kMaxDigitBits> places;
    std::fill_n(places.begin(), digits, 0);
    for (const Element& element : source) ++places[digitOf(element)];
    std::exclusive_scan(places.begin(), places.begin() + digits, places.begin(), std::uint32_t{0});
    for (const Element& element : source) target[places[digitOf(element)]++] = element;
    if (shift == 0) return;

    for (std::size_t digit = 0, start = 0; digit < digits; start = places[digit++]) {
        const std::size_t count = places[digit] - start;
        if (count <= kFewElements) continue;
        const Elements bucket = target.subspan(start, count);
        std::copy(bucket.begin(), bucket.end(), source.begin());
        sortInto(source.first(count), bucket, key, shift);
    }
}

/// Merges `tail` into the sorted front of `elements`, which has room for it at the end.
void mergeFromBack(Elements elements, Elements tail)
{
    std::size_t front = elements.size() - tail.size();
    std::size_t back = tail.size();
    while (front > 0 && back > 0) {
        const bool takesFront = isBefore(tail[back - 1], elements[front - 1]);
        elements[front + back - 1] = takesFront ? elements[front - 1] : tail[back - 1];
        front -= takesFront;
        back -= !takesFront;
    }
    std::copy_n(tail.begin(), back, elements.begin());
}

/// What the last compaction left is usually still in order, so only the rest is sorted.
void sortByPosition(Elements elements)
{
    const Elements rest(std::is_sorted_until(elements.begin(), elements.end(), kByPosition), elements.end());
    if (rest.empty()) return;

    // Not `allocate`: a failure here is no emergency, and nothing to log.
    const Block<Element> spare(static_cast<Element*>(std::malloc(rest.size_bytes())));
    if (!spare) return std::sort(elements.begin(), elements.end(), kByPosition);

    const Elements sorted(spare.get(), rest.size());
    const PositionKey key(rest);
    sortInto(rest, sorted, key, key.bits());
    sortByInsertion(sorted, key);
    mergeFromBack(elements, sorted);
}

/// Orders by magnitude, then negative before positive. Unlike a comparison of values it also places NaNs.
std::uint64_t summingRank(const Element& element)
{
    return std::rotl(std::bit_cast<std::uint64_t>(-element.value), 1);
}

Element sumOf(Elements repeats)
{
    std::sort(repeats.begin(), repeats.end(),
              [](const Element& a, const Element& b) { return summingRank(a) < summingRank(b); });
    Element sum = repeats.front();
    for (const Element& element : repeats.subspan(1)) sum.value += element.value;
    return sum;
}

} // namespace

Extent extentOf(std::span<const Element> elements)
{
    Extent extent{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    for (const Element& element : elements) {
        extent = {std::min(extent.minRow, element.row), std::max(extent.maxRow, element.row),
                  std::min(extent.minColumn, element.column), std::max(extent.maxColumn, element.column)};
    }
    return extent;
}

void compact(std::vector<Element>& elements) noexcept
{
    sortByPosition(elements);

    auto kept = elements.begin();
    for (auto first = elements.begin(); first != elements.end();) {
        auto last = first + 1;
        while (last != elements.end() && last->row == first->row && last->column == first->column) ++last;
        *kept++ = last == first + 1 ? *first : sumOf({first, last});
        first = last;
    }
    elements.erase(kept, elements.end());
}

} // namespace tesk::sparse
