// What the fuzz targets share. They run in a scratch installation, with Tools started in German, and in
// the double-byte code page 932 for inputs of odd length and 1252 for the others, unless a target picks
// its own page from `codePages()`.
#pragma once

#include "tesk/tools_api.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tesk::fuzz {

/// Each target defines this.
void run(const std::string& input);

void writeFile(const char* name, const std::string& bytes);

/// Every code page that `_setmbcp` accepts, in ascending order.
const std::vector<int>& codePages();

/// Makes the code page that the input's first two bytes choose among `codePages()` current, and takes
/// those bytes off the input.
std::string_view useCodePageOf(std::string_view input);

/// Makes a broken promise a finding.
inline void require(bool holds)
{
    if (!holds) std::abort();
}

} // namespace tesk::fuzz
