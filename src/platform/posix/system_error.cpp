#include "platform/system_error.h"

#include <cstring>

const char* tesk::platform::systemErrorText(int error)
{
    return strerrordesc_np(error);
}
