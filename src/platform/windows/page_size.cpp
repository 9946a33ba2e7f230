#include "platform/page_size.h"

#include <windows.h>

int tesk::platform::pageSize()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return static_cast<int>(system.dwPageSize);
}
