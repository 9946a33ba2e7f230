#include "spreadsheet/dispatch.h"

#include <array>
#include <utility>

namespace tesk {
namespace {

/// As many as a workbook's "Open" takes.
constexpr std::size_t kMaxArguments = 13;

IDispatch* objectIn(const Reply& reply)
{
    return !reply.failed() && reply.value().vt == VT_DISPATCH ? reply.value().pdispVal : nullptr;
}

} // namespace

HRESULT AutoWrap(int kind, VARIANT* result, IDispatch* object, const OLECHAR* name,
                 std::span<VARIANT> arguments)
try {
    if (!object) return kNoObject;

    DISPID member = 0;
    auto* names = const_cast<OLECHAR*>(name);
    const HRESULT found = object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member);
    if (FAILED(found)) return found;

    DISPID valueName = DISPID_PROPERTYPUT;
    const bool isPut = (kind & DISPATCH_PROPERTYPUT) != 0;
    DISPPARAMS parameters{arguments.data(), isPut ? &valueName : nullptr, static_cast<UINT>(arguments.size()),
                          isPut ? 1u : 0u};
    return object->Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, static_cast<WORD>(kind), &parameters,
                          result, nullptr, nullptr);
} catch (...) { // from a server in this process
    return E_FAIL;
}

Object::Object(IDispatch* object) : object_(object)
{
    if (object) object->AddRef();
}

Object::Object(const Reply& reply) : Object(objectIn(reply))
{
    if (!object_) status_ = firstFailure(reply.status(), DISP_E_TYPEMISMATCH);
}

Reply Object::get(const Name& property, Arguments arguments) const
{
    return ask(DISPATCH_PROPERTYGET, property, arguments);
}

HRESULT Object::put(const Name& property, Arguments arguments) const
{
    return invoke(DISPATCH_PROPERTYPUT, nullptr, property, arguments);
}

Reply Object::call(const Name& method, Arguments arguments) const
{
    return ask(DISPATCH_METHOD, method, arguments);
}

Object Object::child(const Name& property, Arguments arguments) const
{
    return Object(get(property, arguments));
}

HRESULT Object::keepIn(IDispatch*& holder) &&
{
    if (failed()) return status_;
    release(holder);
    holder = object_.release();
    return S_OK;
}

HRESULT Object::keepIn(VARIANT& holder) &&
{
    holder = {};
    if (failed()) return status_;
    holder.vt = VT_DISPATCH;
    holder.pdispVal = object_.release();
    return S_OK;
}

HRESULT Object::invoke(int kind, VARIANT* result, const Name& member, Arguments arguments) const
{
    if (failed()) return status_;
    if (arguments.size() > kMaxArguments || !std::ranges::all_of(arguments, &Argument::isComplete))
        return E_FAIL;

    std::array<VARIANT, kMaxArguments> storage;
    const std::span lastFirst(storage.data(), arguments.size());
    std::ranges::transform(arguments, lastFirst.rbegin(), &Argument::variant);
    return AutoWrap(kind, result, object_.get(), member.units(), lastFirst);
}

Reply Object::ask(int kind, const Name& member, Arguments arguments) const
{
    VARIANT result{};
    const HRESULT status = invoke(kind, &result, member, arguments);
    return Reply(status, result);
}

void release(IDispatch*& holder)
{
    if (holder) std::exchange(holder, nullptr)->Release();
}

} // namespace tesk
