/*
 * Keeps the achievement records in static state and carries wins to the bus, the pop-up and the
 * local store. The map finds a record by key, while saving walks the list; both share the same
 * records. A reported win loads the store first if that has not succeeded yet, then sets the flag,
 * announces, calls the pop-up and saves all records. Clips are refreshed separately, through
 * showAllAchievements.
 */
#include "game/interfaceUtils/achievements/AchievementsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/EvntMed.h"
#include "game/connectivity/Saver.h"
#include "game/interfaceUtils/achievements/AchievementEvent.h"

namespace varnholt {

using vh::Ref;
using vh::StoreValue;

std::map<std::string, Ref<AchievementVO>, std::less<>> AchievementsManager::achievements;
std::vector<Ref<AchievementVO>> AchievementsManager::achievementsList;
std::string AchievementsManager::storageKey = STORAGE_KEY;
bool AchievementsManager::loaded_ = false;
AchievementsManager::Popup AchievementsManager::popup_;
std::map<std::string, AchievementsManager::Clip, std::less<>> AchievementsManager::clips_;

namespace {

void announce(const Ref<AchievementVO>& record, bool retroactive) {
    AchievementEvent e(record);
    e.retroactiveCheck = retroactive;
    EvntMed::inst().dispatchEvent(e);
}

}  // namespace

void AchievementsManager::addAnAchievement(const Ref<AchievementVO>& record) {
    achievements[record->title] = record;
    achievementsList.push_back(record);
}

bool AchievementsManager::loaded() { return loaded_; }

void AchievementsManager::achievement(std::string_view key) {
    // Loading first lets a win from an earlier start end the call below, so it is not announced as
    // new.
    if (!loaded_) load();
    auto it = achievements.find(key);
    if (it == achievements.end() || it->second->achieved) return;
    const Ref<AchievementVO> record = it->second;
    // Set before the announcement, so a listener reporting the same key again is turned away by
    // the check above.
    record->achieved = true;
    announce(record, false);
    if (popup_) popup_(record);
    save();
    // The store now holds what memory holds: nothing further to read from it.
    loaded_ = true;
}

void AchievementsManager::load() {
    std::optional<StoreValue> stored = Saver::load(storageKey);
    // loaded_ stays false here, so a later caller tries the store again.
    if (!stored) return;
    if (!stored->isMap()) {
        std::fprintf(stderr, "store: \"achievements\" is not an object; left out\n");
        return;
    }
    for (const auto& [key, entry] : stored->asMap()) {
        auto it = achievements.find(key);
        // Entries are matched against records already added, so records have to be added before
        // loading.
        if (it == achievements.end()) continue;
        AchievementVO& record = *it->second;
        if (!entry.isMap()) {
            std::fprintf(stderr, "store: \"achievements\" entry \"%s\" is not an object; left out\n", key.c_str());
            continue;
        }
        // A win held now stays a win whatever the store says.
        if (const StoreValue* v = entry.find("achieved"); v && v->isBoolean()) record.achieved = record.achieved || v->asBoolean();
        // The higher progress wins: 4 in memory and 3 stored stays 4. The clamp comes before the
        // cast because converting a double outside the int range is undefined; a stored -2 counts
        // as 0.
        if (const StoreValue* v = entry.find("advancement"); v && v->isNumber() && std::isfinite(v->asNumber()))
            record.advancement = std::max(record.advancement,
                                          static_cast<int>(std::clamp(v->asNumber(), 0.0,
                                                                      static_cast<double>(std::numeric_limits<int>::max()))));
        if (record.achieved) announce(it->second, true);
    }
    loaded_ = true;
}

void AchievementsManager::save() { Saver::save(toStoreValue(), storageKey); }

StoreValue AchievementsManager::toStoreValue() {
    StoreValue value = StoreValue::map();
    for (const auto& record : achievementsList) value.set(record->title, record->toStoreValue());
    return value;
}

void AchievementsManager::registerAchievementsClip(Clip clip) {
    std::string name = clip.name;
    // A clip registered under a name already in use replaces the earlier one.
    clips_[name] = std::move(clip);
}

void AchievementsManager::showAchievementsClip(const Clip& clip) {
    auto it = achievements.find(clip.infosTag);
    if (it != achievements.end() && clip.update) clip.update(it->second);
}

void AchievementsManager::showAllAchievements() {
    if (!loaded_) load();
    for (const auto& [name, clip] : clips_) showAchievementsClip(clip);
}

void AchievementsManager::registerPopupClip(Popup popup) { popup_ = std::move(popup); }

void AchievementsManager::clear() {
    achievements.clear();
    achievementsList.clear();
    storageKey = STORAGE_KEY;
    loaded_ = false;
    popup_ = nullptr;
    clips_.clear();
}

}  // namespace varnholt
