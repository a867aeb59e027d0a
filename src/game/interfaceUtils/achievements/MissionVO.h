#pragma once

#include <string>

#include "game/interfaceUtils/achievements/AchievementVO.h"

namespace varnholt {

// The record of one mission: an AchievementVO with its group, difficulty, reward, second
// number, reset cycle and slot state. Made once per row of the mission table and filed with
// MissionsManager.
class MissionVO : public AchievementVO {
public:
    // Makes the mission and files it with MissionsManager::addAMission.
    static vh::Ref<MissionVO> create(std::string group = "none", int difficulty = 0, std::string key = {},
                                     std::optional<std::string> description = {}, int reward = 0, int total = 0,
                                     int maxToGet = 0, InfosFunction infos = {}, int resetCycle = 0,
                                     std::string iconName = {});

    // Key of the mission's group: missions of rising difficulty share one.
    std::string group = "none";
    int difficulty() const { return difficulty_; }
    // Gold shown as the reward; completing the mission pays nothing.
    int reward = 0;
    // The time limit in seconds of a timed climb; 0 otherwise.
    int maxToGet = 0;
    // 0: progress accumulates over runs; 1: progress is cleared at every run start.
    int resetCycle = 0;
    // Countdown to the next clearing (may go negative for resetCycle 0, and is stored so).
    int currentResetCycle = 0;
    // Has been taken into a slot; stays true after it leaves it.
    bool chosen = false;
    // Stored and read back; nothing sets it.
    bool collected = false;

    // Without `immediate`, counts the cycle down and does nothing more unless it reached 0.
    // Then: with `force` clears `achieved`; clears the progress; restarts the cycle.
    void reset(bool force = false, bool immediate = false);

    // The record's fields, then the mission's.
    vh::StoreValue toStoreValue() const override;

protected:
    MissionVO(std::string group, int difficulty, std::string key, std::optional<std::string> description,
              int reward, int total, int maxToGet, InfosFunction infos, int resetCycle, std::string iconName);
    // The clearing of `achieved` by a forced reset.
    virtual void effectivelyReset();

private:
    int difficulty_ = 0;
};

}  // namespace varnholt
