/*
 * Builds mission records, files them with MissionsManager, and handles their progress cycle and
 * stored form.
 */
#include "game/interfaceUtils/achievements/MissionVO.h"

#include "game/interfaceUtils/achievements/MissionsManager.h"

namespace varnholt {

MissionVO::MissionVO(std::string group_, int difficulty, std::string key, std::optional<std::string> description,
                     int reward_, int total_, int maxToGet_, InfosFunction infos, int resetCycle_,
                     std::string iconName_)
    : AchievementVO(std::move(key), std::move(description), total_, std::move(infos)),
      group(std::move(group_)), reward(reward_), maxToGet(maxToGet_), resetCycle(resetCycle_),
      currentResetCycle(resetCycle_), difficulty_(difficulty) {
    iconName = std::move(iconName_);
}

vh::Ref<MissionVO> MissionVO::create(std::string group, int difficulty, std::string key,
                                     std::optional<std::string> description, int reward, int total, int maxToGet,
                                     InfosFunction infos, int resetCycle, std::string iconName) {
    vh::Ref<MissionVO> mission(new MissionVO(std::move(group), difficulty, std::move(key), std::move(description),
                                             reward, total, maxToGet, std::move(infos), resetCycle,
                                             std::move(iconName)));
    // Filing order counts: within a group, chooseAMission takes the first mission that is neither
    // achieved nor chosen.
    MissionsManager::addAMission(mission);
    return mission;
}

// With resetCycle 1 the countdown goes 1 to 0, so each call clears the progress and sets it back
// to 1. With resetCycle 0 it goes 0, -1, -2 and never meets 0 again, so the progress stays.
void MissionVO::reset(bool force, bool immediate) {
    if (!immediate) {
        --currentResetCycle;
        if (currentResetCycle != 0) return;
    }
    if (force) effectivelyReset();
    advancement = 0;
    currentResetCycle = resetCycle;
}

void MissionVO::effectivelyReset() { achieved = false; }

// MissionsManager reads back only the changing fields; group, difficulty, reward, maxToGet and
// resetCycle are written too, but on load the values given to create() stand.
vh::StoreValue MissionVO::toStoreValue() const {
    vh::StoreValue value = AchievementVO::toStoreValue();
    value.set("group", group);
    value.set("difficulty", difficulty_);
    value.set("reward", reward);
    value.set("maxToGet", maxToGet);
    value.set("resetCycle", resetCycle);
    value.set("currentResetCycle", currentResetCycle);
    value.set("chosen", chosen);
    value.set("collected", collected);
    return value;
}

}  // namespace varnholt
