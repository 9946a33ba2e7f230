#pragma once

#include <string_view>

namespace tesk {

/// Whether that part of `text` has, blanks aside, a separator or an end of the text on both sides.
bool isWholeWord(std::string_view text, std::size_t start, std::size_t length);

} // namespace tesk
