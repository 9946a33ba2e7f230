#include "platform/system_error.h"

#include <cstdlib>
#include <cstring>

const char* tesk::platform::systemErrorText(int error)
{
    return error >= 0 && error < _sys_nerr ? std::strerror(error) : nullptr;
}
