#pragma once

#include <functional>
#include <vector>

#include "game/interfaceUtils/achievements/MissionClip.h"
#include "game/interfaceUtils/screens/BasicScreen.h"

namespace varnholt {

class DelayedTask;

// The list of the chosen missions: one entry per filled mission slot, held by the screen's
// first child. It hears "populateMissions" and "updateMissions" on the bus.
//
// Rotation (on "updateMissions"): every entry whose mission is achieved or no longer sits in
// its slot is looked at; an achieved one is collected and its mission leaves the slots, any
// other takes the mission now in its slot. The collected entries play their completion one
// after another, each once the previous one has finished; then the slots are chosen again,
// outside the debrief the empty ones get new entries, and the screen is ready to quit (and
// plays from "readyToQuit" when it has that label).
//
// Lifetime: dispose() ends the bus listening and the delayed work and destroys the entries.
class CurrentMissionsScreen : public BasicScreen {
public:
    using ClipMaker = std::function<vh::Ref<MissionClip>()>;

    CurrentMissionsScreen();
    ~CurrentMissionsScreen() override;

    // The screen serves the debrief: entries lose their chosen mark when they leave, the
    // rotation runs 20 frames after show, and hide clears finished entries 30 frames later.
    bool isDebriefing = false;
    // Makes an entry; the default makes an undrawn MissionClip.
    ClipMaker missionClipClass;
    // One per mission slot (index = slot); null for a slot without an entry.
    std::vector<vh::Ref<MissionClip>> myMissions;
    bool readyToQuit = false;

    void populateMissions();
    // The rotation; a direct call outside the debrief does nothing (the bus's always runs).
    void updateMissions(bool fromBus = false);
    void show(bool force = false) override;
    void hide() override;
    virtual void dispose();

    bool rotating() const { return rotating_; }
    std::size_t waitingToFinish() const { return toShow_.size(); }

private:
    void onPopulate(vh::Event& e);
    void onUpdate(vh::Event& e);
    vh::DisplayObjectContainer& holder();
    vh::Ref<MissionClip> makeEntry(int slot, const vh::Ref<MissionVO>& mission);
    void fillEmptySlots();
    void showNextCompleted();
    void onEntryFinished(vh::Event& e);
    void finishRotation();
    void discardFinished();
    void release();

    bool rotating_ = false;
    bool disposed_ = false;
    std::vector<vh::Ref<MissionClip>> toShow_;
    std::vector<vh::Ref<MissionClip>> toDiscard_;
    vh::Ref<MissionClip> finishing_;
    vh::Ref<DelayedTask> dtUpdate_, dtHide_;
};

}  // namespace varnholt
