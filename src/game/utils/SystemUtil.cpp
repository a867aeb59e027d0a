/*
 * Answers questions about the device from one stored set of facts, matching the system by
 * case-sensitive substrings of the manufacturer text. Language and connection are examined only on
 * phones; elsewhere, and before any facts are set, both answer true. The install identity is
 * cached here, backed by the saver and tied to the store's generation.
 */
#include "game/utils/SystemUtil.h"

#include <cstdint>
#include <cstdio>

#include "game/connectivity/Saver.h"
#include "game/utils/GUID.h"

namespace varnholt {

namespace {

struct State {
    SystemUtil::DeviceFacts facts;
    std::string deviceId;
    std::uint64_t deviceIdStore = 0;  // the store generation the identity was read from
};

State& state() {
    static State s;
    return s;
}

bool names(const char* system) { return state().facts.manufacturer.find(system) != std::string::npos; }

bool isPhone() { return SystemUtil::IsIOS() || SystemUtil::IsAndroid(); }

}  // namespace

void SystemUtil::setDeviceFacts(DeviceFacts facts) { state().facts = std::move(facts); }

bool SystemUtil::IsIOS() { return names("iOS"); }
bool SystemUtil::IsAndroid() { return names("Android"); }
bool SystemUtil::IsMac() { return names("Macintosh"); }
bool SystemUtil::IsWindows() { return names("Windows"); }

std::string SystemUtil::DeviceType() {
    if (IsIOS()) return "IOS";
    if (IsAndroid()) return "AND";
    if (IsMac()) return "MAC";
    if (IsWindows()) return "WIN";
    return "";
}

int SystemUtil::DPI() { return state().facts.dpi; }

bool SystemUtil::IsChinese() {
    if (!isPhone()) return true;
    const auto& languages = state().facts.languages;
    // Only the first language counts, so "en" followed by "zh" gives false, as does an empty list.
    return !languages.empty() && languages.front().find("zh") != std::string::npos;
}

bool SystemUtil::NetConnected() {
    if (!isPhone()) return true;
    const auto& test = state().facts.netConnected;
    // A phone without a connection test counts as offline.
    return test ? test() : false;
}

const std::string& SystemUtil::DeviceID() {
    std::string& id = state().deviceId;
    // The identity belongs to the data folder: kept while the store stays, read again when
    // another folder or store takes its place.
    if (!id.empty() && state().deviceIdStore == Saver::storeGeneration()) return id;
    // Recorded before the load, so later calls return the cached text even when saving fails,
    // until the generation changes.
    state().deviceIdStore = Saver::storeGeneration();
    id.clear();
    // A missing, non-text or malformed value falls through to a newly made identity.
    if (auto stored = Saver::load(DEVICE_ID_KEY); stored && stored->isText() && GUID::isGuid(stored->asText())) {
        id = stored->asText();
        return id;
    }
    id = GUID::create();
    if (!Saver::save(vh::StoreValue(id), DEVICE_ID_KEY))
        std::fprintf(stderr, "system: the install identity could not be stored; a new one is made next start\n");
    return id;
}

}  // namespace varnholt
