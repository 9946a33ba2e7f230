#pragma once

#include "spreadsheet/server/application.h"

namespace tesk::test {

/// While it lives, this application is the one that the library finds, in this process and in no other.
class InstalledApplication : public Application {
public:
    InstalledApplication();
    ~InstalledApplication();

    bool isRunning = false;      ///< there is an instance to attach to
    HRESULT startOutcome = S_OK; ///< a failure keeps it from starting
    int starts = 0;

    HRESULT start(IDispatch** instance)
    {
        if (FAILED(startOutcome)) return startOutcome;
        ++starts;
        *instance = connect();
        return S_OK;
    }

    HRESULT findRunning(IUnknown** instance)
    {
        if (isRunning) *instance = connect();
        return isRunning ? S_OK : MK_E_UNAVAILABLE;
    }

private:
    struct Registration;
    std::unique_ptr<Registration> registration_;
};

} // namespace tesk::test
