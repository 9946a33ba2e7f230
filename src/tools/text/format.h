// Formatting with a text that comes from a file. Users and translators edit those, so a text is trusted
// as a printf format only as far as it has been checked.
#pragma once

#include "tools/text/fixed_text.h"

#include <cstdarg>
#include <string>
#include <type_traits>

namespace tesk {

/// The types of the arguments at hand, one letter each: 'd' for an int, 's' for a text.
/// Null when only the host knows them.
using ArgumentTypes = const char*;

inline constexpr ArgumentTypes kUnknownArguments = nullptr;

template <typename T>
inline constexpr char kTypeLetter = std::is_same_v<T, int> ? 'd' : 's';

template <typename... Arguments>
inline constexpr char kArgumentTypes[] = {kTypeLetter<Arguments>..., '\0'};

/// Whether `format` is well-formed and only reads its arguments, which a secure printf demands, and has no
/// width or precision above 9999, written in it or taken from `arguments` ("%*d"), which it leaves unread.
bool isSafeFormat(const char* format, va_list arguments);

/// Whether `format` writes through an argument ("%n") or picks one by its position ("%1$d", "%*2$d"):
/// the conversions that no text may hold, well-formed or not.
bool hasForbiddenConversion(const char* format);

using FormattedText = FixedText<1024>;

/// `text` with the arguments filled in; as it stands when its conversions do not take the first
/// ones, each as its own type, or it holds "%n" or a width or precision above 9999, also one that the
/// arguments give when only the host knows their types.
FormattedText formatFileText(const char* text, ArgumentTypes types, va_list arguments);
FormattedText formatFileTextWith(const char* text, ArgumentTypes types, ...);

/// The same in a string as long as it takes, for arguments that may be long; empty when printf fails.
/// @throws std::bad_alloc
std::string formatFileTextInFull(const char* text, ArgumentTypes types, ...);

} // namespace tesk
