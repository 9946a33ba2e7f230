#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace tesk {

/// The next line as a `FixedText`, without its end; of a long one, only the start. Nothing at the end of the
/// file.
template <typename Line>
std::optional<Line> readLine(std::FILE* stream)
{
    // One byte more than is kept, to see whether the cut would split a character.
    char bytes[Line::kSize];
    std::size_t length = 0;
    int byte = 0;
    while ((byte = std::getc(stream)) != EOF && byte != '\n')
        if (length < sizeof bytes) bytes[length++] = static_cast<char>(byte);

    if (byte == EOF && length == 0) return {};
    if (byte == '\n' && length > 0 && bytes[length - 1] == '\r') --length;
    return Line(std::string_view(bytes, length));
}

/// Whether the file has a byte for which `YkFileRead` refuses it. One that cannot be read has none.
bool holdsBinaryData(const char* path);

} // namespace tesk
