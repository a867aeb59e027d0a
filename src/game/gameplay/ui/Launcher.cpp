/*
 * Swings a reading between 0 and 1 and turns its value at the player's press into the launch
 * percent. A run goes through show, which leaves a paused tween and a bus listener, then
 * onBeginLaunching, which takes the press handler and starts the swing, then launch, which fixes
 * the reading, stores it in Global and sends the launch event. The tween, the gauge and launch all
 * share percentThrow.
 */
#include "game/gameplay/ui/Launcher.h"

#include <algorithm>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/gameplay/RunLinks.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "platform/core/Rng.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

namespace {

vh::Ref<vh::TimelineClip> namedClip(const vh::Ref<vh::DisplayObject>& parent, const char* name) {
    auto* c = dynamic_cast<vh::DisplayObjectContainer*>(parent.get());
    return c ? c->getChild<vh::TimelineClip>(name) : nullptr;
}
}  // namespace

vh::Ref<Launcher> Launcher::instance;

const vh::Ref<Launcher>& Launcher::getInstance() {
    if (!instance) instance = vh::make<Launcher>();
    return instance;
}

Launcher::Launcher() {
    bar = SwcDefine::makeDrawnClass("launchMeter");
    if (bar) {
        addChild(bar);
        if (auto button = namedClip(bar, "button")) button->stopAt(1);
    }
    meme = std::dynamic_pointer_cast<vh::TimelineClip>(SwcDefine::makeDrawnClass("launchMeme"));
    if (meme) {
        if (auto* pictures = memePictures()) pictures->stopAt(1);
        vh::TimelineClip* clip = meme.get();
        // The stop on the last frame makes each playFrom(1) run once. The script holds a plain
        // pointer because a Ref stored inside the clip itself would keep the clip alive for ever.
        meme->setFrameScript(meme->totalFrames(), [clip] { clip->stop(); });
        if (vh::DisplayObjectContainer* shell = RunLinks::shellDisplay ? RunLinks::shellDisplay() : nullptr)
            shell->addChild(meme);
        // The picture hangs on the shell's display, not on the meter, so its visibility is handled
        // separately from the meter's.
        meme->setVisible(false);
        meme->setX(MEME_X);
        meme->setY(MEME_Y);
    }
}

Launcher::~Launcher() {
    // The listener, the tween and the delayed task all call back into this object, so they are
    // stopped before it goes.
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_LAUNCHING, this, &Launcher::onBeginLaunching);
    if (gtUpdate) gtUpdate->kill();
    if (dtHide_) dtHide_->setEnabled(false);
    // A meter that goes while it waits for the press takes its press handler with it.
    if (armed_) PlayerInterface::onMouseDownCB = nullptr;
}

vh::TimelineClip* Launcher::memePictures() const {
    auto pictures = namedClip(meme, "memes_symb");
    return pictures.get();
}

void Launcher::show(bool) {
    // Serves one run: onBeginLaunching takes the listener off again, and so does hide if the start
    // never came.
    EvntMed::inst().addEventListener(BusEvents::BEGIN_LAUNCHING, this, &Launcher::onBeginLaunching);
    // The old tween writes percentThrow, so it is ended before the reading goes back to 0.
    if (gtUpdate) {
        gtUpdate->pause();
        gtUpdate->kill();
        gtUpdate.reset();
    }
    percentThrow = 0;
    // Paused, so the gauge rests at 0 until the start event. Cubic easing makes the top hard to
    // hit: halfway through the 45 frames the reading is only 0.125, and it passes 0.9 after about
    // 43.4 frames.
    gtUpdate = vh::FrameTweens::to([this] { return percentThrow; }, [this](double v) { percentThrow = v; },
                                   SWING_FRAMES, 1,
                                   vh::FrameTweenOptions()
                                       .mode("playing")
                                       .ease(vh::Easing::cubicIn)
                                       .reflect()
                                       .repeat(999999)
                                       .paused()
                                       .onChange([this] { redraw(); }),
                                   this, 0.0);
    // The reading was set directly, not by the tween, so onChange has not drawn it.
    redraw();
    if (meme) {
        meme->stopAt(1);
        meme->setVisible(false);
    }
    setVisible(true);
    // The reaction picture of the shell may have come after the meter was made.
    if (meme && !meme->parent())
        if (vh::DisplayObjectContainer* shell = RunLinks::shellDisplay ? RunLinks::shellDisplay() : nullptr)
            shell->addChild(meme);
}

void Launcher::onBeginLaunching(vh::Event&) {
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_LAUNCHING, this, &Launcher::onBeginLaunching);
    // The handler is in place before the player is enabled. The armed_ mark lets the destructor
    // clear the handler only while it is this meter's.
    PlayerInterface::onMouseDownCB = [this] { launch(); };
    armed_ = true;
    PlayerInterface::enablePlayer();
    if (gtUpdate) gtUpdate->play();
}

void Launcher::redraw() {
    auto* c = dynamic_cast<vh::DisplayObjectContainer*>(bar.get());
    if (auto gauge = c ? c->getChildByName("launchMeterGauge") : nullptr) gauge->setScaleY(percentThrow);
}

// The cast cuts toward zero, so r below 1 never reaches a ninth picture: 1.05 with r = 0.5 gives
// 7.5, hence 7. A reading of exactly 0.1 is not above MIN_THROW and gives 1.
int Launcher::pictureFor(double p, double r) {
    if (p >= PERFECT) return static_cast<int>(6 + 3 * r);
    if (p > 0.8) return static_cast<int>(4 + 2 * r);
    if (p > 0.5) return 3;
    if (p > MIN_THROW) return 2;
    return 1;
}

void Launcher::launch() {
    // Only the first press of a run launches.
    PlayerInterface::onMouseDownCB = nullptr;
    armed_ = false;
    // Paused first, or the swing could overwrite the reading fixed below.
    if (gtUpdate) gtUpdate->pause();
    // A press at 0.93 becomes 1.05; one at 0.04 is raised to 0.1.
    if (percentThrow > PERFECT) {
        auto* c = dynamic_cast<vh::DisplayObjectContainer*>(bar.get());
        // Set by hand, since redraw would stretch the gauge to 1.05.
        if (auto gauge = c ? c->getChildByName("launchMeterGauge") : nullptr) gauge->setScaleY(1);
        percentThrow = PERFECT_VALUE;
        SoundManager::addSound("perfect_launch_chime");
        RunLinks::call(RunLinks::incrementMission, std::string("launches_q1"), 1.0);
        RunLinks::call(RunLinks::incrementMission, std::string("launches_q2"), 1.0);
        if (auto button = namedClip(bar, "button")) button->playFrom("perfect");
    } else {
        percentThrow = std::max(percentThrow, MIN_THROW);
        RunLinks::call(RunLinks::resetMission, std::string("launches_q1_2"));
        RunLinks::call(RunLinks::resetMission, std::string("launches_q2_5"));
    }
    // Stored before the event goes out, so listeners can already read it.
    Global::launchPercent = percentThrow;
    EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::LAUNCH_CHAR));
    if (meme) {
        meme->setVisible(true);
        meme->playFrom(1);
    }
    const int picture = pictureFor(percentThrow, vh::Rng::next());
    if (auto* pictures = memePictures()) pictures->stopAt(picture);
}

void Launcher::hide() {
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_LAUNCHING, this, &Launcher::onBeginLaunching);
    setVisible(false);
    // A task left from an earlier hide is switched off, so only the newest one counts.
    if (dtHide_) dtHide_->setEnabled(false);
    dtHide_ = DelayedTask::create(
        [this] {
            if (!meme) return;
            meme->stopAt(1);
            meme->setVisible(false);
        },
        MEME_HIDE_DELAY);
}

}  // namespace varnholt
