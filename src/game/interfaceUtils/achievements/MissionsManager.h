#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/interfaceUtils/achievements/MissionVO.h"
#include "platform/core/Ref.h"
#include "platform/store/StoreValue.h"

namespace vh {
class DisplayObject;
}

namespace varnholt {

class DelayedTask;

// The one store of the missions (static only): the table by group, the three mission slots,
// the two lock lists and the highest difficulty taken so far; it chooses the missions of
// the slots, takes the progress reports of the run, and keeps the mission state in the local
// store under "missions".
//
// Progress is reported by name: the group key or the mission key of a mission in a slot (the
// last slot first). A progress step saves 150 frames of "generic" after the last step of a
// series, so that the save runs whatever the game's mode; a completion saves at once; a
// pending save is written at once by flushPendingSave (a run cleared, the application sent
// to the background or closed).
//
// The stored state is checked on load: a value of the wrong type or out of range is left
// out with a line on stderr, and the rest still loads.
class MissionsManager {
public:
    MissionsManager() = delete;

    static constexpr const char* STORAGE_KEY = "missions";
    // Version of the stored form written by save.
    static constexpr int STORE_VERSION = 1;
    // Frames of "generic" between the last progress step and its save.
    static constexpr int SAVE_DELAY = 150;
    static constexpr int MAX_DIFFICULTY = 6;
    // Missions open from the start; once all are achieved, lockedGroups opens.
    static constexpr int OPEN_MISSIONS = 40;

    using Popup = std::function<void(const vh::Ref<MissionVO>&)>;

    // The missions of each group in table order, and the groups in the order of their first
    // mission.
    static std::map<std::string, std::vector<vh::Ref<MissionVO>>, std::less<>> missions;
    static std::vector<std::string> groupOrder;
    static std::vector<vh::Ref<MissionVO>> missionsList;
    // The slots: at most numberOfMissions entries; null is an empty slot.
    static std::vector<vh::Ref<MissionVO>> chosenMissions;
    static int numberOfMissions;
    static int missionLevel;
    static std::vector<std::string> lockedGroups;
    static std::vector<std::string> lockedLockedGroups;
    static bool progressLocked;
    static std::string storageKey;
    static Popup missionPopup;

    static void addAMission(const vh::Ref<MissionVO>& mission);
    // Reads the stored state once per application life, then fills the slots.
    static void load();
    static bool loaded();
    // Writes the whole state under "missions" and flushes; cancels a pending save.
    static void save();
    static void chooseMissions();
    static bool chooseAMission();
    static vh::Ref<MissionVO> getMissionInChosen(std::string_view name);
    static bool incrementMission(std::string_view name, double amount = 1);
    static bool mission(std::string_view name);
    static void resetMission(std::string_view name);
    static void resetChosenMissions();
    static void removeMission(std::string_view key);
    static void unlockGroup(std::string_view name);
    static int numberOfAccomplishedMissions();
    static bool showMissions();
    static void registerClip(const vh::Ref<vh::DisplayObject>& clip);
    static void registerPopupClip(Popup popup);

    // Writes a pending progress save now; nothing when none is pending.
    static void flushPendingSave();
    static bool savePending();

    // The stored form of the whole state.
    static vh::StoreValue toStoreValue();
    // Forgets the table, the slots, the lists and the loaded flag (tests, a new table).
    static void clear();

private:
    static void applyStored(const vh::StoreValue& stored);
    static void cancelPendingSave();
    static bool locked(std::string_view group);

    static bool loaded_;
    static vh::Ref<DelayedTask> pendingSave_;
    static std::map<std::string, vh::Ref<vh::DisplayObject>, std::less<>> clips_;
};

}  // namespace varnholt
