// Libraries that are loaded at run time.
#pragma once

#include "tesk/system_types.h"

namespace tesk::platform {

class Module {
public:
    /// Loads `name` by the system's search order. On Linux, "Name.dll" stands for "libName.so", which is
    /// looked for beside the executable first.
    explicit Module(const char* name);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    explicit operator bool() const { return handle_ != nullptr; }

    /// Points `function` at the export `name`, or at null. @return whether the module has it.
    template <typename Function>
    bool find(const char* name, Function*& function) const
    {
        function = handle_ ? reinterpret_cast<Function*>(address(name)) : nullptr;
        return function != nullptr;
    }

    /// Leaves the module in the process for good; nothing more can be looked up through this object.
    void keepLoaded() { handle_ = nullptr; }

private:
    using AnyFunction = void (*)();

    AnyFunction address(const char* name) const;

    YkHandle handle_;
};

} // namespace tesk::platform
