/*
 * Keeps the mission table, the slots of chosen missions and their progress, and stores them
 * through Saver. Missions are filed first; load() then lays the stored state over them and fills
 * empty slots. Progress enters by incrementMission, which calls mission() once the total is
 * reached; that marks the mission achieved, announces it and saves. An achieved mission keeps its
 * slot until removeMission empties it and chooseMissions fills it again. All state is static, and
 * clear() returns it to the start.
 */
#include "game/interfaceUtils/achievements/MissionsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/connectivity/Saver.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/interfaceUtils/achievements/AchievementEvent.h"
#include "platform/core/Rng.h"
#include "platform/display/DisplayObject.h"

namespace varnholt {

using vh::Ref;
using vh::StoreValue;

std::map<std::string, std::vector<Ref<MissionVO>>, std::less<>> MissionsManager::missions;
// Group keys in the order they were first filed; the map sorts by key and would lose it.
std::vector<std::string> MissionsManager::groupOrder;
std::vector<Ref<MissionVO>> MissionsManager::missionsList;
// The index is the slot, and null marks an empty one.
std::vector<Ref<MissionVO>> MissionsManager::chosenMissions;
int MissionsManager::numberOfMissions = 3;
int MissionsManager::missionLevel = 0;
// Lifted all at once by chooseMissions, whereas the groups in lockedLockedGroups stay locked there
// and need unlockGroup.
std::vector<std::string> MissionsManager::lockedGroups;
std::vector<std::string> MissionsManager::lockedLockedGroups;
bool MissionsManager::progressLocked = false;
std::string MissionsManager::storageKey = STORAGE_KEY;
MissionsManager::Popup MissionsManager::missionPopup;
bool MissionsManager::loaded_ = false;
// Set while a delayed save is waiting, null otherwise.
Ref<DelayedTask> MissionsManager::pendingSave_;
std::map<std::string, Ref<vh::DisplayObject>, std::less<>> MissionsManager::clips_;

namespace {

void complain(const char* what) { std::fprintf(stderr, "store: \"missions\" %s; left out\n", what); }

// A stored whole number in int range, or nothing.
bool wholeNumber(const StoreValue* v, int& out) {
    if (!v || !v->isNumber()) return false;
    const double d = v->asNumber();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

// A stored list whose every item is a text.
bool textList(const StoreValue* v, std::vector<std::string>& out) {
    if (!v || !v->isList()) return false;
    // Gathered aside, so a list with one wrong item leaves `out` as it was.
    std::vector<std::string> names;
    for (const StoreValue& item : v->asList()) {
        if (!item.isText()) return false;
        names.push_back(item.asText());
    }
    out = std::move(names);
    return true;
}

StoreValue textsValue(const std::vector<std::string>& names) {
    StoreValue::List list;
    for (const std::string& n : names) list.emplace_back(n);
    return StoreValue(std::move(list));
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool answers(const MissionVO& m, std::string_view name) { return m.group == name || m.title == name; }

// Searches from the end, so of two missions filed under one key the later is found.
Ref<MissionVO> findByKey(std::string_view key) {
    const auto& list = MissionsManager::missionsList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->title == key) return *it;
    return nullptr;
}

// Copies the fields that load reads back, each only when present and of the right type.
void copyStored(MissionVO& m, const StoreValue& entry) {
    if (const StoreValue* v = entry.find("achieved"); v && v->isBoolean()) m.achieved = v->asBoolean();
    int n = 0;
    if (wholeNumber(entry.find("advancement"), n)) m.advancement = std::max(0, n);
    if (wholeNumber(entry.find("currentResetCycle"), n)) {
        // A cycle of 1 counts 1 to 0 within a run and is stored as 1; a cycle of 0 only
        // counts down from 0.
        m.currentResetCycle = m.resetCycle > 0 ? std::clamp(n, 1, m.resetCycle) : std::min(n, 0);
    }
    if (const StoreValue* v = entry.find("chosen"); v && v->isBoolean()) m.chosen = v->asBoolean();
    if (const StoreValue* v = entry.find("collected"); v && v->isBoolean()) m.collected = v->asBoolean();
}

}  // namespace

void MissionsManager::addAMission(const Ref<MissionVO>& mission) {
    auto it = missions.find(mission->group);
    if (it == missions.end()) {
        it = missions.emplace(mission->group, std::vector<Ref<MissionVO>>{}).first;
        groupOrder.push_back(mission->group);
    }
    it->second.push_back(mission);
    missionsList.push_back(mission);
}

bool MissionsManager::loaded() { return loaded_; }

// Works once, until clear(). The missions must be filed before it, because stored entries are
// matched to filed records by key and those without a record are passed over.
void MissionsManager::load() {
    if (loaded_) return;
    loaded_ = true;
    if (std::optional<StoreValue> stored = Saver::load(storageKey)) {
        if (stored->isMap() && stored->find("missions") && stored->find("missions")->isList())
            applyStored(*stored);
        else
            complain("holds no mission list");
    }
    // With no missions filed this is skipped, and so is the save that ends chooseMissions, which
    // would put an empty list in the store.
    if (!missionsList.empty()) chooseMissions();
}

// Each part is checked by itself: a bad one is reported or passed over and the rest still applies.
// The caller has already made sure that "missions" is a list.
void MissionsManager::applyStored(const StoreValue& stored) {
    int level = 0;
    if (const StoreValue* v = stored.find("missionLevel")) {
        if (wholeNumber(v, level) && level >= 0 && level <= MAX_DIFFICULTY)
            missionLevel = level;
        else
            complain("field \"missionLevel\" is not a whole number from 0 to 6");
    }
    for (const char* name : {"lockedGroups", "lockedLockedGroups"}) {
        const StoreValue* v = stored.find(name);
        if (!v) continue;
        auto& target = std::string_view(name) == "lockedGroups" ? lockedGroups : lockedLockedGroups;
        if (!textList(v, target)) std::fprintf(stderr, "store: \"missions\" field \"%s\" is not a list of texts; left out\n", name);
    }
    const StoreValue::List& entries = stored.find("missions")->asList();
    // Runs backwards, so when a key is stored twice the earlier entry is copied last and its
    // fields win.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const StoreValue* key = it->find("title");
        if (!it->isMap() || !key || !key->isText()) {
            complain("holds a mission entry without a key");
            continue;
        }
        if (Ref<MissionVO> m = findByKey(key->asText())) copyStored(*m, *it);
    }
    if (const StoreValue* slots = stored.find("chosenMissions"); slots && slots->isList()) {
        std::vector<Ref<MissionVO>> loadedSlots;
        for (const StoreValue& entry : slots->asList()) {
            // An entry that names no filed mission becomes an empty slot and is not dropped, so
            // later missions keep their index: "a", "a", "b" loads as a, empty, b.
            Ref<MissionVO> m = entry.isText() ? findByKey(entry.asText()) : nullptr;
            // A mission stands in one slot at most.
            if (m && std::find(loadedSlots.begin(), loadedSlots.end(), m) != loadedSlots.end()) m = nullptr;
            // Set even if the mission's own entry did not say so, or chooseAMission could take it
            // for a second slot.
            if (m) m->chosen = true;
            loadedSlots.push_back(m);
        }
        if (loadedSlots.size() > static_cast<std::size_t>(numberOfMissions)) {
            complain("holds more than three slots; the first three are kept");
            loadedSlots.resize(numberOfMissions);
        }
        chosenMissions = std::move(loadedSlots);
    } else if (slots) {
        complain("field \"chosenMissions\" is not a list");
    }
}

void MissionsManager::save() {
    // This save covers whatever the delayed one would have written.
    cancelPendingSave();
    Saver::save(toStoreValue(), storageKey);
}

StoreValue MissionsManager::toStoreValue() {
    StoreValue::List list;
    for (const auto& m : missionsList) list.push_back(m->toStoreValue());
    StoreValue::List slots;
    // Slots are stored as keys, so that load points them at the filed records again.
    for (const auto& m : chosenMissions) slots.emplace_back(m ? StoreValue(m->title) : StoreValue(""));
    return StoreValue::map({{"version", STORE_VERSION},
                            {"missions", StoreValue(std::move(list))},
                            {"missionLevel", missionLevel},
                            {"lockedGroups", textsValue(lockedGroups)},
                            {"lockedLockedGroups", textsValue(lockedLockedGroups)},
                            {"chosenMissions", StoreValue(std::move(slots))}});
}

bool MissionsManager::locked(std::string_view group) {
    return contains(lockedGroups, group) || contains(lockedLockedGroups, group);
}

// Takes one mission into a slot and returns false if no unlocked group has one left. It needs room
// in the slots, which chooseMissions checks before each call.
bool MissionsManager::chooseAMission() {
    std::vector<const std::string*> candidates;
    for (const std::string& g : groupOrder)
        if (!locked(g)) candidates.push_back(&g);
    Ref<MissionVO> taken;
    Ref<MissionVO> fallback;
    if (!candidates.empty()) {
        const std::size_t n = candidates.size();
        // Starts at a random group and goes round once: with 5 candidates and a draw of 0.5 the
        // start is 2 and the order 2, 3, 4, 0, 1. The min keeps the index in range.
        const std::size_t start = std::min(n - 1, static_cast<std::size_t>(vh::Rng::next() * static_cast<double>(n)));
        for (std::size_t i = 0; i < n && !taken; ++i) {
            const auto& group = missions.find(*candidates[(start + i) % n])->second;
            // `chosen` stays set after a mission leaves its slot, so a group moves on to its next
            // mission and does not offer the same one again.
            auto first = std::find_if(group.begin(), group.end(),
                                      [](const Ref<MissionVO>& m) { return !m->achieved && !m->chosen; });
            if (first == group.end()) continue;
            if ((*first)->difficulty() <= missionLevel)
                taken = *first;
            else if (!fallback || fallback->difficulty() > (*first)->difficulty())
                fallback = *first;
        }
    }
    if (!taken) taken = fallback;
    if (!taken) return false;
    taken->chosen = true;
    missionLevel = std::max(missionLevel, taken->difficulty());
    // This mission starts from the damage already reached, not from 0.
    if (taken->title == "weaponLvMax" && Global::gameStats) taken->advancement = Global::gameStats->damage;
    // The list grows to its full size first; after that the last empty slot is filled.
    if (chosenMissions.size() < static_cast<std::size_t>(numberOfMissions)) {
        chosenMissions.push_back(taken);
    } else {
        for (auto it = chosenMissions.rbegin(); it != chosenMissions.rend(); ++it)
            if (!*it) {
                *it = taken;
                break;
            }
    }
    return true;
}

// Fills slots until there is no room or no mission to take, then saves.
void MissionsManager::chooseMissions() {
    auto hasRoom = [] {
        return chosenMissions.size() < static_cast<std::size_t>(numberOfMissions) ||
               std::find(chosenMissions.begin(), chosenMissions.end(), nullptr) != chosenMissions.end();
    };
    while (hasRoom() && chooseAMission()) {
    }
    // A slot still empty here means the unlocked groups have run out. If exactly OPEN_MISSIONS are
    // achieved, the locked groups open and the choice runs again. The list is empty by then, so
    // this happens once at most, and the inner call does the saving.
    if (std::find(chosenMissions.begin(), chosenMissions.end(), nullptr) != chosenMissions.end() &&
        !lockedGroups.empty() && numberOfAccomplishedMissions() == OPEN_MISSIONS) {
        lockedGroups.clear();
        chooseMissions();
        return;
    }
    save();
}

// Matches a group or a key. Slots are searched from the last, so if two hold missions of one group
// the later slot answers.
Ref<MissionVO> MissionsManager::getMissionInChosen(std::string_view name) {
    for (auto it = chosenMissions.rbegin(); it != chosenMissions.rend(); ++it)
        if (*it && answers(**it, name)) return *it;
    return nullptr;
}

// Returns whether a chosen mission answers to the name, also when it is already achieved and
// nothing is added. While progress is locked it returns false at once.
bool MissionsManager::incrementMission(std::string_view name, double amount) {
    if (progressLocked) return false;
    load();
    Ref<MissionVO> m = getMissionInChosen(name);
    if (!m) return false;
    if (m->achieved) return true;
    // The fraction is dropped toward zero, so 2.9 adds 2 and -0.5 adds nothing. The sum is clamped
    // as a double, before the cast, so it neither overflows nor falls below 0; an infinite or NaN
    // amount leaves the progress as it is.
    const double step = std::trunc(amount);
    if (std::isfinite(step))
        m->advancement = static_cast<int>(std::clamp(m->advancement + step, 0.0,
                                                     static_cast<double>(std::numeric_limits<int>::max())));
    // Each step restarts the delay, so a burst of steps ends in a single save after the last one.
    cancelPendingSave();
    if (m->advancement >= m->total) {
        mission(m->title);
    } else {
        pendingSave_ = DelayedTask::create([] {
            // Let go first, so that save() finds no waiting task and does not disable the one now
            // running.
            pendingSave_.reset();
            save();
        }, SAVE_DELAY, FrameMaster::GENERIC);
    }
    return true;
}

bool MissionsManager::mission(std::string_view name) {
    if (progressLocked) return false;
    load();
    Ref<MissionVO> m = getMissionInChosen(name);
    if (!m) return false;
    if (!m->achieved) {
        // Set before the event, so listeners see the mission as achieved and a repeated call
        // announces nothing. The save comes last and includes what listeners changed in the stored
        // state.
        m->achieved = true;
        AchievementEvent e(m);
        EvntMed::inst().dispatchEvent(e);
        if (missionPopup) missionPopup(m);
        save();
    }
    return true;
}

// Clears the progress at once and restarts the cycle, without counting down; `achieved` stays.
void MissionsManager::resetMission(std::string_view name) {
    if (Ref<MissionVO> m = getMissionInChosen(name)) m->reset(false, true);
}

// Counts each chosen mission's cycle down by one, which clears the progress only of those that
// reach 0.
void MissionsManager::resetChosenMissions() {
    for (auto it = chosenMissions.rbegin(); it != chosenMissions.rend(); ++it)
        if (*it) (*it)->reset(false, false);
}

void MissionsManager::removeMission(std::string_view key) {
    for (auto it = chosenMissions.rbegin(); it != chosenMissions.rend(); ++it)
        if (*it && answers(**it, key)) {
            // Empties the slot without erasing it, so the other missions keep their index. Neither
            // refills nor saves; chooseMissions does both.
            it->reset();
            return;
        }
}

void MissionsManager::unlockGroup(std::string_view name) {
    std::erase(lockedGroups, std::string(name));
    std::erase(lockedLockedGroups, std::string(name));
}

int MissionsManager::numberOfAccomplishedMissions() {
    return static_cast<int>(std::count_if(missionsList.begin(), missionsList.end(),
                                          [](const Ref<MissionVO>& m) { return m->achieved; }));
}

// True while an achieved mission still sits in a slot.
bool MissionsManager::showMissions() {
    return std::any_of(chosenMissions.begin(), chosenMissions.end(),
                       [](const Ref<MissionVO>& m) { return m && m->achieved; });
}

// A clip with a name already registered replaces the earlier one; the reference is held until
// clear().
void MissionsManager::registerClip(const Ref<vh::DisplayObject>& clip) {
    if (clip) clips_[clip->name()] = clip;
}

void MissionsManager::registerPopupClip(Popup popup) { missionPopup = std::move(popup); }

void MissionsManager::cancelPendingSave() {
    // Disabled before the reference is dropped, so the task does not save later.
    if (pendingSave_) pendingSave_->setEnabled(false);
    pendingSave_.reset();
}

bool MissionsManager::savePending() { return pendingSave_ != nullptr; }

// Writes at once what a delayed save was still holding back; does nothing if none is waiting.
void MissionsManager::flushPendingSave() {
    if (pendingSave_) save();
}

void MissionsManager::clear() {
    // Comes first, or a delayed save could later write the emptied lists over the stored ones.
    cancelPendingSave();
    missions.clear();
    groupOrder.clear();
    missionsList.clear();
    chosenMissions.clear();
    numberOfMissions = 3;
    missionLevel = 0;
    lockedGroups.clear();
    lockedLockedGroups.clear();
    progressLocked = false;
    storageKey = STORAGE_KEY;
    missionPopup = nullptr;
    // Lets the next load() read the store again, once missions have been filed anew.
    loaded_ = false;
    clips_.clear();
}

}  // namespace varnholt
