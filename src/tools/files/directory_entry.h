#pragma once

#include "tesk/tools/posix.h"
#include "tools/text/multibyte.h"

namespace tesk {

/// The record in which hosts get the name of an entry.
inline YsDirent entryNamed(std::string_view name)
{
    YsDirent entry{};
    copyText(entry.d_name, sizeof entry.d_name, name);
    return entry;
}

} // namespace tesk
