#include "platform/machine.h"

#include <unistd.h>

namespace tesk::platform {

int pageSize()
{
    return getpagesize();
}

ProcessorModel processorModel()
{
    return {};
}

bool computerName(std::span<char> out)
{
    return gethostname(out.data(), out.size()) == 0;
}

// The timers of Linux are finer than a millisecond as they are.
void requestFineTimer() {}
void releaseFineTimer() {}

} // namespace tesk::platform
