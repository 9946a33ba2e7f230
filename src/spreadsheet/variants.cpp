#include "spreadsheet/variants.h"

#include "platform/code_page.h"
#include "tools/result.h"

namespace tesk {

std::optional<LONG> integerIn(const VARIANT& variant)
{
    switch (variant.vt) {
    case VT_I2: return variant.iVal;
    case VT_I4: return variant.lVal;
    case VT_BOOL: return variant.boolVal;
    default: return std::nullopt;
    }
}

std::optional<double> realIn(const VARIANT& variant)
{
    switch (variant.vt) {
    case VT_R4: return variant.fltVal;
    case VT_R8: return variant.dblVal;
    default: return std::nullopt;
    }
}

bool narrow(BSTR text, std::string& out)
{
    return unlessOutOfMemory(false, [&] {
        const platform::WideView wide = text ? text : platform::WideView();
        const unsigned codePage = platform::systemCodePage();
        std::string bytes(platform::fromWide(codePage, wide, {}), '\0');
        if (!wide.empty() && platform::fromWide(codePage, wide, bytes) == 0) return false;
        out = std::move(bytes);
        return true;
    });
}

Argument::Argument(Omission omission)
{
    if (omission == kMissing) as(VT_ERROR).scode = DISP_E_PARAMNOTFOUND;
}

Argument::Argument(std::string_view text)
{
    const unsigned codePage = platform::systemCodePage();
    const UINT length = platform::toWide(codePage, text, {});
    text_.reset(SysAllocStringLen(nullptr, length));
    as(VT_BSTR).bstrVal = text_.get();
    isComplete_ = text_ && (text.empty() || platform::toWide(codePage, text, {text_.get(), length}) > 0);
}

HRESULT Reply::storeIn(short& out) const
{
    if (failed()) return status_;
    out = value_.iVal;
    return S_OK;
}

HRESULT Reply::storeIn(LONG& out) const
{
    if (failed()) return status_;
    out = value_.lVal;
    return S_OK;
}

HRESULT Reply::storeIn(double& out) const
{
    if (failed()) return status_;
    storeIfAny(realIn(value_), out);
    return S_OK;
}

HRESULT Reply::storeIn(std::string& out) const
{
    if (failed()) return status_;
    const bool isNothing = value_.vt == VT_EMPTY || value_.vt == VT_NULL;
    if (!isNothing && value_.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    return narrow(isNothing ? nullptr : value_.bstrVal, out) ? S_OK : E_FAIL;
}

} // namespace tesk
