// The one dispatch from a list's type to the code of its storage.
#pragma once

#include "tesk/tools/list.h"

#include <iterator>

namespace tesk {

template <typename... Arguments>
bool refuse(Arguments... /*unused*/)
{
    return false;
}

template <typename... Arguments>
bool nothingToDo(Arguments... /*unused*/)
{
    return true;
}

/// What a kind of storage does; what it leaves out is refused. The callers have checked for nulls.
struct Storage {
    /// Sets up a header that holds only the type and the element size. `release` follows a failure.
    bool (*create)(YsList& list, int initial, int step) = refuse;
    /// Frees all that the header leads to; the caller clears the header.
    void (*release)(YsList& list) = [](YsList&) {};
    bool (*reset)(YsList& list) = refuse;
    /// The element or spare slot at `index`, or null.
    void* (*find)(const YsList& list, int index) = [](const YsList&, int) -> void* { return nullptr; };
    bool (*set)(YsList& list, int index, const void* element) = refuse;
    bool (*insert)(YsList& list, int index, const void* element) = refuse;
    bool (*remove)(YsList& list, int first, int last) = refuse;
    /// Adds `slots`, not negative, to the capacity.
    bool (*grow)(YsList& list, int slots) = refuse;
    /// Keeps only `count` elements, which is not negative.
    bool (*shrink)(YsList& list, int count) = refuse;
    /// Reverses two or more elements.
    bool (*reverse)(YsList& list) = refuse;
    /// Moves the elements of `source`, another list of the same kind that has some, to the end of `list`.
    bool (*absorb)(YsList& list, YsList& source) = refuse;
};

extern const Storage kKeyedStorage;
extern const Storage kLinkedStorage;
extern const Storage kArrayStorage;
extern const Storage kPointerStorage;
extern const Storage kSortedStorage;
extern const Storage kFixedStorage;

inline const Storage& storageOf(const YsList& list)
{
    static constexpr Storage kUnknown;
    static constexpr const Storage* kByType[] = {&kKeyedStorage,   &kLinkedStorage, &kArrayStorage,
                                                 &kPointerStorage, &kSortedStorage, &kFixedStorage};
    const auto type = static_cast<unsigned>(list.type);
    return type < std::size(kByType) ? *kByType[type] : kUnknown;
}

inline YsList emptyHeader(int type, int elementSize)
{
    YsList header{};
    header.type = type;
    header.elementSize = elementSize;
    return header;
}

/// `Storage::reset` for the kinds that keep nothing for later.
inline bool resetByReleasing(YsList& list)
{
    YkListDelList(&list);
    return true;
}

} // namespace tesk
