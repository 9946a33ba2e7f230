// COM automation, as far as the interface needs it. On Windows all of it is the system's. The Linux build
// has a small equivalent under the same names, whose servers are objects in the host's own process.
#pragma once

#include "tesk/system_types.h"

#include <cstddef>

#if defined(_WIN32)

#include <windows.h>

#include <ole2.h>

#else

#include <cstdint>

using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned;
using LONG = std::int32_t;
using ULONG = std::uint32_t;

/// The outcome of a call; negative for a failure.
using HRESULT = LONG;

constexpr bool SUCCEEDED(HRESULT outcome)
{
    return outcome >= 0;
}

constexpr bool FAILED(HRESULT outcome)
{
    return outcome < 0;
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr auto E_NOTIMPL = static_cast<HRESULT>(0x8000'4001);
inline constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x8000'4002);
inline constexpr auto E_FAIL = static_cast<HRESULT>(0x8000'4005);
inline constexpr auto RPC_E_CALL_REJECTED = static_cast<HRESULT>(0x8001'0001);
inline constexpr auto RPC_E_SERVERCALL_RETRYLATER = static_cast<HRESULT>(0x8001'010A);
inline constexpr auto DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x8002'0004);
inline constexpr auto DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x8002'0005);
inline constexpr auto DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x8002'0006);
inline constexpr auto DISP_E_EXCEPTION = static_cast<HRESULT>(0x8002'0009);
inline constexpr auto REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x8004'0154);
inline constexpr auto MK_E_UNAVAILABLE = static_cast<HRESULT>(0x8004'01E3);
inline constexpr auto CO_E_CLASSSTRING = static_cast<HRESULT>(0x8004'01F3);
inline constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007'000E);
inline constexpr auto E_INVALIDARG = static_cast<HRESULT>(0x8007'0057);

/// Identifies an interface or a class.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    bool operator==(const GUID&) const = default;
};
using IID = GUID;
using CLSID = GUID;

inline constexpr IID IID_NULL{};
inline constexpr IID IID_IUnknown{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch{0x2'0400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

using OLECHAR = YkWideChar;

/// A terminated UTF-16 text from `SysAllocStringLen`, which also knows its length. Null reads as empty.
using BSTR = OLECHAR*;

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

/// An amount of money in ten-thousandths.
struct CY {
    std::int64_t int64;
};

using VARTYPE = std::uint16_t;
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_UI8 = 21,
};

struct IUnknown;
struct IDispatch;

/// A value of the type that `vt` names. It owns its text or its reference to an object.
struct VARIANT {
    VARTYPE vt;
    union {
        std::uint64_t allBits[2];
        std::int16_t iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        CY cyVal;
        BSTR bstrVal;
        IDispatch* pdispVal;
        HRESULT scode;
        VARIANT_BOOL boolVal;
        IUnknown* punkVal;
        std::uint16_t uiVal;
        ULONG ulVal;
        std::uint64_t ullVal;
    };
};

using LCID = DWORD;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;

/// The number of a member or of a named argument.
using DISPID = LONG;

/// Names the argument that is the value being written.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

/// The arguments of a call, last first. The named ones lead.
struct DISPPARAMS {
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct ITypeInfo;
struct EXCEPINFO;

/// An object that counts the references to it.
struct TESK_CXX_API IUnknown {
    virtual HRESULT QueryInterface(const IID& wanted, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

/// An object whose members are found by name.
struct TESK_CXX_API IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) = 0;
    virtual HRESULT GetIDsOfNames(const IID& null, OLECHAR** names, UINT count, LCID locale, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, const IID& null, LCID locale, WORD kind, DISPPARAMS* arguments,
                           VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) = 0;
};

/// A text of `length` units copied from `units`, or cleared when that is null. Null when memory runs out.
TESK_API BSTR SysAllocStringLen(const OLECHAR* units, UINT length);

/// The length in units; 0 for null.
TESK_API UINT SysStringLen(BSTR text);

/// Frees `text`, which may be null.
TESK_API void SysFreeString(BSTR text);

/// Marks a variant that holds nothing yet as empty.
TESK_API void VariantInit(VARIANT* variant);

/// Frees the variant's text or releases its object, and leaves it empty. @return S_OK.
TESK_API HRESULT VariantClear(VARIANT* variant);

/// What the host implements to serve a class. Both functions give the caller a reference.
struct TESK_CXX_API YkComClass {
    virtual HRESULT start(IDispatch** instance) = 0;

    /// @return `MK_E_UNAVAILABLE` when no instance is running.
    virtual HRESULT findRunning(IUnknown** instance) = 0;
};

/// Makes `server`, which stays the host's, the class called `name` in this process; null withdraws it.
/// @return S_OK; `E_INVALIDARG` for a null name; `E_OUTOFMEMORY`.
TESK_API HRESULT YkComRegisterClass(const OLECHAR* name, YkComClass* server);

#endif

static_assert(sizeof(LONG) == 4 && sizeof(VARIANT) == 24 && offsetof(VARIANT, lVal) == 8);
