/*
 * Converts between COM variants and Datum, which keeps text as escaped ASCII, so that values can
 * be copied, matched with signatures and shown in the journal. Text goes in through escaped and
 * out through unescaped, which undo each other.
 */
#include "spreadsheet/server/datum.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace tesk::test {
namespace {

std::basic_string<OLECHAR> unescaped(const std::string& text)
{
    std::basic_string<OLECHAR> units;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool isEscape = text[index] == '<';
        units +=
            static_cast<OLECHAR>(isEscape ? std::stoi(text.substr(index + 1, 4), nullptr, 16) : text[index]);
        // An escape has six characters: five are skipped here and the sixth by the loop.
        if (isEscape) index += std::strlen("20AC>");
    }
    return units;
}

/// With the fewest digits that tell it from its neighbours.
template <typename Real>
std::string shortest(Real value)
{
    // The longest double in this form takes 24 characters.
    char digits[32];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr};
}

} // namespace

std::string escaped(std::basic_string_view<OLECHAR> units)
{
    std::string text;
    for (const unsigned unit : units) {
        char piece[8];
        // A literal '<' is escaped as <003C>, or it would read as the start of an escape; a zero
        // would end the piece early.
        std::snprintf(piece, sizeof piece, unit < 0x80 && unit != '<' && unit != 0 ? "%c" : "<%04X>", unit);
        text += piece;
    }
    return text;
}

Datum::Datum(VARTYPE type, const void* value, std::size_t size)
{
    plain_.vt = type;
    // All members of the union start at the same address, so this fits each type of up to eight
    // bytes.
    std::memcpy(&plain_.ullVal, value, size);
}

Datum::Datum(const VARIANT& variant) : plain_(variant)
{
    // The copied pointer still belongs to the caller; from here on only text_ is used for the
    // text.
    if (isText()) text_ = escaped({variant.bstrVal, SysStringLen(variant.bstrVal)});
}

VARIANT Datum::toVariant() const
{
    VARIANT variant = plain_;
    // The receiver will release what it gets, so it needs a reference of its own.
    if (variant.vt == VT_DISPATCH && variant.pdispVal) variant.pdispVal->AddRef();
    if (!isText()) return variant;

    const auto units = unescaped(text_);
    variant.bstrVal = SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
    return variant.bstrVal ? variant : VARIANT{};
}

char Datum::typeLetter() const
{
    switch (plain_.vt) {
    case VT_I4: return 'i';
    case VT_I2: return 'h';
    case VT_R4: return 'f';
    case VT_R8: return 'd';
    case VT_BOOL: return 'b';
    case VT_BSTR: return 's';
    case VT_EMPTY: return '_';
    case VT_ERROR: return plain_.scode == static_cast<HRESULT>(0x8002'0004) ? '?' : '!';
    default: return '!';
    }
}

std::string Datum::shown() const
{
    switch (plain_.vt) {
    case VT_I4: return std::to_string(plain_.lVal);
    case VT_I2: return "short " + std::to_string(plain_.iVal);
    case VT_R4: return "float " + shortest(plain_.fltVal);
    case VT_R8: return "double " + shortest(plain_.dblVal);
    case VT_BOOL: return "bool " + std::to_string(plain_.boolVal);
    case VT_BSTR: return "'" + text_ + "'";
    default: return {typeLetter()};
    }
}

} // namespace tesk::test
