#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

class DelayedTask;

// The boss-killed card, shown by the end-of-run chain once per boss killed for the first
// time, on one object that the chain refills: frames 2 to 10 bring in the boss, frames 11
// to 20 the content its death unlocked, and only at frame 20 does the continue button take
// a click, which rests the card and sends "goOnPrincesses".
class UnLockContentPanelParent : public vh::TimelineClip {
public:
    static constexpr int BOSSES = 10;
    static constexpr int BOSS_SHOWN_FRAME = 10;
    static constexpr int CONTENT_SHOWN_FRAME = 20;
    // Frames between the boss and the content it unlocked.
    static constexpr int CONTENT_DELAY = 20;

    ~UnLockContentPanelParent() override;
    void onSymbolBuilt() override;

    // Shows the card of boss `level` (kept within 1 to 10 for the drawings) and plays it on.
    void updateContent(int level);
    int level = 1;
    // Whether the continue button takes a click (from frame 20 until it is pressed).
    bool continueArmed() const;

private:
    void onBossShown();
    void onContentShown();
    void onContinue(vh::Event&);
    void disarm();

    vh::Ref<vh::TimelineClip> killedBossMC_;
    vh::Ref<vh::DisplayObject> unlockContentMC_;
    vh::Ref<vh::DisplayObject> continueGameBtn_;
    vh::Ref<DelayedTask> dtPlayOn_;
    bool armed_ = false;
    bool cardRequested_ = false;
};

}  // namespace varnholt
