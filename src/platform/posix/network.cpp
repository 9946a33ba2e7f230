#include "platform/network.h"

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

std::size_t tesk::platform::listAdapters(std::span<std::byte> /*workspace*/,
                                         const std::function<void(const Adapter&)>& visit)
{
    constexpr int kUp = 1;
    constexpr int kDown = 2;

    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return 0;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        visit({link->sll_hatype == ARPHRD_ETHER, // which wireless adapters report too
               static_cast<unsigned>(link->sll_ifindex),
               {link->sll_addr, std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr)},
               entry->ifa_flags & IFF_RUNNING ? kUp : kDown});
    }
    freeifaddrs(first);
    return 0;
}
