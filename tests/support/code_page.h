// Running a test in a double-byte code page.
#pragma once

#include "tesk/system_types.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
extern "C" __declspec(dllimport) int _setmbcp(int codePage); // its header's macros break the C++ library's
#endif

/// Two characters of code page 932, as macros so that they join with other literals.
#define JP_TABLE "\x95\x5C" // its trail byte is that of a backslash
#define JP_ASIA "\x88\x9F"  // its trail byte could also be a lead byte

namespace tesk::test {

inline constexpr int kJapanese = 932;
inline constexpr int kChinese = 936;
inline constexpr int kKorean = 949;
inline constexpr int kTaiwanese = 950;
inline constexpr int kWestern = 1252;

inline void useCodePage(int codePage)
{
    ASSERT_EQ(_setmbcp(codePage), 0);
}

} // namespace tesk::test
