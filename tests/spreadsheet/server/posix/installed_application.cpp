/*
 * Connects the application to the class lookup under the name "Excel.Application" while it lives,
 * passing requests for a new or a running instance on to it.
 */
#include "spreadsheet/server/installed_application.h"

namespace tesk::test {

struct InstalledApplication::Registration final : YkComClass {
    explicit Registration(InstalledApplication& owner) : application(owner)
    {
        YkComRegisterClass(u"Excel.Application", this);
    }
    ~Registration() { YkComRegisterClass(u"Excel.Application", nullptr); }

    HRESULT start(IDispatch** instance) override { return application.start(instance); }
    HRESULT findRunning(IUnknown** instance) override { return application.findRunning(instance); }

    InstalledApplication& application;
};

InstalledApplication::InstalledApplication() : registration_(std::make_unique<Registration>(*this)) {}

// The registration goes first, before the base class destroys its objects.
InstalledApplication::~InstalledApplication() = default;

} // namespace tesk::test
