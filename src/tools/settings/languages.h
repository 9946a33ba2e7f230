// The languages that the product knows.
#pragma once

#include <span>
#include <string_view>

/// The views are of terminated texts.
struct YsLangRec {
    std::string_view tag = "";
    std::string_view suffix = "";
    std::string_view name = "";
    std::string_view locale = "";
    unsigned codePage = 0; ///< 0 where it does not matter
};

namespace tesk {

/// Every text of it is empty until a language has been chosen.
const YsLangRec& currentLanguage();

} // namespace tesk
