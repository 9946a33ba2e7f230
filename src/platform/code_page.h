// The multibyte code page of the process, and conversion between code pages and UTF-16.
// A "character" here is one byte, or a lead byte times 256 plus its trail byte.
#pragma once

#include "tesk/system_types.h"

#include <span>
#include <string_view>

namespace tesk::platform {

inline constexpr unsigned kWesternCodePage = 1252;
inline constexpr unsigned kUtf8CodePage = 65001;

using WideView = std::basic_string_view<YkWideChar>;

/// The code page under which the runtime handles text; 0 when it has none.
unsigned multibyteCodePage();

/// The system's ANSI code page.
unsigned systemCodePage();

/// The name of the runtime's locale.
const char* currentLocale();

/// Sets the runtime's locale for all categories; the empty name stands for the user's default.
/// @return the name of the new locale; null when the system lacks it.
const char* setLocale(const char* name);

/// Makes the code page that goes with the locale the multibyte code page.
void useCodePageOfLocale();

bool isLeadByte(unsigned char byte);
bool isTrailByte(unsigned char byte);

bool isLetter(unsigned character);
bool isDigit(unsigned character);
bool isPrintable(unsigned character);
unsigned upperCase(unsigned character);

/// Converts exactly `text` into `out`, or only measures it when `out` is empty; nothing is added after
/// it. What the target cannot express becomes its default character, in its place: in a double-byte
/// page, a lead byte with the trail byte after it, or a lead byte alone, is one such character. A single
/// byte that a page leaves undefined has the code that the system's tables give it, and that code goes
/// back to the byte; except in 875, whose gaps all become U+001A, and that goes back as its substitute
/// byte 0x3F. Whatever the system's converter takes in or reports, the conversion stays within `text`
/// and goes on after what it cannot convert. @return the number of units; 0 on failure.
int toWide(unsigned codePage, std::string_view text, std::span<YkWideChar> out);
int fromWide(unsigned codePage, WideView text, std::span<char> out);

} // namespace tesk::platform
