// What the fuzz targets share. They run in a scratch installation, with Tools started in German, and in
// the double-byte code page 932 for inputs of odd length and 1252 for the others.
#pragma once

#include "tesk/tools_api.h"

#include <cstdlib>
#include <string>

namespace tesk::fuzz {

/// Each target defines this.
void run(const std::string& input);

void writeFile(const char* name, const std::string& bytes);

/// Makes a broken promise a finding.
inline void require(bool holds)
{
    if (!holds) std::abort();
}

} // namespace tesk::fuzz
