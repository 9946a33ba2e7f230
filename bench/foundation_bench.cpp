#include "comparison.h"

#include "tesk/tools_api.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesk::bench {
namespace {

constexpr int kBlockSize = 64;

void allocateAndFree(benchmark::State& state)
{
    for (auto _ : state) {
        void* block = nullptr;
        YkMemAlloc(kBlockSize, &block);
        YkMemFree(&block);
    }
}

void mallocAndFree(benchmark::State& state)
{
    for (auto _ : state) {
        void* block = std::malloc(kBlockSize);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

/// A text or a buffer that starts on a cache line. The C library copies a large block many times slower
/// when its destination is not aligned as its source is, and where the heap puts two strings would then
/// decide the figure, not the text.
class LineAligned {
public:
    explicit LineAligned(std::string_view text) : storage_(text.size() + kCacheLine + 1)
    {
        void* start = storage_.data();
        std::size_t room = storage_.size();
        data_ = static_cast<char*>(std::align(kCacheLine, text.size() + 1, start, room));
        text.copy(data_, text.size());
        data_[text.size()] = '\0';
        size_ = static_cast<int>(text.size());
    }

    char* data() { return data_; }
    const char* c_str() const { return data_; }
    int size() const { return size_; }

private:
    static constexpr std::size_t kCacheLine = 64;
    std::vector<char> storage_;
    char* data_ = nullptr;
    int size_ = 0;
};

using TextOperation = void (*)(const LineAligned& text, LineAligned& buffer);

/// Runs `operation` over 64 KiB in all, in texts of `length` bytes. In code page 932 each of their
/// characters has two bytes, and every other one ends in the byte of a backslash.
Measurement over64KiB(TextOperation operation, int codePage, std::size_t length)
{
    return [=](benchmark::State& state) {
        constexpr std::size_t kTotal = 64 * 1024;
        _setmbcp(codePage);
        std::string pattern;
        while (pattern.size() < length) pattern += codePage == 932 ? "\x95\x5C\x88\x9F" : "text";
        const LineAligned text(pattern);
        LineAligned buffer(pattern);

        for (auto _ : state)
            for (std::size_t done = 0; done < kTotal; done += length) operation(text, buffer);
        _setmbcp(1252);
    };
}

Comparison linearity(const std::string& name, TextOperation operation, int codePage)
{
    return {name + " on 64 KiB, code page " + std::to_string(codePage),
            over64KiB(operation, codePage, 64 * 1024), "64 times on 1 KiB",
            over64KiB(operation, codePage, 1024), 1.5};
}

/// One byte short of room, so that the copy has to find where it may cut.
void copy(const LineAligned& text, LineAligned& buffer)
{
    YkStrCpy(buffer.data(), text.c_str(), buffer.size());
}

void findBackslash(const LineAligned& text, LineAligned& /*buffer*/)
{
    YkStrCharOffset(text.c_str(), '\\');
}

const Comparison kRows[] = {
    {"`YkMemAlloc` and `YkMemFree`", allocateAndFree, "`malloc` and `free`", mallocAndFree, 1.5},
    linearity("`YkStrCpy`", copy, 1252),
    linearity("`YkStrCpy`", copy, 932),
    linearity("`YkStrCharOffset`", findBackslash, 1252),
    linearity("`YkStrCharOffset`", findBackslash, 932),
};

} // namespace
} // namespace tesk::bench
