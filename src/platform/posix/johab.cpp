#include "platform/posix/johab.h"

#include <unicode/unorm2.h>

namespace tesk::platform {
namespace {

// A Hangul character of Johab is a flag bit and three fields of five bits: the initial consonant, the
// vowel and the final consonant, each with a code of its own that stands for "none". Where only one
// of the three is there, the system gives the conjoining letter of that part, which iconv lacks.
constexpr unsigned kNoInitial = 1;
constexpr unsigned kNoVowel = 2;
constexpr unsigned kNoFinal = 1;
constexpr unsigned kFirstHangulLead = 0x84;
constexpr unsigned kLastHangulLead = 0xD3;

constexpr YkWideChar kFirstInitial = 0x1100;
constexpr YkWideChar kFirstVowel = 0x1161;
constexpr YkWideChar kFirstFinal = 0x11A8;

// The vowels and the final consonants skip some codes of their fields.
int initialIndex(unsigned field)
{
    return field >= 2 && field <= 20 ? static_cast<int>(field) - 2 : -1;
}

int vowelIndex(unsigned field)
{
    constexpr int kSkipped[] = {-1, -1, -1, 3, 3, 3, 3, 3, -1, -1, 5, 5, 5, 5, 5,  5,
                                -1, -1, 7,  7, 7, 7, 7, 7, -1, -1, 9, 9, 9, 9, -1, -1};
    return kSkipped[field] < 0 ? -1 : static_cast<int>(field) - kSkipped[field];
}

int finalIndex(unsigned field)
{
    if (field >= 2 && field <= 17) return static_cast<int>(field) - 2;
    return field >= 19 && field <= 29 ? static_cast<int>(field) - 3 : -1;
}

unsigned hangul(unsigned initial, unsigned vowel, unsigned final)
{
    return 0x8000 | initial << 10 | vowel << 5 | final;
}

// The user-defined area is the row of lead byte 0xD8, in private use from U+E000.
constexpr unsigned kUserRow = 0xD8;
constexpr YkWideChar kFirstUserUnit = 0xE000;
constexpr unsigned kUserCellsBelow0x80 = 0x7E - 0x31 + 1;

// The row of lead byte 0xDA ends with the compatibility letters U+3164 to U+318E in order, and the
// system gives each the conjoining letter of its compatibility decomposition; four it gives otherwise.
constexpr unsigned kLetterRow = 0xDA;
constexpr unsigned kFirstLetterTrail = 0xD4;
constexpr YkWideChar kFirstCompatibilityLetter = 0x3164;
constexpr unsigned kLetters = 0x318E - 0x3164 + 1;

YkWideChar conjoiningLetter(YkWideChar letter)
{
    switch (letter) {
    case 0x3164: return 0x115F; // the filler of an initial consonant rather than of a vowel
    case 0x3177: return 0x1128;
    case 0x3182: return 0x1145;
    case 0x3183: return 0x1146;
    default: break;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* decomposer = unorm2_getNFKDInstance(&status);
    UChar decomposed[4];
    const int32_t length =
        U_SUCCESS(status) ? unorm2_getRawDecomposition(decomposer, letter, decomposed, 4, &status) : 0;
    return U_SUCCESS(status) && length == 1 ? decomposed[0] : 0;
}

// The postal mark, which a later edition of the standard added, the system lacks.
constexpr unsigned kPostalMark = 0xD9E8;
constexpr YkWideChar kPostalMarkUnit = 0x327E;

} // namespace

YkWideChar johabToWide(unsigned code)
{
    if (code == kPostalMark) return '?';
    const unsigned lead = code >> 8;
    const unsigned trail = code & 0xFF;
    if (lead == kUserRow) {
        if (trail >= 0x31 && trail <= 0x7E) return static_cast<YkWideChar>(kFirstUserUnit + trail - 0x31);
        if (trail >= 0x91 && trail <= 0xFE)
            return static_cast<YkWideChar>(kFirstUserUnit + kUserCellsBelow0x80 + trail - 0x91);
        return 0;
    }
    if (lead == kLetterRow && trail >= kFirstLetterTrail && trail < kFirstLetterTrail + kLetters)
        return conjoiningLetter(
            static_cast<YkWideChar>(kFirstCompatibilityLetter + trail - kFirstLetterTrail));
    if (lead < kFirstHangulLead || lead > kLastHangulLead) return 0;

    const unsigned initial = code >> 10 & 31;
    const unsigned vowel = code >> 5 & 31;
    const unsigned final = code & 31;
    if (vowel == kNoVowel && final == kNoFinal && initialIndex(initial) >= 0)
        return static_cast<YkWideChar>(kFirstInitial + initialIndex(initial));
    if (initial == kNoInitial && final == kNoFinal && vowelIndex(vowel) >= 0)
        return static_cast<YkWideChar>(kFirstVowel + vowelIndex(vowel));
    if (initial == kNoInitial && vowel == kNoVowel && finalIndex(final) >= 0)
        return static_cast<YkWideChar>(kFirstFinal + finalIndex(final));
    return 0;
}

unsigned johabFromWide(YkWideChar unit)
{
    if (unit == kPostalMarkUnit) return '?';
    if (unit >= kFirstUserUnit && unit < kFirstUserUnit + kUserCellsBelow0x80)
        return kUserRow << 8 | (0x31 + unit - kFirstUserUnit);
    if (unit >= kFirstUserUnit + kUserCellsBelow0x80 &&
        unit <= kFirstUserUnit + kUserCellsBelow0x80 + 0xFE - 0x91)
        return kUserRow << 8 | (0x91 + unit - kFirstUserUnit - kUserCellsBelow0x80);
    if (unit < kFirstInitial || unit > 0x11FF) return 0;

    for (unsigned field = 0; field < 32; ++field) {
        if (initialIndex(field) >= 0 && unit == kFirstInitial + initialIndex(field))
            return hangul(field, kNoVowel, kNoFinal);
        if (vowelIndex(field) >= 0 && unit == kFirstVowel + vowelIndex(field))
            return hangul(kNoInitial, field, kNoFinal);
        if (finalIndex(field) >= 0 && unit == kFirstFinal + finalIndex(field))
            return hangul(kNoInitial, kNoVowel, field);
    }
    for (unsigned letter = 0; letter < kLetters; ++letter)
        if (conjoiningLetter(static_cast<YkWideChar>(kFirstCompatibilityLetter + letter)) == unit)
            return kLetterRow << 8 | (kFirstLetterTrail + letter);
    return 0;
}

} // namespace tesk::platform
