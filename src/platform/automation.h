// Reaching an automation server, and ending its process. What is then said to it goes through `IDispatch`.
#pragma once

#include "tesk/com_types.h"

#include <cstdint>
#include <memory>

namespace tesk::platform {

/// Makes COM usable on this thread: in a single-threaded apartment, unless the thread is in the other kind
/// already. Each success, and nothing else, is to be followed by one `leaveApartment`.
HRESULT enterApartment();
void leaveApartment();

HRESULT findClass(const OLECHAR* name, CLSID& id);

/// Both give the caller a reference.
HRESULT startInstance(const CLSID& id, IDispatch*& instance);
HRESULT findRunningInstance(const CLSID& id, IUnknown*& instance);

/// The id of the process that owns a window; 0 when there is no such window.
std::uint32_t processOfWindow(std::int32_t window);

/// A hold on a process: while it lasts the process's id cannot pass to another, even if the process ends.
class HeldProcess {
public:
    explicit HeldProcess(std::uint32_t id);

    bool isHeld() const { return handle_ != nullptr; }

    /// Ends the process at once, with exit code 0.
    void terminate() const;

private:
    struct LetGo {
        void operator()(YkHandle process) const;
    };

    std::unique_ptr<void, LetGo> handle_;
};

} // namespace tesk::platform
