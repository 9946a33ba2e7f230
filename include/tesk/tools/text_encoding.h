// Conversion between the language's code page, UTF-8, UTF-16 and CIF text.
//
// CIF text survives channels that carry only ASCII: each UTF-16 unit above 127 is written as a backslash,
// "U+" and four hexadecimal digits. Readers take the letters in either case.
#pragma once

#include "tesk/export.h"
#include "tesk/system_types.h"

#include <cstdint>
#include <string>
#include <vector>

/// The multibyte code page of the process; failing that, the system's; failing that, 1252.
TESK_API unsigned YkLangGetCodePage();

/// Convert into or out of the code page. A character that the target lacks becomes a similar one or '?'.
/// A single byte that the code page leaves undefined has a code of its own and comes back as itself: the
/// control of its number (0x81 of 1252 is U+0081, 0x80 of 932 is U+0080) or a private-use code (0xAA of
/// 1253 is U+F8F9, 0xFF of 936 is U+F8F5). Only in 875, an EBCDIC page, is every gap U+001A, which
/// comes back as that page's substitute byte 0x3F. The user-defined areas of 936, 949, 950 and 1361 are
/// private-use codes too, and come back.
/// In a double-byte page, a lead byte and the trail byte after it that the page does not define become
/// one default character, U+30FB in 932 and '?' elsewhere; a lead byte that no trail byte follows
/// becomes that character by itself, and the byte after it, a line end say, is read as it stands.
/// Each broken part of a UTF-8 sequence becomes one U+FFFD, and the bytes after it are kept. A letter
/// and the mark after it stay two codes, also in 1255 and 1258.
/// @return 0, and the caller frees `*out` with `YkMemFree`; 1 with `*out` untouched.
TESK_API int YkStrFromUTF8(const char* utf8, char** out);
TESK_API int YkStrFromUTF16(const YkWideChar* utf16, char** out);
TESK_API int YkStrToUTF8(const char* text, char** out);
TESK_API int YkStrToUTF16(const char* text, YkWideChar** out);

// The next three read up to a 0 or `length` units, finishing an escape or a character that they have
// begun. `out` ends with a 0, or is empty when memory ran out.

/// Reads code-page text with CIF escapes. What the code page cannot convert keeps its raw code.
TESK_API void YkMultiByteToWideChar(const char* text, int length, std::vector<YkWideChar>& out);

/// Writes CIF text.
TESK_API void YkWideCharToMultiByte(const YkWideChar* text, int length, std::vector<char>& out);

/// Replaces the CIF escapes in UTF-16 text.
TESK_API void YkWideCharParseCIF(const YkWideChar* text, int length, std::vector<YkWideChar>& out);

/// Code-page text with its CIF escapes replaced; empty on failure.
TESK_API std::string YkStrFromCIFStr(const char* text);

/// 1 when the units are a surrogate pair, and `*out` is then their character; else 0, and `*out` is `first`.
TESK_API int YkSurrogateToUTF32(YkWideChar first, YkWideChar second, std::uint32_t* out);

/// 1 when `value` is in `options`, which may be null and ends at its first 0; else 0.
TESK_API int YkValidOption(int value, const int* options);
