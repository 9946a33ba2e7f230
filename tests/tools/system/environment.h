#pragma once

#include <cstdlib>

namespace tesk::test {

/// An empty `value` removes the variable.
inline void setVariable(const char* name, const char* value)
{
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    *value ? setenv(name, value, 1) : unsetenv(name);
#endif
}

} // namespace tesk::test
