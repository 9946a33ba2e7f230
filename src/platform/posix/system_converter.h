// The system's conversion between a code page and UTF-16LE, behind iconv's interface.
#pragma once

#include <cstddef>

namespace tesk::platform {

class SystemConverter {
public:
    SystemConverter(unsigned codePage, bool toWide);
    SystemConverter(const SystemConverter&) = delete;
    SystemConverter& operator=(const SystemConverter&) = delete;
    ~SystemConverter();

    bool isOpen() const;

    /// Converts as much of the input as the output holds, as iconv does. A null `input` writes out what
    /// the converter holds back and starts it afresh. @return 0, or the error at which it stopped: E2BIG,
    /// or EILSEQ or EINVAL with `*input` at the start of the sequence that it cannot convert, unless the
    /// system's table takes such a sequence in and stops after it.
    int convert(char** input, std::size_t* inputLeft, char** output, std::size_t* outputLeft);

private:
    struct Icu;
    Icu* icu_ = nullptr;
    void* iconv_ = reinterpret_cast<void*>(-1);
};

} // namespace tesk::platform
