// From the text of an expression to its tree, and the names in a text.
//
// A token has at most 1023 bytes, the text between a function's parentheses 511, and each of two or three
// arguments 39. Unless logging is off, a failure goes to the host's `EsPut` as the text of Tools alert 47,
// or 52 for text after a complete expression; a faulty argument is reported before its call. A text that
// is empty, or does not begin with a usable token, fails without a report.
#pragma once

#include "tesk/expressions/tree.h"

#include <string>
#include <vector>

/// Parses `text`, ignoring one operator at its very end, as in "1+2)". A suffix is a unit when
/// `YgfGetUnitConv` knows its name or it is one of the library's 70, such as "mm" or "mm^2"; any other is
/// dropped without a report, so that "5.furlong + 1" is 6. `*isConstant` becomes 1 when the text parses and
/// has neither a variable nor a unit, else 0.
/// @return 0; 1 with `*tree` null, or after alert 52 with the part that parsed. Always free it.
TESK_API int YkParseGeEx(const char* text, int* isConstant, YsCnsGenOp** tree);

/// `YkParseGeEx` that knows the geometric functions, and refuses an operator at the end.
TESK_API int YkParseGeExExtended(const char* text, YsCnsGenOp** tree);

/// Copies `text` into `out`, which needs room for the result, with the variable `oldName` renamed. Case
/// counts. Suffixes, strings and longer names stay, and so does the name of a function before "(" or at the
/// end. A null or empty `oldName` or `text` gives an empty result. @return 0 when something was renamed; 1.
TESK_API int YkParseVarReplace(const char* oldName, const char* newName, const char* text, char* out);

/// The names of the variables and suffixes in `text`, in order and with repeats, up to the first thing that
/// is no token: so that a host can name those it does not know, which fail or are dropped unreported.
/// @throws std::bad_alloc
TESK_API std::vector<std::string> YkParseVarInquire(const char* text);
