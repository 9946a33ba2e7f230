// The text form in which the recorded conversions keep an answer: hexadecimal units, "-" for none.
#pragma once

#include "tesk/tools/memory.h"

#include <cstdio>
#include <string>
#include <type_traits>

namespace tesk::test {

template <typename Unit>
std::string hex(const Unit* units, std::size_t count)
{
    if (count == 0) return "-";
    std::string out;
    char digits[8];
    for (std::size_t index = 0; index < count; ++index) {
        std::snprintf(digits, sizeof digits, sizeof(Unit) == 1 ? "%02X" : "%04X",
                      static_cast<unsigned>(static_cast<std::make_unsigned_t<Unit>>(units[index])));
        out += digits;
    }
    return out;
}

/// A conversion's return code, a colon and its result, which is freed: "0:0061003F", "1:-".
template <typename Unit>
std::string answer(int code, Unit* result)
{
    const std::string value = code == 0 ? hex(result, std::char_traits<Unit>::length(result)) : "-";
    if (code == 0) YkMemFree(reinterpret_cast<void**>(&result));
    return std::to_string(code) + ":" + value;
}

} // namespace tesk::test
