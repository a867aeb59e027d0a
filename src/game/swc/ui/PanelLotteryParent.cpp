/*
 * Runs the wheel from display frames: spin() sets the pace and starts listening, onFrame turns the
 * pace into whole steps, and step() moves one sector and slows down until stopWheel() multiplies
 * the reward. showResult() then plays the tweens, whose last one calls credit() to restart the
 * count-up and decide whether the button opens again. The reward lives in
 * GameplayMain::curPlayDistanceReward, which every finished spin reads and overwrites, so
 * multipliers compound. Tweens and the count-up call back later, so they hold weak references and
 * are ended on close.
 */
#include "game/swc/ui/PanelLotteryParent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/Varnholt.h"
#include "game/connectivity/GameStats.h"
#include "game/management/GameplayMain.h"
#include "game/ui/ScreenParts.h"
#include "game/utils/StringAnimation.h"
#include "platform/core/Rng.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TimeTweens.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelLottery";
constexpr const char* SPIN_SOUND = "lotteryBG";
constexpr int SPIN_SOUND_START_MS = 110;
constexpr int SPIN_SOUND_RESTART_MS = 330;
// step() uses these two as tags in bgSoundCurLen, to tell which kind of restart came last; no
// timing is taken from them.
constexpr int LOOP_BAND = 200;
constexpr int SINGLE_BAND = 350;
// The display rate the pace is measured against when no stage is known.
constexpr double DISPLAY_RATE = 45;
// Button frames: ready for the first spin, first spin running, ready again, running or spent.
constexpr int BTN_READY = 1;
constexpr int BTN_SPINNING = 2;
constexpr int BTN_AGAIN = 3;
constexpr int BTN_SPENT = 4;
// The result's flight, in seconds from the stop (each step starts when the one before ends).
constexpr double GROW_DELAY = 0.1, GROW_TIME = 0.1, SHRINK_TIME = 0.1;
// The flight runs from 1.8 s to 2.8 s and the coin's pulse from 2.4 s to 2.7 s, so the two overlap
// and credit() comes 0.1 s before the flight ends.
constexpr double FLY_DELAY = 0.3 + 1.5, FLY_TIME = 1.0;
constexpr double COIN_DELAY = 0.3 + 2.1, COIN_TIME = 0.2, COIN_BACK_TIME = 0.1;
constexpr double COIN_SCALE = 0.45;

// Frame 3 leads to 4 and any other frame to 2, so the first spin and the repeated ones have their
// own running look.
int pressedFrame(int frame) { return frame == BTN_AGAIN ? BTN_SPENT : BTN_SPINNING; }
}  // namespace

PanelLotteryParent::~PanelLotteryParent() {
    // The wheel taken down without its close button (the shell cleared) still lets go of
    // everything that would call back into it.
    if (!closed_) {
        StringAnimation::instance().removeEvent(COUNT_KEY);
        killTweens();
        removeEventListener(vh::DisplayEvents::FRAME, this, &PanelLotteryParent::onFrame);
    }
}

// Frames count from 1 and the table from 0; the clamp keeps a frame outside 1 to 18 within the
// table. A reward of 75 on frame 18 takes 0.5, and 37.5 becomes 37. A reward of 1 there becomes 0,
// which ends the spinning.
std::int64_t PanelLotteryParent::multiplied(std::int64_t reward, int frame) {
    const double m = rewardArr[static_cast<std::size_t>(std::clamp(frame, 1, SECTORS) - 1)];
    const double product = static_cast<double>(GameStats::clampCash(reward)) * m;
    return GameStats::clampCash(static_cast<std::int64_t>(std::trunc(product)));
}

std::string PanelLotteryParent::resultText(double multiplier) {
    char buf[32];
    // Without a precision argument to_chars gives the shortest digits that read back as the same
    // double, so 6.0 gives "6" and 0.1 gives "0.1". showResult relies on this when it picks digits
    // by position.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, multiplier);
    return "x" + std::string(buf, ec == std::errc() ? end : buf);
}

void PanelLotteryParent::onSymbolBuilt() {
    btnMC_ = ScreenParts::find<vh::TimelineClip>(*this, NAME, "btnMC");
    btnClose_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btnClose");
    goldTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "goldTF");
    coinUi_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "coinUi");

    GameplayMain::inLotteryPanel = true;
    SoundManager::pauseBGM();
    totalIncrease = GameStats::clampCash(GameplayMain::curPlayDistanceReward);
    // A total below 10 gives a step of 0, which countUp() takes as the sign to show the total at
    // once.
    everyIncrease = totalIncrease / 10;
    registerCountUp();
    // The text starts at the distance, and the count-up then replaces it with the reward. With 0.0
    // as the first argument, a distance that is not a number also comes out as 0, because the
    // comparison fails.
    setGold(static_cast<std::int64_t>(std::max(0.0, GameplayMain::distance.get())));
    stopAt(1);
    if (btnMC_) {
        btnMC_->stopAt(BTN_READY);
        btnMC_->addEventListener(vh::PointerEvent::CLICK, this, &PanelLotteryParent::onSpinPress);
    }
    if (btnClose_) btnClose_->addEventListener(vh::PointerEvent::CLICK, this, &PanelLotteryParent::onClosePress);
    // The stage is stretched unevenly over the screen; the wheel keeps its drawn proportions.
    if (Varnholt::screenWidth > 0 && Varnholt::screenHeight > 0 && Varnholt::minScale > 0) {
        // Dividing by the screen's own stretch cancels it and minScale puts one common scale in
        // its place. With a stretch of 2 and a minScale of 1.5, a scale of 1 becomes 0.75, which
        // the screen then stretches to 1.5.
        setScaleX(scaleX() / (Varnholt::screenWidth / double(Varnholt::stageWidth)) * Varnholt::minScale);
        setScaleY(scaleY() / (Varnholt::screenHeight / double(Varnholt::stageHeight)) * Varnholt::minScale);
    }
}

void PanelLotteryParent::setGold(std::int64_t value) {
    if (goldTF_) goldTF_->setText(std::to_string(value));
}

void PanelLotteryParent::registerCountUp() {
    // The callback holds the bare this pointer, so the weak reference has to be tested before any
    // member is touched. A strong one would keep the wheel alive for as long as the event is
    // registered.
    std::weak_ptr<vh::DisplayObject> me = self();
    StringAnimation::instance().registerFrameEvent(COUNT_KEY, COUNT_RATE, [me, this] {
        if (!me.expired()) countUp();
    });
}

void PanelLotteryParent::countUp() {
    // A total of 1000 steps by 100: ten ticks show 100 to 1000 and the eleventh lands here. The
    // exact total is written at the end because a tenth is rounded down and its multiples need not
    // meet it.
    if (curIncrease + 1 >= totalIncrease || everyIncrease == 0) {
        StringAnimation::instance().removeEvent(COUNT_KEY);
        // The next count-up, after another spin, starts again from 0.
        curIncrease = 0;
        GameplayMain::curPlayDistanceReward = static_cast<int>(totalIncrease);
        setGold(totalIncrease);
    } else {
        curIncrease += everyIncrease;
        setGold(curIncrease);
    }
}

void PanelLotteryParent::onSpinPress(vh::Event&) {
    // Only presses are held back by spinTakesPresses_; spin() itself checks just closed_ and
    // spinning_.
    if (spinTakesPresses_ && !spinning_) spin();
}

void PanelLotteryParent::onClosePress(vh::Event&) { close(); }

void PanelLotteryParent::spin() {
    if (closed_ || spinning_) return;
    if (btnMC_) btnMC_->stopAt(pressedFrame(btnMC_->currentFrame()));
    spinning_ = true;
    // Stays false through the result's animation as well, until credit() decides whether another
    // spin is on offer.
    spinTakesPresses_ = false;
    addEventListener(vh::DisplayEvents::FRAME, this, &PanelLotteryParent::onFrame);
    SoundManager::addSound(SPIN_SOUND, false, true, SPIN_SOUND_START_MS);
    pace_ = START_PACE;
    // The first block is 30 steps, half a second at 60 steps a second.
    totalNum = static_cast<int>(START_PACE / 2);
    curNum = 0;
    // A fraction left over from the previous spin must not count towards this one.
    stepCredit_ = 0;
}

void PanelLotteryParent::onFrame(vh::Event&) {
    if (!spinning_) return;
    auto keep = self();
    const double rate = Global::stg && Global::stg->frameRate() > 0 ? Global::stg->frameRate() : DISPLAY_RATE;
    // At 60 steps a second and 45 frames the credit grows by 4/3 a frame: one step, one step, then
    // two, so four steps in three frames. step() can stop the wheel in mid-frame, and the loop's
    // test of spinning_ then drops whatever credit is left.
    stepCredit_ += pace_ / rate;
    // A small margin keeps sums of thirds (60 / 45) from losing a step to rounding.
    while (spinning_ && stepCredit_ >= 1 - 1e-9) {
        stepCredit_ -= 1;
        step();
    }
}

void PanelLotteryParent::step() {
    if (!spinning_) return;
    // Sector 18 wraps to 1, since 18 % 18 + 1 is 1.
    stopAt(currentFrame() % SECTORS + 1);
    if (++curNum == totalNum) {
        reduceFrame = 5 + static_cast<int>(4 * vh::Rng::next());
        // The next block is sized from the pace before the drop, so after the first 30 steps at 60
        // another 30 follow at the lower pace. The order matters at the end: if a drop from 6 to 1
        // came first, the block would be 0 steps long, curNum would never equal it after the
        // increment, and the wheel would not stop.
        totalNum = static_cast<int>(pace_ / 2);
        pace_ -= reduceFrame;
        curNum = 0;
    }
    const int band = static_cast<int>(pace_);
    if (band >= 16 && band <= 19) {
        // Only the first step in this band restarts the sound; the tag holds the others back. A
        // drop of 5 or more can also jump the band, as from 20 to 15.
        if (bgSoundCurLen != LOOP_BAND) {
            restartSpinSound(true);
            bgSoundCurLen = LOOP_BAND;
        }
    } else if (band >= 1 && band <= 9) {
        // Every step in this band restarts the sound unlooped, so each sector has its own. The
        // pace cannot jump the band, since a drop of at most 8 from 10 or more leaves at least 2,
        // so the tag has always changed before the next spin.
        bgSoundCurLen = SINGLE_BAND;
        restartSpinSound(false);
    } else if (pace_ <= 0) {
        // The stop comes after the move, so the sector just shown is the one that counts.
        stopWheel();
    }
}

void PanelLotteryParent::restartSpinSound(bool loop) {
    SoundManager::removeSound(SPIN_SOUND);
    SoundManager::addSound(SPIN_SOUND, false, loop, SPIN_SOUND_RESTART_MS);
}

void PanelLotteryParent::stopWheel() {
    // Cleared first, so that the loop in onFrame takes no further step.
    spinning_ = false;
    removeEventListener(vh::DisplayEvents::FRAME, this, &PanelLotteryParent::onFrame);
    const int f = currentFrame();
    const double m = rewardArr[static_cast<std::size_t>(std::clamp(f, 1, SECTORS) - 1)];
    // Starts from the stored reward and writes it back at once, before the animation, so closing
    // early keeps the result. 1000 on a 6 becomes 6000, and a following 0.5 makes it 3000.
    totalIncrease = multiplied(GameplayMain::curPlayDistanceReward, f);
    GameplayMain::curPlayDistanceReward = static_cast<int>(totalIncrease);
    everyIncrease = totalIncrease / 10;
    // Has to follow the new totals: without a coin, showResult() calls credit() directly, and that
    // reads totalIncrease.
    showResult(m);
    // An exact comparison works here because m is copied from the table and not computed.
    if (m == 6)
        SoundManager::addSound("cheer1");
    else if (m > 1)
        SoundManager::addSound("cheer2");
    else if (m < 1)
        SoundManager::addSound("regrettable1");
    else
        SoundManager::addSound("lotterySelect");
}

void PanelLotteryParent::showResult(double m) {
    if (!resultHolder_) {
        resultHolder_ = vh::make<vh::Sprite>();
        result_ = std::dynamic_pointer_cast<vh::TimelineClip>(SwcDefine::create("ui.LotteryResultMC"));
        if (result_) resultHolder_->addChild(result_);
    }
    addChild(resultHolder_);
    const std::string s = resultText(m);
    // Reads result_ without a test, so it may be called only inside the branch that has checked
    // it. A missing child or one of another type gives null.
    auto digitAt = [this](int i) -> vh::Ref<vh::TimelineClip> {
        return i < result_->numChildren() ? std::dynamic_pointer_cast<vh::TimelineClip>(result_->getChildAt(i)) : nullptr;
    };
    if (result_) {
        // Two characters mean a whole multiplier: "x6" uses the clip's first layout and sets child
        // 1 to frame 7, as digit 0 sits on frame 1.
        if (s.size() == 2) {
            result_->stopAt(1);
            if (auto d = digitAt(1)) d->stopAt(s[1] - '0' + 1);
        } else {
            // "x0.1" uses the second layout: child 1 goes to frame 1 for the 0 and child 3 to
            // frame 2 for the 1. One digit on either side of the point is enough for every value
            // in the table.
            result_->stopAt(2);
            const std::size_t point = s.find('.');
            if (auto d = digitAt(1)) d->stopAt((point == std::string::npos ? s[1] : s[point - 1]) - '0' + 1);
            if (auto d = digitAt(3); d && point != std::string::npos) d->stopAt(s[point + 1] - '0' + 1);
        }
        result_->setX(0);
        result_->setY(0);
    }
    // The wheel stands at the middle of the stage, so its origin is the stage's centre.
    killTweens();
    // The holder is reused, and the last flight left it at the gold text, so each result starts
    // again from the centre at scale 0.
    resultHolder_->setX(0);
    resultHolder_->setY(0);
    resultHolder_->setScaleX(0);
    resultHolder_->setScaleY(0);
    resultHolder_->setAlpha(1);
    using vh::TimeTweenOptions;
    using vh::TimeTweens;
    using vh::TweenProperty;
    TimeTweens::to(resultHolder_, GROW_TIME,
                   {TweenProperty("scaleX", 4), TweenProperty("scaleY", 4), TweenProperty("alpha", 0.7)},
                   TimeTweenOptions().delay(GROW_DELAY).ease(vh::Easing::quadOut));
    TimeTweens::to(resultHolder_, SHRINK_TIME,
                   {TweenProperty("scaleX", 1), TweenProperty("scaleY", 1), TweenProperty("alpha", 1)},
                   TimeTweenOptions().delay(GROW_DELAY + GROW_TIME).ease(vh::Easing::quadOut));
    // The flight ends beside the gold text; without that text the result shrinks away at the
    // centre.
    const double gx = goldTF_ ? goldTF_->x() - 10 : 0;
    const double gy = goldTF_ ? goldTF_->y() + 5 : 0;
    TimeTweens::to(resultHolder_, FLY_TIME,
                   {TweenProperty("x", gx), TweenProperty("y", gy), TweenProperty("scaleX", 0), TweenProperty("scaleY", 0)},
                   TimeTweenOptions().delay(FLY_DELAY));
    std::weak_ptr<vh::DisplayObject> me = self();
    if (coinUi_) {
        TimeTweens::to(coinUi_, COIN_TIME, {TweenProperty("scaleX", 1), TweenProperty("scaleY", 1), TweenProperty("alpha", 0)},
                       TimeTweenOptions().delay(COIN_DELAY).ease(vh::Easing::quadOut));
        TimeTweens::to(coinUi_, COIN_BACK_TIME,
                       {TweenProperty("scaleX", COIN_SCALE), TweenProperty("scaleY", COIN_SCALE), TweenProperty("alpha", 1)},
                       TimeTweenOptions().delay(COIN_DELAY + COIN_TIME).ease(vh::Easing::quadOut).onComplete([me, this] {
                           if (!me.expired()) credit();
                       }));
    } else {
        // With no coin there is no last tween to wait for, so the reward is credited at once while
        // the result still plays.
        credit();
    }
}

void PanelLotteryParent::credit() {
    if (closed_) return;
    registerCountUp();
    // At 0 no multiplier could bring the reward back, so the button is spent for good.
    if (totalIncrease > 0) {
        if (btnMC_) btnMC_->stopAt(BTN_AGAIN);
        spinTakesPresses_ = true;
    } else {
        if (btnMC_) btnMC_->stopAt(BTN_SPENT);
        spinTakesPresses_ = false;
    }
}

void PanelLotteryParent::killTweens() {
    if (resultHolder_) vh::TimeTweens::killTweensOf(resultHolder_.get());
    if (coinUi_) vh::TimeTweens::killTweensOf(coinUi_.get());
}

void PanelLotteryParent::close() {
    if (closed_) return;
    auto keep = self();
    // Makes a second call do nothing and tells the destructor that the cleanup is done. Closing
    // during a spin leaves the reward as it was before that spin, because only stopWheel()
    // multiplies it.
    closed_ = true;
    spinning_ = false;
    removeEventListener(vh::DisplayEvents::FRAME, this, &PanelLotteryParent::onFrame);
    GameplayMain::inLotteryPanel = false;
    // A count-up still running would only write the reward it already holds: it ends here,
    // with the tweens of the result, so that nothing calls into the wheel once it is gone.
    StringAnimation::instance().removeEvent(COUNT_KEY);
    killTweens();
    if (btnMC_) btnMC_->removeEventListener(vh::PointerEvent::CLICK, this, &PanelLotteryParent::onSpinPress);
    if (btnClose_) btnClose_->removeEventListener(vh::PointerEvent::CLICK, this, &PanelLotteryParent::onClosePress);
    ScreenParts::detach(*this);
    // The spin sound may still be looping if the wheel is closed in mid-spin.
    SoundManager::removeSound(SPIN_SOUND);
    SoundManager::resumeBGM();
}

}  // namespace varnholt
