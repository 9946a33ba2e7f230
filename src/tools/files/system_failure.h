#pragma once

#include "tesk/tools/error_log.h"
#include "tools/result.h"

namespace tesk {

/// Logs the runtime's text for `errno`. @return `kFailure`.
inline int failWithSystemError()
{
    YkErrLogSys(nullptr, "", 0);
    return kFailure;
}

} // namespace tesk
