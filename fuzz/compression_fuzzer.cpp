// Any block can be offered for expansion, and any bytes survive being compressed and expanded.
#include "harness.h"

#include <cstdint>
#include <cstring>

namespace {

/// Such a length is allowed, but the sanitizer would spend all the time on allocating it.
bool claimsMegabytes(const std::string& block, char tag)
{
    std::uint32_t length = 0;
    if (block.size() > sizeof length) std::memcpy(&length, block.data() + (tag != 0), sizeof length);
    return length > 1 << 20 && length <= 1 << 28;
}

} // namespace

void tesk::fuzz::run(const std::string& input)
{
    const auto size = static_cast<int>(input.size());
    YgEmergency = [](int) { return require(false), 0; };

    for (const char tag : {'\0', 'R'}) {
        void* block = nullptr;
        void* restored = nullptr;
        int length = 0;
        if (!claimsMegabytes(input, tag)) YkMemCompress(0, tag, input.data(), size, &restored, &length);
        YkMemFree(&restored);

        if (YkMemCompress(1, tag, input.data(), size, &block, &length) != 0) continue;
        require(YkMemCompress(0, tag, block, length, &restored, &length) == 0);
        require(std::string_view(static_cast<char*>(restored), length) == input);
        YkMemFree(&block);
        YkMemFree(&restored);
    }
}
