#pragma once

#include <cstddef>
#include <functional>
#include <span>

namespace tesk::platform {

struct Adapter {
    bool isEthernetOrWireless;
    unsigned interfaceIndex;
    std::span<const unsigned char> hardwareAddress;
    int state; ///< as RFC 2863 numbers them: from 1, up, to 7
};

/// Passes each network adapter to `visit`; none when they cannot be listed.
/// @return 0, or the size that `workspace` must have when it is too small.
std::size_t listAdapters(std::span<std::byte> workspace, const std::function<void(const Adapter&)>& visit);

} // namespace tesk::platform
