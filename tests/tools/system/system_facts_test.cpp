#include "tesk/tools_api.h"

#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <cstring>
#include <deque>

#if defined(_WIN32)
#include <winsock2.h>

#include <iphlpapi.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#endif

namespace tesk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::uint64_t kMebibyte = 1 << 20;

struct Adapter {
    std::vector<unsigned char> address;
    bool isUp = true;
    bool isEthernet = true;
    unsigned index = 1;
};

/// What the system answers while a `FakeSystem` lives.
struct Facts {
    std::vector<Adapter> adapters;
    std::string userName;
    std::uint64_t addressSpace = 0;
    std::uint64_t physicalMemory = 500 * kMebibyte + 1;
    std::uint64_t pageFile = 900 * kMebibyte - 1;
} facts;

#if defined(_WIN32)

ULONG listAdapters(ULONG, ULONG, void*, IP_ADAPTER_ADDRESSES* records, ULONG* size)
{
    if (facts.adapters.empty()) return ERROR_NO_DATA;
    const auto needed = static_cast<ULONG>(facts.adapters.size() * sizeof *records);
    if (std::exchange(*size, needed) < needed) return ERROR_BUFFER_OVERFLOW;

    for (const Adapter& adapter : facts.adapters) {
        IP_ADAPTER_ADDRESSES& record = *records++ = {};
        record.Next = &adapter == &facts.adapters.back() ? nullptr : records;
        record.IfIndex = adapter.index;
        record.IfType = adapter.isEthernet ? IF_TYPE_ETHERNET_CSMACD : IF_TYPE_TUNNEL;
        record.OperStatus = adapter.isUp ? IfOperStatusUp : IfOperStatusDown;
        record.PhysicalAddressLength = static_cast<ULONG>(adapter.address.size());
        std::ranges::copy(adapter.address, record.PhysicalAddress);
    }
    return NO_ERROR;
}

BOOLEAN nameUser(int, char* name, ULONG*)
{
    std::strcpy(name, facts.userName.c_str());
    return !facts.userName.empty();
}

void describeMemory(MEMORYSTATUS* status)
{
    status->dwTotalVirtual = facts.addressSpace;
    status->dwAvailVirtual = facts.addressSpace - kMebibyte;
    status->dwTotalPhys = facts.physicalMemory;
    status->dwTotalPageFile = facts.pageFile;
}

struct FakeSystem {
    ImportPatch adapters{"GetAdaptersAddresses", listAdapters};
    ImportPatch user{"GetUserNameExA", nameUser};
    ImportPatch memory{"GlobalMemoryStatus", describeMemory};
};

#else

int listAdapters(ifaddrs** first)
{
    static std::deque<std::pair<ifaddrs, sockaddr_ll>> records;
    *first = nullptr;
    for (const Adapter& adapter : facts.adapters) {
        auto& [entry, link] = records.emplace_back();
        *std::exchange(first, &entry.ifa_next) = &entry;
        entry.ifa_flags = adapter.isUp ? IFF_RUNNING : 0;
        entry.ifa_addr = reinterpret_cast<sockaddr*>(&link);
        link.sll_family = AF_PACKET;
        link.sll_ifindex = static_cast<int>(adapter.index);
        link.sll_hatype = adapter.isEthernet ? ARPHRD_ETHER : ARPHRD_TUNNEL;
        link.sll_halen = static_cast<unsigned char>(adapter.address.size());
        std::ranges::copy(adapter.address, link.sll_addr);
    }
    return 0;
}

int nameUser(uid_t, passwd* entry, char*, std::size_t, passwd** found)
{
    entry->pw_name = facts.userName.data();
    *found = entry;
    return 0;
}

int limitMemory(int, rlimit* limit)
{
    limit->rlim_cur = facts.addressSpace;
    return 0;
}

int describeMemory(struct sysinfo* system)
{
    system->mem_unit = 1;
    system->totalram = facts.physicalMemory;
    system->totalswap = facts.pageFile - facts.physicalMemory;
    return 0;
}

struct FakeSystem {
    ImportPatch adapters{"getifaddrs", listAdapters};
    ImportPatch adaptersFreed{"freeifaddrs", +[] {}};
    ImportPatch user{"getpwuid_r", nameUser};
    ImportPatch limit{"getrlimit", limitMemory};
    ImportPatch memory{"sysinfo", describeMemory};
};

#endif

struct HostId {
    double id = -1;
    std::string text;
    std::vector<std::string> addresses;
};

HostId hostId()
{
    HostId host;
    double other = -1;
    char text[32] = "stale";
    char addresses[32][14];
    int count = -1;
    EXPECT_EQ(YkGetHostId(&host.id, &other, text, sizeof text, &count, addresses[0]), 0);
    EXPECT_EQ(other, 0);
    host.text = text;
    host.addresses.assign(addresses, addresses + count);
    return host;
}

HostId hostIdWith(std::vector<Adapter> adapters)
{
    const FakeSystem system;
    facts.adapters = std::move(adapters);
    return hostId();
}

TEST(HostId, IsThatOfTheFirstRealAdapterInTheBestState)
{
    const HostId host = hostIdWith({
        {.address = {1, 1, 1, 1, 1, 1}, .isEthernet = false},
        {.address = {2, 2, 2, 2, 2, 2}, .index = 0},
        {.address = {}},
        {.address = {3, 3, 3, 3, 3, 3}, .isUp = false},
        {.address = {0x00, 0x1A, 0xFB, 0x3C, 0x4D, 0x5E}},
        {.address = {5, 5, 5, 5, 5, 5}},
    });
    EXPECT_EQ(host.id, 0xFB3C4D5E);
    EXPECT_EQ(host.text, "001AFB3C4D5E");
    EXPECT_THAT(host.addresses, ElementsAre("030303030303", "001AFB3C4D5E", "050505050505"));
}

TEST(HostId, OddAddressesHaveTheirFixedNumbers)
{
    EXPECT_EQ(hostIdWith({{{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF}}}).id, 0x0FFFFFFF);
    EXPECT_EQ(hostIdWith({{{0x12, 0x34, 0, 0, 0, 0}}}).id, 0);
    EXPECT_EQ(hostIdWith({{{0x12, 0x34, 0, 0, 0, 1}}}).id, 1);

    const HostId host = hostIdWith({{{1, 2, 3, 4, 5, 6, 7, 8}}, {{9, 9, 9, 9, 9, 9}}});
    EXPECT_EQ(host.id, 0x05060708);
    EXPECT_THAT(host.addresses, ElementsAre("010203040506", "090909090909"));
}

TEST(HostId, ListsAtMost32Adapters)
{
    EXPECT_EQ(hostIdWith(std::vector(60, Adapter{{1, 2, 3, 4, 5, 6}})).addresses.size(), 32);
}

TEST(HostId, IsEmptyWithoutAnAdapterOrWithoutMemory)
{
    startTools();
    HostId host;
    EXPECT_EQ(printedBy([&] { host = hostIdWith({}); }),
              "IPX Protocol does not seem to be installed. Please install it and try again.\n");
    EXPECT_EQ(host.id, 0);
    EXPECT_EQ(host.text, "");

    const AllocationFault first(1);
    EXPECT_THAT(printedBy(hostId), HasSubstr("Memory allocation failed for IP_ADAPTER_ADDRESSES struct.\n"));
}

TEST(UserName, ComesFromTheDomainThenFromTheHost)
{
    const FakeSystem system;
    const auto nameFor = [](const char* canonical) {
        facts.userName = canonical;
        char name[16] = "untouched";
        int ownDomain = -1;
        EXPECT_EQ(YkUserName(name, sizeof name, &ownDomain), 0);
        return name + std::string(" ") + std::to_string(ownDomain);
    };
    EXPECT_EQ(nameFor(""), "untouched 0");
    YgUserName = [] { return "guest"; };
    EXPECT_EQ(nameFor(""), "guest 0");
    EXPECT_EQ(nameFor("local"), "guest 0");
    EXPECT_EQ(nameFor(R"(Brenix.example\Users\ada)"), "ada 1");
    EXPECT_EQ(nameFor(R"(other\bob)"), "bob 0");
}

TEST(MemoryCheck, WarnsOfASmallAddressSpaceOnEveryEleventhLookUp)
{
    startTools();
    EXPECT_EQ(printedBy(YkCheckMemory), "");

    const FakeSystem system;
    facts.addressSpace = 100 * kMebibyte;
    const std::string warnings = printedBy(YkCheckMemory);
    EXPECT_THAT(warnings, testing::AllOf(HasSubstr("900"), HasSubstr("268"), HasSubstr("128")));
    EXPECT_EQ(warnings.find('@'), std::string::npos);

    for (int call = 0; call < 13; ++call) {
        void* function = nullptr;
        EXPECT_EQ(printedBy([&] { YkSymGet("VerNum", &function); }), call % 11 == 0 ? warnings : "") << call;
    }
}

TEST(SystemVersion, IsThatOfTheRunningSystem)
{
    EXPECT_EQ(YkIsWindows(), 1);
    EXPECT_EQ(YkIsWindows64Bit(), 1);
    EXPECT_EQ(YkWinOs() >= 9, kIsWindows);

    char text[256] = "stale";
    YkWinOsInfo(nullptr, 10);
    YkWinOsInfo(text, sizeof text);
    if (kIsWindows)
        EXPECT_THAT(text, testing::MatchesRegex(R"(Microsoft Windows .* \(build \d+\))"));
    else
        EXPECT_STREQ(text, "");
}

TEST(SystemVersion, VistaAndSevenAreToldByTheKernelsFileVersion)
{
#if defined(_WIN32)
    static VS_FIXEDFILEINFO version;
    const ImportPatch file(
        "VerQueryValueA", +[](const void*, const char*, void** value, UINT* size) {
            *value = &version;
            *size = sizeof version;
            return TRUE;
        });
    version.dwFileVersionMS = MAKELONG(1, 6);
    EXPECT_EQ(YkWinOsIsVistaWin7(), 1);
    version.dwFileVersionMS = MAKELONG(6, 10);
#endif
    EXPECT_EQ(YkWinOsIsVistaWin7(), 0);
}

} // namespace
} // namespace tesk::test
