/*
 * Lists the link-layer addresses the C library reports as one entry each, with
 * formatHardwareAddress turning the raw bytes into text.
 */
#include "platform/native/NetworkInterface.h"

#include <cstdio>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace vh {

std::string NetworkInterface::formatHardwareAddress(const unsigned char* bytes, int length) {
    bool allZero = true;
    for (int i = 0; i < length; ++i) allZero = allZero && bytes[i] == 0;
    if (length <= 0 || allZero) return "";
    std::string out;
    // Room for a colon, two hex digits and the terminator, as in ":0A".
    char part[4];
    for (int i = 0; i < length; ++i) {
        std::snprintf(part, sizeof part, i ? ":%02X" : "%02X", bytes[i]);
        out += part;
    }
    return out;
}

std::vector<NetworkInterface> NetworkInterface::listSystem() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs gives an interface one node per address and may leave ifa_addr null; the
        // AF_PACKET node carries the hardware address.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        NetworkInterface entry;
        entry.name = a->ifa_name ? a->ifa_name : "";
        // The length is capped at the size of the sll_addr array, so the formatter stays inside
        // it.
        entry.hardwareAddress = formatHardwareAddress(ll->sll_addr, std::min<int>(ll->sll_halen, sizeof ll->sll_addr));
        entry.active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        out.push_back(std::move(entry));
    }
    freeifaddrs(list);
    return out;
}

}  // namespace vh
