#pragma once

#include <functional>
#include <string>
#include <vector>

namespace varnholt {

// Static facts about the device: its system, language, screen density, network state and
// the install's identity for the game server.
class SystemUtil {
public:
    // What the runtime tells about the device; the shell hands it over at start-up from the
    // platform's native facts. Until then the facts are empty (no known system).
    struct DeviceFacts {
        std::string manufacturer;            // names the system: "Android Linux", "iOS ..."
        std::vector<std::string> languages;  // preferred interface languages, first preferred
        int dpi = 0;
        std::function<bool()> netConnected;  // the network extension's connection test
    };
    static void setDeviceFacts(DeviceFacts facts);

    static bool IsIOS();
    static bool IsAndroid();
    static bool IsMac();
    static bool IsWindows();
    // "IOS", "AND", "MAC" or "WIN" for the first of the tests above that holds; else "".
    static std::string DeviceType();
    static int DPI();
    // On a phone: the first preferred language contains "zh"; elsewhere true.
    static bool IsChinese();
    // On a phone: the connection test; elsewhere true.
    static bool NetConnected();

    // The install's identity: a random identifier made once from the system's secure random
    // source and kept in the local store under DEVICE_ID_KEY, so it stays the same across
    // starts and says nothing about the hardware. Never log or show it.
    static const std::string& DeviceID();

    static constexpr const char* DEVICE_ID_KEY = "deviceId";
};

}  // namespace varnholt
