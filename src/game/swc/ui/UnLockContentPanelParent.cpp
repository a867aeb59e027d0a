/*
 * Plays a card in two legs along its own timeline. updateContent picks the boss drawing and starts
 * the first leg; the script on the boss frame halts it, sets the content drawing to the same
 * `level` and leaves a delayed task to start the second. The script on the content frame halts
 * again and arms the button, whose click rests the card and reports onward.
 */
#include "game/swc/ui/UnLockContentPanelParent.h"

#include <algorithm>

#include "game/EvntMed.h"
#include "game/Varnholt.h"
#include "game/display/framer/DelayedTask.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "UnLockContentPanel";
}

UnLockContentPanelParent::~UnLockContentPanelParent() {
    // The delayed task calls back into this object, so a pending one is switched off before the
    // card goes.
    if (dtPlayOn_) dtPlayOn_->setEnabled(false);
    disarm();
}

void UnLockContentPanelParent::onSymbolBuilt() {
    killedBossMC_ = ScreenParts::find<vh::TimelineClip>(*this, NAME, "killedBossMC");
    unlockContentMC_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "unlockContentMC");
    continueGameBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "continueGameBtn");
    // The resting frame stops the card, unless a card was asked for since: a card made and
    // filled in one frame still plays although its first frame's script runs after the fill.
    setFrameScript(1, [this] {
        if (!cardRequested_) stop();
        cardRequested_ = false;
    });
    setFrameScript(BOSS_SHOWN_FRAME, [this] { onBossShown(); });
    setFrameScript(CONTENT_SHOWN_FRAME, [this] { onContentShown(); });
}

void UnLockContentPanelParent::updateContent(int k) {
    // A count beyond the drawn bosses shows the last drawing rather than a missing frame.
    level = std::clamp(k, 1, BOSSES);
    if (killedBossMC_) killedBossMC_->stopAt(level);
    // The flag is raised only from frame 1, where the script may still be due to run. A card asked
    // for on a later frame leaves it false, so the next arrival at frame 1 stops as usual.
    cardRequested_ = currentFrame() == 1;
    play();
}

void UnLockContentPanelParent::onBossShown() {
    stop();
    auto* holder = dynamic_cast<vh::DisplayObjectContainer*>(unlockContentMC_.get());
    // The content drawings are the holder's second child, so a holder with fewer than two children
    // is left as it is.
    if (holder && holder->numChildren() > 1)
        if (auto content = std::dynamic_pointer_cast<vh::TimelineClip>(holder->getChildAt(1))) content->stopAt(level);
    // A delay left from an earlier card is switched off first; otherwise it could play this card
    // on too early.
    if (dtPlayOn_) dtPlayOn_->setEnabled(false);
    std::weak_ptr<vh::DisplayObject> me = self();
    dtPlayOn_ = DelayedTask::create([me, this] {
        if (!me.expired()) play();
    }, CONTENT_DELAY);
}

void UnLockContentPanelParent::onContentShown() {
    stop();
    // `armed_` keeps a repeated arrival at this frame from adding the click listener again.
    if (armed_ || !continueGameBtn_) return;
    armed_ = true;
    continueGameBtn_->addEventListener(vh::PointerEvent::CLICK, this, &UnLockContentPanelParent::onContinue);
}

bool UnLockContentPanelParent::continueArmed() const { return armed_; }

void UnLockContentPanelParent::disarm() {
    if (continueGameBtn_) continueGameBtn_->removeEventListener(vh::PointerEvent::CLICK, this, &UnLockContentPanelParent::onContinue);
    armed_ = false;
}

void UnLockContentPanelParent::onContinue(vh::Event&) {
    // Holds the card through the dispatch, in case a listener drops the last other reference to
    // it.
    auto keep = self();
    // Rest and disarm come before the event: a listener may call updateContent on this same card
    // at once, and resting it afterwards would undo the new card.
    stopAt(1);
    disarm();
    EvntMed::inst().dispatchEvent(*Varnholt::getEvent("goOnPrincesses"));
}

}  // namespace varnholt
