// What `YkWinOs` and `YkWinOsInfo` make of a version record.
#pragma once

#include "platform/system_facts.h"
#include "tools/text/fixed_text.h"

namespace tesk {

using VersionDescription = FixedText<256>;

int versionCode(const platform::WindowsVersion& version);
VersionDescription versionDescription(const platform::WindowsVersion& version);

} // namespace tesk
