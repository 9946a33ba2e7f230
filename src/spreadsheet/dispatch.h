// Calling the members of the application's objects by name.
#pragma once

#include "spreadsheet/variants.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace tesk {

/// What a call on a null object gives.
inline constexpr HRESULT kNoObject = -1;

/// Looks up the member `name` and invokes it. `kind` is `DISPATCH_METHOD`, `DISPATCH_PROPERTYGET` or
/// `DISPATCH_PROPERTYPUT`. The arguments stand last first, so a put's value leads; they stay the caller's.
/// `result` may be null.
HRESULT AutoWrap(int kind, VARIANT* result, IDispatch* object, const OLECHAR* name,
                 std::span<VARIANT> arguments);

constexpr HRESULT firstFailure(HRESULT earlier, HRESULT later)
{
    return FAILED(earlier) ? earlier : later;
}

/// A name that is written as a plain literal and sent as UTF-16.
class Name {
public:
    template <std::size_t Size>
    constexpr Name(const char (&ascii)[Size])
    {
        static_assert(Size <= kMaxSize);
        std::copy_n(ascii, Size, units_);
    }

    const OLECHAR* units() const { return units_; }

private:
    static constexpr std::size_t kMaxSize = 24;
    OLECHAR units_[kMaxSize] = {};
};

/// Arguments in their natural order; the last one of a put is the value.
using Arguments = std::initializer_list<Argument>;

/// A reference to an object of the application, or the failure to get one. Whatever is asked of a failure
/// gives that failure again without a call, so a chain of calls is checked once, at its end.
class Object {
public:
    /// Adds a reference of its own to `object`, which may be null.
    explicit Object(IDispatch* object);

    /// The object that a call gave.
    explicit Object(const Reply& reply);

    /// Takes over the caller's reference.
    static Object adopt(IDispatch* object) { return {S_OK, object}; }
    static Object failure(HRESULT status) { return {status, nullptr}; }

    HRESULT status() const { return status_; }
    bool failed() const { return FAILED(status_); }

    Reply get(const Name& property, Arguments arguments = {}) const;
    HRESULT put(const Name& property, Arguments arguments) const;
    Reply call(const Name& method, Arguments arguments = {}) const;

    /// The object that a property holds.
    Object child(const Name& property, Arguments arguments = {}) const;

    /// Hands the reference to `holder`, whose former one is released. A failure leaves it as it is.
    HRESULT keepIn(IDispatch*& holder) &&;

    /// Hands the reference to a variant that holds nothing yet. A failure leaves it empty.
    HRESULT keepIn(VARIANT& holder) &&;

private:
    struct ReleaseReference {
        void operator()(IDispatch* object) const { object->Release(); }
    };

    Object(HRESULT status, IDispatch* object) : status_(status), object_(object) {}

    HRESULT invoke(int kind, VARIANT* result, const Name& member, Arguments arguments) const;
    Reply ask(int kind, const Name& member, Arguments arguments) const;

    HRESULT status_ = S_OK;
    std::unique_ptr<IDispatch, ReleaseReference> object_;
};

/// Releases the reference in `holder`, if any, and clears it.
void release(IDispatch*& holder);

} // namespace tesk
