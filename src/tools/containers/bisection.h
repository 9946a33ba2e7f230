// The one binary search of the containers. Which of several equal elements it meets is part of the interface.
#pragma once

namespace tesk {

/// Where a search ended, and how the key compared with the element there.
struct Probe {
    int position = 0;
    int order = -1;

    bool isMatch() const { return order == 0; }

    /// Where the key belongs: after a match.
    int insertionPlace() const { return order < 0 ? position : position + 1; }
};

/// `compareAt(position)` compares the key with the element there.
template <typename CompareAt>
Probe bisect(int count, CompareAt compareAt)
{
    Probe probe;
    for (int low = 0, high = count - 1; low <= high && !probe.isMatch();) {
        probe.position = low + (high - low) / 2;
        probe.order = compareAt(probe.position);
        if (probe.order < 0)
            high = probe.position - 1;
        else
            low = probe.position + 1;
    }
    return probe;
}

} // namespace tesk
