/*
 * Keeps one MissionClip for each filled slot of MissionsManager::chosenMissions and rotates them
 * as missions are completed. updateMissions moves entries of achieved missions from myMissions to
 * toShow_; showNextCompleted plays their completions one at a time, and each FINISH_SHOWING starts
 * the next until finishRotation chooses new missions. In a debrief, show starts the rotation after
 * a delay and hide refills the emptied slots after another; outside one, the rotation starts from
 * the bus and refills at its end. rotating_ blocks a second rotation meanwhile.
 */
#include "game/interfaceUtils/achievements/CurrentMissionsScreen.h"

#include <iostream>

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"

namespace varnholt {

namespace {
constexpr const char* COMPLETED = "completed";
constexpr const char* READY_TO_QUIT = "readyToQuit";
// Frames from show to the debrief's rotation, and from hide to the debrief's clearing.
constexpr int DEBRIEF_UPDATE_DELAY = 20;
constexpr int DEBRIEF_CLEAR_DELAY = 30;

vh::Ref<MissionVO> missionInSlot(std::size_t slot) {
    const auto& chosen = MissionsManager::chosenMissions;
    return slot < chosen.size() ? chosen[slot] : nullptr;
}
}  // namespace

CurrentMissionsScreen::CurrentMissionsScreen() {
    EvntMed::inst().addEventListener(BusEvents::POPULATE_MISSIONS, this, &CurrentMissionsScreen::onPopulate);
    EvntMed::inst().addEventListener(BusEvents::UPDATE_MISSIONS, this, &CurrentMissionsScreen::onUpdate);
}

CurrentMissionsScreen::~CurrentMissionsScreen() {
    release();
    // Entries may be held elsewhere and outlive the screen, so their pointers back to it are
    // cleared.
    for (auto& entry : myMissions)
        if (entry) entry->myMaster = nullptr;
}

void CurrentMissionsScreen::onPopulate(vh::Event&) { populateMissions(); }
void CurrentMissionsScreen::onUpdate(vh::Event&) { updateMissions(true); }

vh::DisplayObjectContainer& CurrentMissionsScreen::holder() {
    if (numChildren() > 0)
        if (auto first = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(getChildAt(0))) return *first;
    return *this;
}

// Needs a mission that is not null. The entry listens for FINISH_SHOWING from the start, so a
// later rotation can follow its completion. A null result means the maker produced nothing, and
// the slot is left as it was.
vh::Ref<MissionClip> CurrentMissionsScreen::makeEntry(int slot, const vh::Ref<MissionVO>& mission) {
    vh::Ref<MissionClip> entry = missionClipClass ? missionClipClass() : vh::make<MissionClip>();
    if (!entry) {
        std::cerr << "ui: CurrentMissionsScreen: the entry maker made nothing; mission \"" << mission->title
                  << "\" has no entry\n";
        return nullptr;
    }
    entry->myMaster = this;
    entry->update(mission);
    holder().addChild(entry);
    entry->addEventListener(MissionClip::FINISH_SHOWING, this, &CurrentMissionsScreen::onEntryFinished);
    if (myMissions.size() <= static_cast<std::size_t>(slot)) myMissions.resize(slot + 1);
    myMissions[slot] = entry;
    return entry;
}

void CurrentMissionsScreen::populateMissions() {
    if (disposed_) return;
    bool any = false;
    for (const auto& entry : myMissions) any = any || entry;
    if (any) {
        fillEmptySlots();
        return;
    }
    const auto& chosen = MissionsManager::chosenMissions;
    myMissions.resize(std::max(myMissions.size(), chosen.size()));
    // Runs from the last slot to the first, so of three missions slot 0 is added to the holder
    // last.
    for (int slot = static_cast<int>(chosen.size()) - 1; slot >= 0; --slot) {
        if (!chosen[slot]) continue;
        if (auto entry = makeEntry(slot, chosen[slot])) {
            entry->show2();
            entry->init();
        }
    }
}

void CurrentMissionsScreen::fillEmptySlots() {
    if (disposed_) return;
    myMissions.resize(std::max(myMissions.size(), MissionsManager::chosenMissions.size()));
    for (std::size_t slot = 0; slot < myMissions.size(); ++slot) {
        if (myMissions[slot]) continue;
        vh::Ref<MissionVO> mission = missionInSlot(slot);
        if (!mission) {
            // Choosing may fill this slot, so the mission is looked up again; if there is still
            // none, the slot stays empty.
            MissionsManager::chooseMissions();
            mission = missionInSlot(slot);
        }
        if (!mission) continue;
        auto entry = makeEntry(static_cast<int>(slot), mission);
        if (!entry) continue;
        if (shown) entry->show();
        else entry->show2();
        entry->init();
    }
}

// Suppose slot 0 holds an achieved mission, slot 1 a running one that is still chosen and slot 2
// one that was exchanged for another: entry 0 moves to toShow_ and leaves its slot, entry 1 is
// untouched and entry 2 is given the new mission. Outside a debrief, a call that does not come
// from the bus is ignored.
void CurrentMissionsScreen::updateMissions(bool fromBus) {
    if (disposed_ || rotating_ || (!isDebriefing && !fromBus)) return;
    auto keep = self();
    rotating_ = true;
    readyToQuit = false;
    for (std::size_t slot = 0; slot < myMissions.size(); ++slot) {
        vh::Ref<MissionClip> entry = myMissions[slot];
        if (!entry) continue;
        vh::Ref<MissionVO> mission = entry->mission();
        vh::Ref<MissionVO> current = missionInSlot(slot);
        if (mission && !mission->achieved && mission == current) continue;
        // A mission still running in its slot was skipped above, so this unmarks those won or
        // exchanged.
        if (isDebriefing && mission) mission->chosen = false;
        if (mission && mission->achieved) {
            toShow_.push_back(entry);
            MissionsManager::removeMission(mission->title);
            myMissions[slot] = nullptr;
        } else if (current) {
            entry->update(current);
        } else {
            // The slot is empty: its entry has nothing left to show.
            entry->destroy();
            myMissions[slot] = nullptr;
        }
    }
    showNextCompleted();
}

void CurrentMissionsScreen::showNextCompleted() {
    while (!toShow_.empty()) {
        vh::Ref<MissionClip> entry = toShow_.front();
        toShow_.erase(toShow_.begin());
        if (entry->frameOfLabel(COMPLETED) > 0) {
            toDiscard_.push_back(entry);
            // Set before showCompleted, because onEntryFinished ignores events from an entry other
            // than finishing_, and one could be sent during that call.
            finishing_ = entry;
            entry->showCompleted();
            return;
        }
        // An entry drawn without a completion finishes at once.
        entry->destroy();
    }
    finishRotation();
}

void CurrentMissionsScreen::onEntryFinished(vh::Event& e) {
    if (disposed_ || !finishing_ || e.target() != finishing_.get()) return;
    std::erase(toDiscard_, finishing_);
    finishing_ = nullptr;
    showNextCompleted();
}

void CurrentMissionsScreen::finishRotation() {
    MissionsManager::chooseMissions();
    if (!isDebriefing) fillEmptySlots();
    // Cleared after choosing and refilling, so an update request raised by either is refused
    // instead of starting a rotation inside this one.
    rotating_ = false;
    readyToQuit = true;
    if (frameOfLabel(READY_TO_QUIT) > 0) playFrom(READY_TO_QUIT);
}

void CurrentMissionsScreen::show(bool force) {
    if (disposed_) return;
    BasicScreen::show(force);
    bool any = false;
    for (const auto& entry : myMissions) any = any || entry;
    if (!any) populateMissions();
    for (std::size_t slot = 0; slot < myMissions.size(); ++slot) {
        vh::Ref<MissionClip> entry = myMissions[slot];
        if (!entry) continue;
        if (vh::Ref<MissionVO> current = missionInSlot(slot)) {
            entry->update(current);
        } else {
            entry->destroy();
            myMissions[slot] = nullptr;
        }
    }
    if (!isDebriefing) return;
    // Showing twice within the delay thus runs one rotation, the later one.
    if (dtUpdate_) dtUpdate_->setEnabled(false);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    dtUpdate_ = DelayedTask::create(
        [weak] {
            if (auto alive = std::static_pointer_cast<CurrentMissionsScreen>(weak.lock())) alive->updateMissions();
        },
        DEBRIEF_UPDATE_DELAY);
}

void CurrentMissionsScreen::hide() {
    if (disposed_) return;
    BasicScreen::hide();
    if (dtHide_) dtHide_->setEnabled(false);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    dtHide_ = DelayedTask::create(
        [weak] {
            auto alive = std::static_pointer_cast<CurrentMissionsScreen>(weak.lock());
            // Tested when the delay is over, so the mode at that moment counts, not the one when
            // hide was called.
            if (!alive || !alive->isDebriefing) return;
            alive->discardFinished();
            alive->fillEmptySlots();
        },
        DEBRIEF_CLEAR_DELAY, FrameMaster::GENERIC);
}

// Spares the entry whose completion is still playing, since its FINISH_SHOWING is what carries the
// rotation on.
void CurrentMissionsScreen::discardFinished() {
    for (auto& entry : toDiscard_)
        if (entry != finishing_) entry->destroy();
    std::erase_if(toDiscard_, [this](const vh::Ref<MissionClip>& e) { return e != finishing_; });
}

// Shared by dispose and the destructor, so it can run twice; the task references are reset after
// disabling, and a second pass finds none.
void CurrentMissionsScreen::release() {
    EvntMed::inst().removeEventListener(BusEvents::POPULATE_MISSIONS, this, &CurrentMissionsScreen::onPopulate);
    EvntMed::inst().removeEventListener(BusEvents::UPDATE_MISSIONS, this, &CurrentMissionsScreen::onUpdate);
    for (auto* task : {&dtUpdate_, &dtHide_}) {
        if (*task) (*task)->setEnabled(false);
        task->reset();
    }
}

void CurrentMissionsScreen::dispose() {
    if (disposed_) return;
    // Set first, so that handlers reached while the entries are destroyed return at once.
    disposed_ = true;
    release();
    auto end = [this](const vh::Ref<MissionClip>& entry) {
        if (!entry) return;
        entry->removeEventListener(MissionClip::FINISH_SHOWING, this, &CurrentMissionsScreen::onEntryFinished);
        entry->destroy();
    };
    for (auto* list : {&myMissions, &toShow_, &toDiscard_}) {
        for (auto& entry : *list) end(entry);
        list->clear();
    }
    end(finishing_);
    finishing_ = nullptr;
    rotating_ = false;
    stop();
}

}  // namespace varnholt
