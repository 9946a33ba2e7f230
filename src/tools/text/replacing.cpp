/*
 * Replaces characters, ranges and patterns in text. Pattern searches go through `findMatch` and
 * resume behind the replaced part, so a replacement is never searched again. One `replaceInto`
 * writes straight to the caller's buffer without knowing its size, the other builds the result in
 * a `WorkText` and reports when it does not fit.
 */
#include "tesk/tools/text.h"

#include "tools/result.h"
#include "tools/text/fixed_text.h"
#include "tools/text/words.h"

#include <algorithm>
#include <cstring>

using namespace tesk;

namespace {

using WorkText = FixedText<1024>;

enum class Match { Anywhere, WholeWord };

std::size_t findMatch(std::string_view text, std::size_t from, std::string_view old, Match match)
{
    // An empty `old` matches nothing; otherwise it would be found at the same place forever.
    while (!old.empty()) {
        const std::size_t offset = findText(text.substr(from), old);
        if (offset == kNotFound) break;
        from += offset;
        // The whole text is passed, not the rest, because the word test also looks at what stands
        // before the match.
        if (match == Match::Anywhere || isWholeWord(text, from, old.size())) return from;
        // A rejected match is left by one character, not by its full length, so an overlapping one
        // is still found and `from` stays at the start of a character.
        from += firstCharacter(text.substr(from)).size;
    }
    return kNotFound;
}

void replaceInto(char* out, const char* text, const char* old, const char* replacement, Match match)
{
    // A null argument leaves `out` untouched, without even a terminator.
    if (!text || !old || !replacement) return;
    const std::string_view whole = text;
    const auto emit = [&](std::string_view piece) {
        std::memmove(out, piece.data(), piece.size());
        out += piece.size();
    };

    std::size_t done = 0;
    for (std::size_t next = 0; (next = findMatch(whole, done, old, match)) != kNotFound;
         done = next + std::strlen(old)) {
        emit(whole.substr(done, next - done));
        emit(replacement);
    }
    emit(whole.substr(done));
    *out = '\0';
}

/// @return whether all of the result fits the work text.
bool replaceInto(WorkText& out, std::string_view text, std::string_view old, std::string_view replacement)
{
    for (std::size_t next = 0; (next = findMatch(text, 0, old, Match::Anywhere)) != kNotFound;) {
        // The text between matches may be cut, but a replacement goes in whole or not at all.
        // Either way the work stops, and `out` keeps what it has so far.
        if (!out.append(text.substr(0, next)) || !out.appendIfFits(replacement)) return false;
        text.remove_prefix(next + old.size());
    }
    return out.append(text);
}

} // namespace

void YkStrReplace(char* text, char from, char to)
{
    if (text) std::replace(text, text + std::strlen(text), from, to);
}

int YkStrReplaceSub(char* text, int size, const char* old, const char* replacement)
{
    if (!text || !old || !replacement) return kFailure;
    // The result is built apart because `text` is both the source and the destination.
    WorkText result;
    const bool isWhole = replaceInto(result, text, old, replacement);
    // The copy stands first so that it also runs when the result was cut; the caller then gets the
    // shortened text along with the failure.
    return resultOf(copyText(text, size, result) && isWhole);
}

int YkStrReplaceSub2(char* text, int position, int length, const char* replacement)
{
    const std::string_view whole = orEmpty(text);
    // Subtracting avoids overflow in `position + length` and also refuses a position behind the
    // end. In a text of 5 bytes, position 3 allows a length of 2 but not 3.
    if (!text || position < 0 || length < 0 || length > std::ssize(whole) - position) return kFailure;

    const WorkText result(whole.substr(0, position), orEmpty(replacement), whole.substr(position + length));
    // The size passed is that of the work text, so the caller's buffer must have room for the
    // result, up to 1024 bytes. A null replacement just removes the range.
    copyText(text, WorkText::kSize, result);
    return resultOf(result.isWhole());
}

void YkStrSub(const char* old, const char* replacement, const char* text, char* out)
{
    replaceInto(out, text, old, replacement, Match::Anywhere);
}

void YkStrSub2(const char* old, const char* replacement, const char* text, char* out)
{
    replaceInto(out, text, old, replacement, Match::WholeWord);
}

void YkStrReplaceTabs(char* text, int size)
{
    YkStrReplaceSub(text, size, "\t", "   ");
}

int YkStrProcNewline(char* text)
{
    if (!text) return kOk;
    char* out = text;
    for (std::string_view rest = text; !rest.empty();) {
        const bool isEscaped = rest.starts_with("\\@");
        // Each step writes no more bytes than it reads, so `out` never overtakes `rest` and the
        // text can be changed in place. Taking two-byte characters whole keeps a trail byte that
        // looks like '@' or a backslash from being converted.
        const std::size_t size = isEscaped ? 2 : firstCharacter(rest).size;
        if (isEscaped || rest.front() == '@')
            *out++ = isEscaped ? '@' : '\n';
        else
            out = static_cast<char*>(std::memmove(out, rest.data(), size)) + size;
        rest.remove_prefix(size);
    }
    *out = '\0';
    return kOk;
}
