// A value as the test application holds it, and as its journal shows it.
#pragma once

#include "tesk/com_types.h"

#include <string>

namespace tesk::test {

/// A variant that can be copied. In a text, "<20AC>" stands for a unit beyond ASCII.
class Datum {
public:
    Datum() = default;
    Datum(int value) : Datum(VT_I4, &value, sizeof value) {}
    Datum(long value) : Datum(static_cast<int>(value)) {}
    Datum(short value) : Datum(VT_I2, &value, sizeof value) {}
    Datum(float value) : Datum(VT_R4, &value, sizeof value) {}
    Datum(double value) : Datum(VT_R8, &value, sizeof value) {}
    Datum(bool value) : Datum(of(VT_BOOL, value ? VARIANT_TRUE : VARIANT_FALSE)) {}
    Datum(std::string text) : text_(std::move(text)) { plain_.vt = VT_BSTR; }
    Datum(const char* text) : Datum(std::string(text)) {}
    Datum(IDispatch* object) : Datum(VT_DISPATCH, &object, sizeof object) {}
    explicit Datum(const VARIANT& variant);

    static Datum of(VARTYPE type, std::int64_t bits = 0) { return {type, &bits, sizeof bits}; }

    /// A variant with a text or a reference of its own; empty when memory runs out.
    VARIANT toVariant() const;

    /// One letter: i VT_I4, h VT_I2, f VT_R4, d VT_R8, b VT_BOOL, s text, _ empty, ? missing, ! any other.
    char typeLetter() const;

    /// 3, short 3, float 1.5, double 1.5, bool 1, 'text', _ or ?
    std::string shown() const;

    bool isText() const { return plain_.vt == VT_BSTR; }
    const std::string& text() const { return text_; }
    int integer() const { return plain_.lVal; }

private:
    Datum(VARTYPE type, const void* value, std::size_t size);

    VARIANT plain_{};
    std::string text_;
};

std::string escaped(std::basic_string_view<OLECHAR> units);

} // namespace tesk::test
