// Taking text apart, and turning numbers into text and back. The conventions of text.h hold.
#pragma once

#include "tesk/export.h"
#include "tesk/tools/identifier.h"

// Splitting. `fields` holds `*count` fields of a fixed width, and `*count` returns how many were filled.
// Splitting ends at a carriage return or with the last field. Two delimiters in a row make an empty field;
// one at the end makes none. The result is 1 when a field had to be cut or `fields` is null, else 0.

/// Splits at `a` and `b` into fields of `width` bytes.
TESK_API int YkStrParseUtil(const char* text, char a, char b, int width, char* fields, int* count);

/// Fields of 32 bytes; the last one splits at spaces and tabs.
TESK_API int YkStrParse(const char* text, char delimiter, char* fields, int* count);
TESK_API int YkStrParse2(const char* text, char a, char b, char* fields, int* count);
TESK_API int YkStrParse_Space(const char* text, char* fields, int* count);

/// Fields of 80, 128 and 256 bytes.
TESK_API int YkStrParse80(const char* text, char delimiter, char* fields, int* count);
TESK_API int YkStrParse128(const char* text, char delimiter, char* fields, int* count);
TESK_API int YkStrParse256(const char* text, char delimiter, char* fields, int* count);

/// Fields of 32, 80 and 256 bytes, without the blanks at their ends.
TESK_API int YkStrParse2_Clean(const char* text, char a, char b, char* fields, int* count);
TESK_API int YkStrParse80_Clean(const char* text, char a, char b, char* fields, int* count);
TESK_API int YkStrParse256_Clean(const char* text, char a, char b, char* fields, int* count);

/// Fields of 32 bytes, split at runs of the `delimiters` (may be null). A delimiter that is the first
/// byte of the text counts by itself.
TESK_API int YkStrParse3(const char* text, const char* delimiters, char* fields, int* count);

/// Reads an identifier such as "12.7.3". @return 1; 0, with `*out` cleared, when the text is not one.
TESK_API int YkStrParseUid(const char* text, YsId* out);

// Cursors

/// Word `number`, from 1, cut to 255 bytes; empty when there is none. The next call overwrites it.
TESK_API char* YkStrElem(const char* text, int number);

/// Whether word `number` is `word`.
TESK_API int YkStrElemIs(const char* text, const char* word, int number);

/// Step forwards or backwards over the single-byte characters; a non-zero `*restart` begins anew and is
/// cleared. @return the character, with `*position` one byte past it; null at the end.
TESK_API char* YkStrNext(const char* text, int* restart, int* position);
TESK_API char* YkStrPrev(const char* text, int* restart, int* position);

/// Moves `*cursor`, which points into `text`, forwards until it is at `a`, `b` or the end.
TESK_API void YkStrMovePtr(const char* text, char** cursor, char a, char b);

/// Moves `*cursor` backwards until it is at `a` or `b`. @return 1; 0, with `*cursor` at the start, without
/// one.
TESK_API int YkStrMovePtrRev(const char* text, char** cursor, char a, char b);

/// Copies `source` up to `stop`, byte-wise. @return the byte after it; null when the source or the room ends
/// first.
TESK_API char* YkStrCpyTo(char* buffer, const char* source, char stop, int size);

/// Moves `*cursor` past blanks. @return 0.
TESK_API int YkStrSkipBlank(char** cursor);

/// Moves `*cursor` to the next blank or the end. @return whether it is at a blank.
TESK_API int YkStrSkipToBlank(char** cursor);

/// The value of the digits at `*cursor`, which moves past them; 0 when there are none.
TESK_API int YkStrNextInt(char** cursor);

/// Stores the `atoi` value of `text`. @return the end of the digits at its very start; null for null.
TESK_API const char* YkStrNextIntCONST(const char* text, int* out);

/// Stores the `atoi` value of what stands before the first byte of `delimiter`.
/// Fails when that byte is not among the first 100.
TESK_API int YkStrPreDelimToInt(const char* text, const char* delimiter, int* out);

/// Which character of `text`, from 1, `position` points at; 0 for a null text.
TESK_API int YkStrPos(const char* text, const char* position);

// Reading numbers

/// Whether `strtod` reads all of `text`.
TESK_API int YkStrIsConst(const char* text);

/// The value of a text of digits only; 0 for any other.
TESK_API int YkStrIsInt(const char* text);

/// 0 when `text` does not start with a number; else 2 when it holds a '.' or an 'e'; else 1.
TESK_API int YkStrType(const char* text);

/// Guesses whether `text`, which it trims, is hexadecimal: it starts with '0', holds one of the letters
/// A to F, or has 11 bytes or more and is too large or too long for a 32-bit decimal number.
TESK_API int YkStrIsHex(char* text);

/// The value of hexadecimal digits, which are not checked. The first trims `text`; the second wraps around.
TESK_API double YkStrHexToDbl(char* text);
TESK_API unsigned YkStrHexToInt(const char* text);

// Writing numbers

/// The hexadecimal digits of `value`, those of its fraction following without a point: 1.5 gives "18".
/// Empty unless the value is positive and finite. `out` needs up to 270 bytes. @return 0.
TESK_API int YkStrDblToHex(double value, char* out);

/// The hexadecimal digits of `value`, after a '0' for 1 to 15 and from 2^31 on. `out` needs 10 bytes. @return
/// 0.
TESK_API int YkStrIntToHex(unsigned value, char* out);

/// `value` as "%g" or "%d" writes it. The function's next call overwrites it.
TESK_API char* YkStrDbl(double value);
TESK_API char* YkStrInt(int value);

/// Writes `value`, rounded to `decimals`, as "%g" does. @return 0.
TESK_API int YkStrCvtNum(double value, int decimals, int size, char* out);

/// Appends `value` as "%g" writes it, but with at most `decimals` digits after the point (cut, not
/// rounded), and then `unit` unless that is 0.
TESK_API void YkStrAddVal(char* buffer, int size, double value, int decimals, char unit);

// Laying out columns

/// Writes `text` right-aligned into exactly `width` bytes, without a NUL. A text that is too long is cut in
/// mode 0, cut and ended with '*' in modes 1 and 2, and replaced with stars in any other mode. Mode 2 first
/// drops the digits beyond `decimals`, unless that is negative. @return 1 for null or with stars, else 0.
TESK_API int YkStrFitToFrmt(const char* text, int mode, int width, int decimals, char* out);

/// Writes a line of `totalWidth` bytes and a NUL: the label, dots up to the three widths together, and the
/// number, which ends in '+' when it had to be cut and is left out unless a space can follow it.
/// Fails for a null label, a negative total, or a label or number width below 1 (Tools alert 28).
TESK_API int YkStrFmtLbl(const char* label, int labelWidth, int gap, int number, int numberWidth,
                         int totalWidth, char* out);

/// Inserts spaces so that the first of the `delimiters` (byte-wise) stands in one column in `count` lines,
/// `stride` bytes apart. A line without room stays as it is. Fails when there are no lines.
TESK_API int YkStrFmtLines(char* lines, int count, int stride, const char* delimiters);
