/*
 * Finds characters, patterns, prefixes and whole words in text. Some functions compare plain
 * bytes, as `strstr` does, while those built on `findCharacter`, `findText` or `findDelimiter`
 * respect two-byte characters. Pointers that are returned lead into the caller's text, with const
 * cast away where the signature asks for it, so they are valid no longer than that text.
 */
#include "tesk/tools/text.h"

#include "tools/text/fixed_text.h"
#include "tools/text/words.h"

#include <algorithm>
#include <cstring>

using namespace tesk;

namespace {

enum class Occurrence { First, Last };

const char* findCharacter(const char* text, unsigned wanted, Occurrence which)
{
    if (!text) return nullptr;
    std::string_view rest = text;
    // As with `strchr`, looking for 0 finds the terminator, which the walk below never reaches.
    if (wanted == 0) return text + rest.size();

    const char* found = nullptr;
    while (!rest.empty() && !(found && which == Occurrence::First)) {
        const Character character = firstCharacter(rest);
        // Whole codes are compared, so a wanted backslash does not match a trail byte of the same
        // value. For `Last`, later hits replace earlier ones until the text ends.
        if (character.code == wanted) found = rest.data();
        rest.remove_prefix(character.size);
    }
    return found;
}

char* pointerAt(const char* text, std::size_t offset)
{
    return offset == kNotFound ? nullptr : const_cast<char*>(text + offset);
}

} // namespace

bool tesk::isWholeWord(std::string_view text, std::size_t start, std::size_t length)
{
    constexpr std::string_view kSeparators = ",:;[]\n";
    const auto isSeparator = [&](std::size_t index) {
        return kSeparators.find(text[index]) != kNotFound && isSingleByteAt(text.data(), index);
    };
    // A line feed is both a blank and a separator. It must stop the walk, or a word could join
    // with the next line.
    const auto isPassedOver = [&](std::size_t index) { return isBlank(text[index]) && !isSeparator(index); };

    std::size_t end = start + length;
    while (start > 0 && isPassedOver(start - 1)) --start;
    while (end < text.size() && isPassedOver(end)) ++end;
    // In "ab, cd ;x" the word "cd" has only blanks between it and the ',' and ';', so it is whole.
    // In "ab cd" the walk back meets 'b', so it is not.
    return (start == 0 || isSeparator(start - 1)) && (end == text.size() || isSeparator(end));
}

char* YkStrFind(const char* text, const char* pattern)
{
    // An empty text has no match, not even for an empty pattern, which `strstr` alone would find.
    return pattern && !orEmpty(text).empty() ? const_cast<char*>(std::strstr(text, pattern)) : nullptr;
}

char* YkStrcaseFind(const char* text, const char* pattern)
{
    if (!text || !pattern) return nullptr;
    const char* const end = text + std::strlen(text);
    // Folds the case of ASCII letters only and compares byte by byte. `std::search` returns `end`
    // when nothing matches.
    const char* const found = std::search(text, end, pattern, pattern + std::strlen(pattern),
                                          [](char a, char b) { return asciiUpper(a) == asciiUpper(b); });
    return found == end ? nullptr : const_cast<char*>(found);
}

int YkStrIsSub(const char* pattern, const char* text)
{
    return YkStrFind(text, pattern) != nullptr;
}

int YkStrIsSub2(const char* pattern, const char* text)
{
    // This test also rules out null pointers, which the views below could not be made from.
    if (!YkStrIsSub(pattern, text)) return 0;
    const std::string_view whole = text;
    const std::string_view word = pattern;
    std::size_t start = whole.find(word);
    while (start != kNotFound && !isWholeWord(whole, start, word.size())) start = whole.find(word, start + 1);
    return start != kNotFound;
}

int YkStrAtStart(const char* text, const char* prefix)
{
    return text && prefix && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int YkStrAtEnd(const char* text, const char* tail)
{
    return text && tail && std::string_view(text).ends_with(tail);
}

int YkStrStart(const char* text, const char* prefix)
{
    // `YkStrClean` works on a copy, so the caller's text stays as it is. The copy holds at most
    // 1023 bytes, so a longer prefix cannot match.
    FixedText<1024> cleaned(orEmpty(text));
    YkStrClean(cleaned.data());
    return text && YkStrAtStart(cleaned.c_str(), prefix);
}

int YkStrMatch(const char* text, int count, const char* const* prefixes)
{
    const auto startsText = [&](const char* prefix) { return YkStrAtStart(text, prefix); };
    // The count is tested before `prefixes + count` is formed, and a null entry in the list simply
    // does not match.
    return text && count > 0 && std::any_of(prefixes, prefixes + count, startsText);
}

int YkStrCharOffset(const char* text, char byte)
{
    // The offset counts bytes, not characters. The terminator is outside the view, so looking for
    // '\0' gives -1.
    const std::size_t offset = findDelimiter(orEmpty(text), {&byte, 1});
    return offset == kNotFound ? -1 : static_cast<int>(offset);
}

char* YkStrchr(char* text, unsigned character)
{
    return const_cast<char*>(YkStrchrCONST(text, character));
}

const char* YkStrchrCONST(const char* text, unsigned character)
{
    return findCharacter(text, character, Occurrence::First);
}

char* YkStrrchr(char* text, unsigned character)
{
    return const_cast<char*>(YkStrrchrCONST(text, character));
}

const char* YkStrrchrCONST(const char* text, unsigned character)
{
    return findCharacter(text, character, Occurrence::Last);
}

char* YkStrstr(const char* text, const char* pattern)
{
    // `findText` accepts a hit only where a character starts, so the pattern is not found from the
    // middle of a two-byte character.
    return text && pattern ? pointerAt(text, findText(text, pattern)) : nullptr;
}
