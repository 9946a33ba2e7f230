#include "tesk/excel_lib.h"

#include "spreadsheet/application.h"
#include "tools/text/multibyte.h"

#include <cmath>

using namespace tesk;
using namespace YK::NQExcel;

namespace {

using Font = _Excel_Font_Format;

/// The codes of the other underlines that count as one are higher; "none" is negative.
constexpr int kSingleUnderline = 2;

constexpr int kMaxNameLength = 62;

struct Alignment {
    FontMask bit;
    Name property;
    LONG Font::*field;
};

constexpr Alignment kAlignments[] = {
    {kFontHorizontalAlignment, "HorizontalAlignment", &Font::horizontalAlignment},
    {kFontVerticalAlignment, "VerticalAlignment", &Font::verticalAlignment},
};

bool holdsObject(const VARIANT& variant)
{
    return variant.vt == VT_DISPATCH && variant.pdispVal;
}

// Where the cells or characters differ, the application answers null, and these leave the field alone.

void takeSize(const VARIANT& value, Font& font)
{
    if (const auto size = realIn(value)) font.size = static_cast<float>(*size);
}

void takeColor(const VARIANT& value, Font& font)
{
    const auto color = realIn(value);
    if (color && std::abs(*color) <= INT32_MAX) font.color = static_cast<LONG>(*color);
}

bool takeName(const VARIANT& value, Font& font)
{
    std::string name;
    if (value.vt != VT_BSTR) return true;
    if (!narrow(value.bstrVal, name)) return false;
    copyText(font.name, kMaxNameLength + 1, name);
    return true;
}

void takeFlag(const VARIANT& value, LONG& flag)
{
    if (const auto number = integerIn(value)) flag = *number != 0;
}

void takeUnderline(const VARIANT& value, Font& font)
{
    if (const auto style = integerIn(value)) font.underline = *style >= kSingleUnderline;
}

struct FontProperty {
    FontMask bit;
    Name name;
};

constexpr FontProperty kReadableProperties[] = {
    {kFontSize, "Size"}, {kFontColor, "Color"},   {kFontName, "Name"},
    {kFontBold, "Bold"}, {kFontItalic, "Italic"}, {kFontUnderline, "Underline"},
};

/// @return false when memory runs out.
bool takeField(FontMask field, const VARIANT& value, Font& font)
{
    switch (field) {
    case kFontSize: takeSize(value, font); break;
    case kFontColor: takeColor(value, font); break;
    case kFontName: return takeName(value, font);
    case kFontBold: takeFlag(value, font.bold); break;
    case kFontItalic: takeFlag(value, font.italic); break;
    case kFontUnderline: takeUnderline(value, font); break;
    default: break;
    }
    return true;
}

/// The name, which a host may have filled to the last byte.
std::string_view nameOf(const Font& font)
{
    return {font.name, std::ranges::find(font.name, '\0')};
}

} // namespace

HRESULT CNqExcelLib::GetFontFormat(const VARIANT& target, Font& font, LONG mask)
{
    if (!holdsObject(target)) return E_FAIL;
    const Object owner = Object::adopt(target.pdispVal);
    const Object source = owner.child("Font");
    if (source.failed()) return E_FAIL;

    for (const FontProperty& property : kReadableProperties) {
        if (!(mask & property.bit)) continue;
        const Reply reply = source.get(property.name);
        if (reply.failed() || !takeField(property.bit, reply.value(), font)) return E_FAIL;
    }
    return S_OK;
}

HRESULT CNqExcelLib::SetFontFormat(const VARIANT& target, const Font& font, LONG mask)
{
    if (!holdsObject(target)) return E_FAIL;
    const Object owner = Object::adopt(target.pdispVal);
    const Object destination = owner.child("Font");

    HRESULT status = destination.status();
    const auto write = [&](FontMask bit, const Name& property, const auto& value) {
        if (mask & bit) status = firstFailure(status, destination.put(property, {value}));
    };
    write(kFontSize, "Size", font.size);
    write(kFontColorIndex, "ColorIndex", font.colorIndex);
    if (font.color < 0) write(kFontColor, "ColorIndex", kAutomaticColor);
    if (font.color >= 0) write(kFontColor, "Color", font.color);
    if (font.underline) write(kFontUnderline, "Underline", kSingleUnderline);
    write(kFontBold, "Bold", font.bold);
    write(kFontItalic, "Italic", font.italic);
    write(kFontName, "Name", nameOf(font));
    return firstFailure(status, S_OK);
}

HRESULT CNqExcelLib::GetFontFormat(LONG row1, LONG col1, LONG row2, LONG col2, Font& font, LONG mask)
{
    font.Reset();
    VARIANT range;
    if (const HRESULT status = GetRange(row1, col1, row2, col2, range); FAILED(status)) return status;

    for (const Alignment& alignment : kAlignments) {
        if (!(mask & alignment.bit)) continue;
        const Reply reply = Object(range.pdispVal).get(alignment.property);
        if (reply.status() == S_OK) storeIfAny(integerIn(reply.value()), font.*alignment.field);
    }
    return GetFontFormat(range, font, mask);
}

HRESULT CNqExcelLib::SetFontFormat(LONG row1, LONG col1, LONG row2, LONG col2, const Font& font, LONG mask)
{
    VARIANT range;
    if (FAILED(GetRange(row1, col1, row2, col2, range))) return S_OK;

    for (const Alignment& alignment : kAlignments)
        if (mask & alignment.bit) Object(range.pdispVal).put(alignment.property, {font.*alignment.field});
    return SetFontFormat(range, font, mask);
}

HRESULT CNqExcelLib::GetCharactersFontFormat(LONG row, LONG col, LONG start, LONG length, Font& font,
                                             LONG mask)
{
    font.Reset();
    VARIANT characters;
    if (FAILED(GetCharacters(row, col, start, length, characters))) return S_OK;
    return GetFontFormat(characters, font, mask);
}

HRESULT CNqExcelLib::SetCharactersFontFormat(LONG row, LONG col, LONG start, LONG length, const Font& font,
                                             LONG mask)
{
    VARIANT characters;
    if (FAILED(GetCharacters(row, col, start, length, characters))) return S_OK;
    return SetFontFormat(characters, font, mask);
}

HRESULT CNqExcelLib::SetCellFormat(LONG row1, LONG col1, LONG row2, LONG col2, char* format)
{
    if (!format) return E_FAIL;
    VARIANT fetched;
    const Object range = takeObject(GetRange(row1, col1, row2, col2, fetched), fetched);
    return range.failed() ? S_OK : range.put("NumberFormatLocal", {format});
}

HRESULT CNqExcelLib::SetCellsBord(LONG row1, LONG col1, LONG row2, LONG col2, short lineStyle, LONG weight,
                                  LONG colorIndex)
{
    VARIANT fetched;
    const Object range = takeObject(GetRange(row1, col1, row2, col2, fetched), fetched);
    return range.call("BorderAround", {lineStyle, weight, colorIndex, kEmpty}).status();
}
