#include "tesk/tools/system_facts.h"

#include "platform/network.h"
#include "tesk/tools/text.h"
#include "tesk/tools/text_parsing.h"
#include "tools/memory/block.h"
#include "tools/text/multibyte.h"

#include <cstdint>
#include <cstring>

using namespace tesk;

namespace {

constexpr int kMostAdapters = 32;
constexpr int kTextSize = 14;
constexpr std::size_t kBytesInText = 6;

constexpr std::size_t kFirstWorkspaceSize = 15'000;
constexpr int kListingAttempts = 3;

constexpr int kBestState = 1;
constexpr int kWorstState = 7;

struct AdapterTable {
    int count = 0;
    int preferred = -1;
    int preferredState = kWorstState + 1;
    std::uint32_t numbers[kMostAdapters] = {};
    char texts[kMostAdapters][kTextSize] = {};
};

/// Hosts have stored these numbers as the machine's identity, so the rule must not change.
std::uint32_t addressNumber(std::span<const unsigned char> address, const char* text)
{
    std::uint32_t number = 0;
    for (const unsigned char byte : address) number = number << 8 | byte;

    const auto isPlaceholder = [&] { return number == 0 || number == 1 || number == UINT32_MAX; };
    while (isPlaceholder() && *++text != '\0') number = YkStrHexToInt(text);
    return number;
}

void writeAddress(std::span<const unsigned char> address, char* text)
{
    for (const unsigned char byte : address.first(std::min(address.size(), kBytesInText))) {
        *text++ = kHexDigits[byte / 16];
        *text++ = kHexDigits[byte % 16];
    }
}

void add(AdapterTable& table, const platform::Adapter& adapter)
{
    if (!adapter.isEthernetOrWireless || adapter.interfaceIndex == 0 || adapter.hardwareAddress.empty() ||
        table.count == kMostAdapters)
        return;

    const int index = table.count++;
    writeAddress(adapter.hardwareAddress, table.texts[index]);
    table.numbers[index] = addressNumber(adapter.hardwareAddress, table.texts[index]);
    if (adapter.state >= kBestState && adapter.state < table.preferredState) {
        table.preferred = index;
        table.preferredState = adapter.state;
    }
}

AdapterTable YkHostAdapters()
{
    AdapterTable table;
    std::size_t size = kFirstWorkspaceSize;
    for (int attempt = 0; attempt < kListingAttempts && size != 0; ++attempt) {
        const Block<std::byte> workspace = allocate<std::byte>(size);
        if (!workspace) {
            YkPrintf("Memory allocation failed for IP_ADAPTER_ADDRESSES struct.\n");
            break;
        }
        size = platform::listAdapters({workspace.get(), size},
                                      [&](const platform::Adapter& adapter) { add(table, adapter); });
    }
    return table;
}

} // namespace

int YkGetHostId(double* id, double* other, char* text, int textSize, int* count, char* addresses)
{
    const AdapterTable table = YkHostAdapters();
    if (table.count == 0)
        YkPrintf("IPX Protocol does not seem to be installed. Please install it and try again.\n");

    const bool hasPreferred = table.preferred >= 0;
    *id = hasPreferred ? table.numbers[table.preferred] : 0;
    *other = 0;
    if (text) copyText(text, textSize, hasPreferred ? table.texts[table.preferred] : "");
    *count = table.count;
    std::memcpy(addresses, table.texts, sizeof table.texts);
    return kOk;
}
