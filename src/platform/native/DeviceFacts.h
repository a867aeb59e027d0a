#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NetworkInterface.h"

namespace vh {

// What the runtime tells the game about the device. Here it stands in for a phone: the
// defaults describe the desktop the game runs on, and tests and the command line set the
// facts of an Android or iOS device to exercise their paths.
struct DeviceFacts {
    // Names the operating system: "Android Linux", "iOS", "Macintosh", "Windows", "Linux".
    std::string manufacturer = "Linux";
    std::vector<std::string> preferredLanguages = {"zh-CN"};
    int screenDpi = 160;
    std::string locale = "zh_CN";
    std::string countryCode = "CN";
    // The network-information test of being connected.
    bool connected = true;
    // When set, these stand for the device's interfaces; otherwise the system's are listed.
    std::optional<std::vector<NetworkInterface>> interfaces;

    // The facts in force (game thread only).
    static DeviceFacts& current();
    static void set(DeviceFacts facts) { current() = std::move(facts); }

    // A ready-made device: "android", "ios" or "desktop" (manufacturer and density; the
    // interfaces stay the system's). False, with nothing changed, for another name.
    bool applyPreset(std::string_view name);
    // Sets one fact from text, for the command line: "manufacturer", "languages" (comma
    // separated), "dpi", "locale", "country", "connected" (true/false), "interfaces"
    // ("name=AA:BB:..:FF=up" entries separated by ";", "down" for an inactive one).
    // False, with nothing changed, for an unknown name or a malformed value.
    bool setFact(std::string_view name, std::string_view value);

    // The interfaces: the ones set, or else the system's.
    std::vector<NetworkInterface> networkInterfaces() const;
};

}  // namespace vh
