#include "platform/network.h"

#include <winsock2.h>

#include <iphlpapi.h>

std::size_t tesk::platform::listAdapters(std::span<std::byte> workspace,
                                         const std::function<void(const Adapter&)>& visit)
{
    auto* first = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(workspace.data());
    auto size = static_cast<ULONG>(workspace.size());
    const ULONG result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr, first, &size);
    if (result != NO_ERROR) return result == ERROR_BUFFER_OVERFLOW ? size : 0;

    for (const IP_ADAPTER_ADDRESSES* adapter = first; adapter; adapter = adapter->Next)
        visit({adapter->IfType == IF_TYPE_ETHERNET_CSMACD || adapter->IfType == IF_TYPE_IEEE80211,
               adapter->IfIndex,
               {adapter->PhysicalAddress, adapter->PhysicalAddressLength},
               adapter->OperStatus});
    return 0;
}
