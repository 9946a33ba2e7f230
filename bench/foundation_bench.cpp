#include "comparison.h"

#include "tesk/tools_api.h"

#include <cstdlib>
#include <string>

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

using TextOperation = void (*)(const std::string& text, std::string& buffer);

/// Runs `operation` over 64 KiB in all, in texts of `length` bytes. In code page 932 each of their
/// characters has two bytes, and every other one ends in the byte of a backslash.
Measurement over64KiB(TextOperation operation, int codePage, std::size_t length)
{
    return [=](benchmark::State& state) {
        constexpr std::size_t kTotal = 64 * 1024;
        _setmbcp(codePage);
        std::string text;
        while (text.size() < length) text += codePage == 932 ? "\x95\x5C\x88\x9F" : "text";
        std::string buffer = text;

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
void copy(const std::string& text, std::string& buffer)
{
    YkStrCpy(buffer.data(), text.c_str(), static_cast<int>(buffer.size()));
}

void findBackslash(const std::string& text, std::string& /*buffer*/)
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
