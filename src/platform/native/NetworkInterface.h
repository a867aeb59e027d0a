#pragma once

#include <string>
#include <vector>

namespace vh {

// One network interface of the device as the runtime reports it.
struct NetworkInterface {
    std::string name;
    // "AA:BB:CC:DD:EE:FF" (upper-case hex, colon-separated); empty for an interface without a
    // hardware address, the loopback among them.
    std::string hardwareAddress;
    bool active = false;  // up and running

    bool operator==(const NetworkInterface&) const = default;

    // The system's interfaces with a link-layer address, in the system's order. Costs a
    // system call; ask once, not per frame.
    static std::vector<NetworkInterface> listSystem();
    // "AA:BB:..." of raw address bytes; empty when there are none or all are zero.
    static std::string formatHardwareAddress(const unsigned char* bytes, int length);
};

}  // namespace vh
