// Values on their way to and from the application.
#pragma once

#include "tesk/com_types.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tesk {

/// The variant's value, when it is of a type that the function's name suggests; a boolean is an integer.
std::optional<LONG> integerIn(const VARIANT& variant);
std::optional<double> realIn(const VARIANT& variant);

/// Stores `text` in the ANSI code page. @return false, with `out` unchanged, when memory runs out.
bool narrow(BSTR text, std::string& out);

/// Stores `value` if there is one. @return whether there is.
template <typename T>
bool storeIfAny(const std::optional<T>& value, T& out)
{
    if (value) out = *value;
    return value.has_value();
}

/// The two ways of leaving an argument out.
enum Omission { kEmpty, kMissing };

/// An argument to be sent as VT_BOOL, with exactly these bits.
struct Boolean {
    VARIANT_BOOL bits;
};

/// An argument of a call, whose automation type follows from its C++ type.
class Argument {
public:
    template <std::signed_integral Integer>
    Argument(Integer value)
    {
        static_assert(sizeof(Integer) == 2 || sizeof(Integer) == 4);
        if constexpr (sizeof(Integer) == 2)
            as(VT_I2).iVal = value;
        else
            as(VT_I4).lVal = value;
    }
    Argument(float value) { as(VT_R4).fltVal = value; }
    Argument(double value) { as(VT_R8).dblVal = value; }
    Argument(Boolean value) { as(VT_BOOL).boolVal = value.bits; }
    Argument(Omission omission);
    Argument(std::string_view text);
    Argument(const char* text) : Argument(std::string_view(text)) {}

    /// Borrows what the variant holds.
    Argument(const VARIANT& variant) : variant_(variant) {}

    /// False for a text for which there was no memory.
    bool isComplete() const { return isComplete_; }
    const VARIANT& variant() const { return variant_; }

private:
    struct FreeText {
        void operator()(BSTR text) const { SysFreeString(text); }
    };

    VARIANT& as(VARTYPE type)
    {
        variant_.vt = type;
        return variant_;
    }

    VARIANT variant_{};
    std::unique_ptr<OLECHAR, FreeText> text_;
    bool isComplete_ = true;
};

/// The outcome of a call, which owns the value that came back.
class Reply {
public:
    explicit Reply(HRESULT status, const VARIANT& value = {}) : status_(status), value_(value) {}
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply() { VariantClear(&value_); }

    HRESULT status() const { return status_; }
    bool failed() const { return FAILED(status_); }
    const VARIANT& value() const { return value_; }

    /// Each stores the value, unless the call failed. @return S_OK, or the failure.
    HRESULT storeIn(short& out) const;       ///< its low 16 bits, whatever its type
    HRESULT storeIn(LONG& out) const;        ///< its low 32 bits, whatever its type
    HRESULT storeIn(double& out) const;      ///< a value that is not real is passed over
    HRESULT storeIn(std::string& out) const; ///< a value that is neither text nor nothing is a failure

private:
    HRESULT status_;
    VARIANT value_;
};

} // namespace tesk
