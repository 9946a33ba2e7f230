/*
 * Provides the COM objects that the library calls, and checks each call on its way. GetIDsOfNames
 * turns a name into an index of the member table; Invoke then rebuilds the call, enters it in the
 * journal, finds the row that fits its kind, name, invocation and argument types, and runs it
 * unless intercept answers first. An answer that is a Place becomes a new object whose one
 * reference belongs to the caller. Calls that do not fit are added to misuses.
 */
#include "spreadsheet/server/application.h"

#include <algorithm>

namespace tesk::test {
namespace {

// The value of a put is its last argument and moves behind the equals sign: Item with 2, 3 and 'x'
// ends as ".Item(2, 3) = 'x'". A method keeps its parentheses even when empty, a property does
// not.
std::string describe(const Call& call, WORD invocation)
{
    std::span arguments(call.arguments);
    std::string assignment;
    if (invocation == DISPATCH_PROPERTYPUT && !arguments.empty()) {
        assignment = " = " + arguments.back().shown();
        arguments = arguments.first(arguments.size() - 1);
    }
    std::string list;
    for (const Datum& argument : arguments) list += (list.empty() ? "" : ", ") + argument.shown();
    if (invocation == DISPATCH_METHOD || !list.empty()) list = "(" + list + ")";
    return call.place.label + "." + call.member + list + assignment;
}

const Member* findMember(const Call& call, WORD invocation)
{
    std::string signature;
    // Types must match exactly: a short where the row has an int gives "h" instead of "i" and
    // finds nothing.
    for (const Datum& argument : call.arguments) signature += argument.typeLetter();
    for (const Member& member : members())
        if ((member.kinds & call.place.kind) && member.name == std::string_view(call.member) &&
            member.invocation == invocation && member.signature == signature)
            return &member;
    return nullptr;
}

/// Only the value of a put has a name.
bool namesArgumentsRightly(const DISPPARAMS& parameters, WORD invocation)
{
    if (invocation != DISPATCH_PROPERTYPUT) return parameters.cNamedArgs == 0;
    return parameters.cNamedArgs == 1 && parameters.rgdispidNamedArgs[0] == -3;
}

} // namespace

class Application::Object final : public IDispatch {
public:
    Object(Application& application, Place place) : application_(application), place_(std::move(place)) {}

    int references() const { return references_; }

    HRESULT QueryInterface(const IID& wanted, void** out) override
    {
        *out = wanted == IID_IUnknown || wanted == IID_IDispatch ? this : nullptr;
        if (*out) AddRef();
        return *out ? S_OK : E_NOINTERFACE;
    }

    ULONG AddRef() override { return isAlive("AddRef") ? ++references_ : 0; }
    ULONG Release() override
    {
        if (!isAlive("Release")) return 0;
        // The count is already zero here, so the sum covers the other objects only; the
        // application must be the last to go.
        if (--references_ == 0 && place_.kind == kApplication && application_.references() > 0)
            refuse("its last release before that of its parts");
        return references_;
    }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT GetIDsOfNames(const IID& null, OLECHAR** names, UINT count, LCID locale, DISPID* ids) override
    {
        const std::string name = escaped(names[0]);
        if (!isAlive(name) || null != IID_NULL || count != 1 || locale != 0x400) return refuse(name);

        const auto found = std::ranges::find_if(members(), [&](const Member& member) {
            return (member.kinds & place_.kind) && member.name == name;
        });
        // Several rows may share a name, and this is the first of them. Invoke therefore takes
        // just the name from the id and searches again with the arguments.
        ids[0] = static_cast<DISPID>(found - members().begin());
        return found == members().end() ? refuse(name, DISP_E_UNKNOWNNAME) : S_OK;
    }

    HRESULT Invoke(DISPID id, const IID& null, LCID locale, WORD invocation, DISPPARAMS* parameters,
                   VARIANT* result, EXCEPINFO*, UINT*) override
    {
        Call call{application_, place_, members()[id].name, {}};
        // COM passes arguments last first; counting down restores the order in which they were
        // written.
        for (UINT index = parameters->cArgs; index-- > 0;)
            call.arguments.emplace_back(parameters->rgvarg[index]);
        const std::string description = describe(call, invocation);
        // The entry is made before the checks, so a refused call is in the journal too.
        application_.journal.push_back(description);

        const Member* member = findMember(call, invocation);
        if (!member || null != IID_NULL || locale != 0x800 || !namesArgumentsRightly(*parameters, invocation))
            return refuse(description);

        // Substitutes come after the checks, so an injected failure cannot hide a misuse. The
        // member does not run then, and the workbook stays unchanged.
        const auto substitute = application_.intercept ? application_.intercept(description) : std::nullopt;
        return deliver(substitute ? *substitute : member->run(call), result);
    }

private:
    HRESULT deliver(const Answer& answer, VARIANT* result)
    {
        if (const auto* failure = std::get_if<Failure>(&answer)) return failure->status;
        // Without a place for the result no object is created, as nobody could release its
        // reference.
        if (!result) return S_OK;

        if (const auto* datum = std::get_if<Datum>(&answer)) {
            *result = datum->toVariant();
            // toVariant gives an empty variant when the text cannot be allocated, which the
            // changed type reveals.
            return datum->isText() && result->vt != VT_BSTR ? E_OUTOFMEMORY : S_OK;
        }
        result->vt = VT_DISPATCH;
        result->pdispVal = application_.create(std::get<Place>(answer));
        return S_OK;
    }

    HRESULT refuse(const std::string& what, HRESULT status = E_INVALIDARG)
    {
        application_.misuses.push_back(place_.label + " refuses " + what);
        return status;
    }

    bool isAlive(const std::string& use)
    {
        // The count is left at zero, so a surplus release never makes it negative and spoils the
        // sum in references.
        if (references_ == 0) refuse(use + " after its last release");
        return references_ > 0;
    }

    Application& application_;
    Place place_;
    int references_ = 1;
};

// Both are defined here because the vector of unique_ptr needs the complete Object.
Application::Application() = default;
Application::~Application() = default;

IDispatch* Application::connect()
{
    return create({kApplication, "Application"});
}

int Application::references() const
{
    int total = 0;
    for (const auto& object : objects_) total += object->references();
    return total;
}

IDispatch* Application::create(const Place& place)
{
    // The vector may grow and move its pointers, but the objects keep their addresses.
    return objects_.emplace_back(std::make_unique<Object>(*this, place)).get();
}

} // namespace tesk::test
