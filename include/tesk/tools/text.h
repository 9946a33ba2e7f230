// Copying, trimming, searching, comparing and printing text in the multibyte code page of the process.
//
// A `size` is that of a buffer in bytes, the terminating NUL included. A cut never splits a double-byte
// character, and a trail byte is never taken for a delimiter, except where a function says "byte-wise".
// A "blank" is a space, tab, line feed, vertical tab, form feed or carriage return.
// Tests answer 1 or 0. Other results are 0 for success, and 1 for a failure or a text that had to be cut.
#pragma once

#include "tesk/export.h"
#include "tesk/system_types.h"

#include <cstddef>
#include <cstdio>

// Copying

/// Copies as much as fits. A null `source` empties the buffer and fails.
TESK_API int YkStrCpy(char* buffer, const char* source, int size);

/// Appends all of `source`, or fails and appends nothing.
TESK_API int YkStrCat(char* buffer, const char* source, int size);

/// Joins the pieces, leaving out each that is null or does not fit.
TESK_API void YkStrsCat(const char* a, const char* b, const char* c, const char* d, const char* e,
                        const char* f, char* buffer, int size);

/// Allocates a copy, which the caller frees with `YkMemFree`.
TESK_API int YkStrDup(const char* text, char** out);

/// Appends `blanks` spaces, `text` (may be null, but not part of `*buffer`) and `newlines` line feeds to the
/// allocated text `*buffer`, which may be null at first.
/// @return the appended part; null, with `*buffer` unchanged, when memory runs out.
TESK_API char* YkStrApnd(int newlines, int blanks, const char* text, char** buffer);

/// The bytes of `text` with its NUL; 0 for null.
TESK_API int YkStrByteLen(const char* text);

/// The characters of `text`; 0 for null.
TESK_API int YkStrlen(const char* text);

/// Whether `text` is null, empty, or at most `length` bytes long.
TESK_API int YkStrSizeOkay(const char* text, int length);

// Trimming and padding, in place

/// Removes the blanks at both ends. Fails only for null.
TESK_API int YkStrRem(char* text);

/// `YkStrRem`, such that `**cut = *saved` brings the trailing blanks back. `*cut` is null when there were
/// none.
TESK_API void YkStrRem2(char* text, char** cut, char* saved);

/// Removes every `a` and `b` from both ends.
TESK_API void YkStrRemChar(char* text, char a, char b);

/// Removes every `byte` from the start.
TESK_API void YkStrRemLeadChar(char* text, char byte);

/// Removes the zeros that end a text with a '.', and then a '.' at the end: "2.500" becomes "2.5" and "3.0"
/// becomes "3". The first byte and an exponent stay. Fails only for null.
TESK_API int YkStrRemZero(char* text);

/// Removes every line feed and carriage return from the end.
TESK_API void YkStrRemNL(char* text);

/// Removes at most two line feeds or carriage returns from the end.
TESK_API void YkStrDelRtn(char* text);

/// Cuts `text` to 1023 bytes and removes every blank from it. Fails only for null.
TESK_API int YkStrClean(char* text);

/// Pad, with spaces or `fill`, or cut `text` to `width` bytes; it needs room for one more. A negative
/// width does nothing. They fail only for null.
TESK_API int YkStrPad(char* text, int width);
TESK_API int YkStrPadWith(char* text, int width, char fill);

/// Centres `text` in `width` bytes, or cuts it to them; `out` needs room for one more.
/// Fails for null or a width below 1.
TESK_API int YkStrCenter(const char* text, int width, char* out);

// Shortening, in place

/// Keeps at most `length` bytes; nothing happens when that is negative.
TESK_API void YkStrTruncAt(char* text, int length);

/// Writes a NUL at `position`. @return 1 when that lies beyond the buffer, whose end is used instead; else 0.
TESK_API int YkStrTermAt(char* text, int position, int size);

/// Cuts a text that does not fit `size`, and ends it with `mark` unless that is 0.
TESK_API void YkStrTruncEnd(char* text, int size, char mark);

/// Ends `text` before the first of the `delimiters`.
TESK_API void YkStrTruncAtDelim(char* text, const char* delimiters);

/// Makes `text` fit `size` (9 or more; the result has at most 511 bytes) by removing its blanks and then
/// replacing its middle with a '~'. A '~' that is already near the middle is used again.
TESK_API void YkStrTrunc(char* text, int size);

/// Appends `tail` when the two have at most 511 bytes, then applies `YkStrTrunc`. @return `text`.
TESK_API char* YkStrSuffix(char* text, const char* tail, int size);

/// Joins `prefix`, `separator` (unless 0) and `text` into at most 511 bytes. Where room is short the prefix
/// gives way first, down to 3 bytes. @return `out`.
TESK_API char* YkStrPrefix(const char* prefix, char separator, const char* text, int size, char* out);

/// `YkStrPrefix` into `text` itself.
TESK_API void YkStrPrefix2(const char* prefix, char separator, char* text, signed char size);

// Searching

/// The first `pattern` in `text`, byte-wise, the second ignoring ASCII case; null for a null or empty text.
TESK_API char* YkStrFind(const char* text, const char* pattern);
TESK_API char* YkStrcaseFind(const char* text, const char* pattern);

/// Whether `YkStrFind` finds `pattern`.
TESK_API int YkStrIsSub(const char* pattern, const char* text);

/// Whether `pattern` occurs as a whole word: with, blanks aside, the end of the text, a line feed or one of
/// , : ; [ ] on both sides.
TESK_API int YkStrIsSub2(const char* pattern, const char* text);

/// Whether `text` starts or ends so, byte-wise.
TESK_API int YkStrAtStart(const char* text, const char* prefix);
TESK_API int YkStrAtEnd(const char* text, const char* tail);

/// Whether `text`, after `YkStrClean`, would start with `prefix`.
TESK_API int YkStrStart(const char* text, const char* prefix);

/// Whether `text` starts with one of `count` prefixes.
TESK_API int YkStrMatch(const char* text, int count, const char* const* prefixes);

/// The offset of the first single-byte character `byte`, or -1.
TESK_API int YkStrCharOffset(const char* text, char byte);

/// The first or last `character` (a byte, or a lead byte times 256 plus its trail byte), or null.
TESK_API char* YkStrchr(char* text, unsigned character);
TESK_API const char* YkStrchrCONST(const char* text, unsigned character);
TESK_API char* YkStrrchr(char* text, unsigned character);
TESK_API const char* YkStrrchrCONST(const char* text, unsigned character);

/// The first `pattern` that begins with a character of `text`, or null.
TESK_API char* YkStrstr(const char* text, const char* pattern);

// Replacing. An empty `old` matches nothing.

/// Replaces every `from` with `to`, byte-wise.
TESK_API void YkStrReplace(char* text, char from, char to);

/// Replaces every `old`; the result has at most 1023 bytes and ends before a replacement that does not fit.
TESK_API int YkStrReplaceSub(char* text, int size, const char* old, const char* replacement);

/// Replaces `length` bytes at `position` with `replacement` (may be null). `text` needs room for the result,
/// which is cut at 1023 bytes. A range outside the text fails and changes nothing.
TESK_API int YkStrReplaceSub2(char* text, int position, int length, const char* replacement);

/// Copy `text` with every `old` replaced, the second only where `YkStrIsSub2` sees a whole word.
/// `out` needs room for the result.
TESK_API void YkStrSub(const char* old, const char* replacement, const char* text, char* out);
TESK_API void YkStrSub2(const char* old, const char* replacement, const char* text, char* out);

/// Replaces each tab with three spaces; the result has at most 1023 bytes.
TESK_API void YkStrReplaceTabs(char* text, int size);

/// Turns each at-sign into a line feed, and a backslash with an at-sign into an at-sign. @return 0.
TESK_API int YkStrProcNewline(char* text);

// Comparing. Every one of these answers 0 when a text is null.

/// Whether the texts are equal.
TESK_API int YkStrSame(const char* a, const char* b);

/// Whether each byte of `a` is that of `b` or its upper case: true for ("ABC", "abc"), but not the reverse.
TESK_API int YkStrSameI(const char* a, const char* b);

/// Below, at or above 0 as `a` sorts before, with or after `b`; the second looks at `count` characters.
TESK_API int YkStrcmp(const char* a, const char* b);
TESK_API int YkStrncmp(const char* a, const char* b, std::size_t count);

/// 1 when the texts are EQUAL but for case, else 0.
TESK_API int YkStrcasecmp(const char* a, const char* b);

/// As `YkStrcmp` in natural order: digits sort before other bytes and count as numbers of any length, so
/// that "file9" comes before "file10" and "007" equals "7".
TESK_API int YkStrCmpAlphaNum(const char* a, const char* b);

/// Sorts `count` records, each of which starts with a text, in the order of `YkStrcmp`.
TESK_API void YkStrSort(int count, char* records, int recordSize);

// Characters

/// Whether `character` is a letter (or a digit), or a byte that can be half of a double-byte character.
TESK_API int YkIsalnum(int character);
TESK_API int YkIsalpha(int character);

/// Whether `character` is a digit, a blank, or printable.
TESK_API int YkIsdigit(int character);
TESK_API int YkIsspace(int character);
TESK_API int YkIsprint(int character);

/// Whether byte `index` of `text` begins a character, or is a whole one.
TESK_API int YkIsCharLead(const char* text, int index);
TESK_API int YkIsCharSglByte(const char* text, int index);

/// Whether the bytes make a double-byte character. `*out` becomes that character, or else `lead`.
TESK_API int YkCharDb2Sb(unsigned char lead, char trail, unsigned* out);

/// The upper case of byte `index`; 0 for null.
TESK_API unsigned YkStrToupper(const char* text, int index);

/// Whether the text, or its first `length` bytes, is null or only spaces, tabs and line ends.
TESK_API int YkStrIsBlank(const char* text);
TESK_API int YkStrIsBlankW(const YkWideChar* text);
TESK_API int YkStrIsBlankN(const char* text, int length);

/// Whether `text` is not null and every byte of it is printable.
TESK_API int YkStrIsprint(const char* text);

/// The first or last byte that is not a blank; 0 when there is none.
TESK_API char YkStrFirstChar(const char* text);
TESK_API char YkStrLastChar(const char* text);

/// The last byte that is not a blank; `text` when there is none.
TESK_API char* YkStrEndChar(char* text);

/// The first byte that is not a blank, which may be the NUL; null for null.
TESK_API char* YkStrNextChar(char* text);
TESK_API const char* YkStrNextCharCONST(const char* text);

/// The bytes that are not blanks before the first `stop` or `end`.
TESK_API int YkStrCnt(const char* text, char stop, char end);

// Printing. These fail when they write nothing, and refuse a format that is malformed or holds "%n". A width
// or a precision above 9999 counts as malformed, also when an argument gives it ("%*d", "%.*f"), and so does
// a width below -9999.

TESK_API int YkPrintf(const char* format, ...);
TESK_API int YkFprintf(std::FILE* stream, const char* format, ...);

/// Cuts the text to fit, and always clears the last byte of the buffer.
TESK_API int YkSprintf(char* buffer, int size, const char* format, ...);
