#pragma once

#include "tools/text/multibyte.h"

#include <cstring>
#include <string_view>

namespace tesk {

/// A text of at most `Size - 1` bytes that lives on the stack, so that making it cannot fail.
/// What does not fit is cut between characters, and the text remembers that.
template <int Size>
class FixedText {
public:
    static constexpr int kSize = Size;

    FixedText() { bytes_[0] = '\0'; }

    /// The pieces, joined.
    template <typename... Pieces>
    explicit FixedText(std::string_view first, const Pieces&... rest) : FixedText()
    {
        append(first);
        (append(rest), ...);
    }

    /// Appends as much of `piece` as fits; once the text has been cut, nothing more is added.
    /// @return whether the text is still whole.
    bool append(std::string_view piece)
    {
        const std::size_t used = length();
        isWhole_ = isWhole_ && copyText(bytes_ + used, Size - used, piece);
        return isWhole_;
    }

    /// Appends all of `piece` or none of it. @return whether it was appended.
    bool appendIfFits(std::string_view piece) { return length() + piece.size() < Size && append(piece); }

    bool isWhole() const { return isWhole_; }
    bool empty() const { return bytes_[0] == '\0'; }
    std::size_t length() const { return std::strlen(bytes_); }
    const char* c_str() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

    /// The buffer of `kSize` bytes, for a function that writes a terminated text into it.
    char* data() { return bytes_; }

private:
    char bytes_[Size];
    bool isWhole_ = true;
};

} // namespace tesk
