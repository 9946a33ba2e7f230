// Units: their names, their classes, and what the host says about them.
#pragma once

#include "expressions/quantity.h"

#include <string_view>

namespace tesk::expressions {

inline constexpr std::uint8_t kNoUnitClass = 0;

/// Where a callback puts the unit of a variable.
class UnitBuffer {
public:
    static constexpr int kSize = 16;

    char* data() { return bytes_; }
    bool empty() const { return bytes_[0] == '\0'; }

    /// The name, cut if the callback has filled the buffer to its end.
    const char* name()
    {
        bytes_[kSize - 1] = '\0';
        return bytes_;
    }

private:
    char bytes_[kSize] = {};
};

/// Whether the host or the library knows a unit of that name.
bool isUnitName(std::string_view name);

/// Gives `quantity` the dimensions and the scale of the unit `name`. The factor 1 and `presetClass` hold as
/// far as the host stores nothing. @return false when the host has no callback.
bool assignUnit(const char* name, std::uint8_t presetClass, Quantity& quantity);

/// Makes `quantity` the size of the unit `name` in base units. @return false when the host gives none.
bool readUnitSize(const char* name, Quantity& quantity);

/// The plain, length, angle or mass class, by the one exponent that is 1; none unless there is exactly one.
std::uint8_t classOf(const Quantity& quantity);

} // namespace tesk::expressions
