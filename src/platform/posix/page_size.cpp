#include "platform/page_size.h"

#include <unistd.h>

int tesk::platform::pageSize()
{
    return static_cast<int>(sysconf(_SC_PAGESIZE));
}
