/*
 * Holds the device facts in force and changes them from preset names or text values. applyPreset()
 * replaces the whole set, while setFact() replaces one field. Both finish their checks before
 * assigning, so a refused call leaves the facts as they were.
 */
#include "platform/native/DeviceFacts.h"

#include <charconv>

namespace vh {

namespace {

// Keeps empty parts: "a,,b" gives three and an empty text gives one, so callers skip blanks
// themselves. The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(by, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

DeviceFacts& DeviceFacts::current() {
    static DeviceFacts facts;
    return facts;
}

bool DeviceFacts::applyPreset(std::string_view name) {
    // Starts from the defaults, so a preset also discards any languages, locale, connection state
    // or interfaces set earlier. "desktop" is the defaults unchanged.
    DeviceFacts preset;
    if (name == "android") {
        preset.manufacturer = "Android Linux";
        preset.screenDpi = 320;
    } else if (name == "ios") {
        preset.manufacturer = "iOS";
        preset.screenDpi = 326;
    } else if (name != "desktop") {
        return false;
    }
    *this = std::move(preset);
    return true;
}

bool DeviceFacts::setFact(std::string_view name, std::string_view value) {
    if (name == "manufacturer") {
        manufacturer = std::string(value);
    } else if (name == "languages") {
        std::vector<std::string> languages;
        for (auto part : split(value, ','))
            if (!part.empty()) languages.emplace_back(part);
        preferredLanguages = std::move(languages);
    } else if (name == "dpi") {
        int dpi = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // from_chars stops at the first character that does not fit, so the end check is what
        // refuses "160x".
        if (ec != std::errc() || end != value.data() + value.size() || dpi <= 0) return false;
        screenDpi = dpi;
    } else if (name == "locale") {
        locale = std::string(value);
    } else if (name == "country") {
        countryCode = std::string(value);
    } else if (name == "connected") {
        if (value != "true" && value != "false") return false;
        connected = value == "true";
    } else if (name == "interfaces") {
        // Collected aside so that a bad later entry discards the earlier ones too. An empty value
        // gives a list that is set but empty, meaning no interfaces rather than the system's.
        std::vector<NetworkInterface> list;
        for (auto entry : split(value, ';')) {
            if (entry.empty()) continue;
            auto fields = split(entry, '=');
            if (fields.size() != 3 || (fields[2] != "up" && fields[2] != "down")) return false;
            list.push_back({std::string(fields[0]), std::string(fields[1]), fields[2] == "up"});
        }
        interfaces = std::move(list);
    } else {
        return false;
    }
    return true;
}

std::vector<NetworkInterface> DeviceFacts::networkInterfaces() const {
    return interfaces ? *interfaces : NetworkInterface::listSystem();
}

}  // namespace vh
