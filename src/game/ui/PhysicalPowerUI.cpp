/*
 * Shows the hearts and the wait for the next one along two paths: the watch on curPhysicalPower
 * calls refreshHearts() for the count, the MAX text and the lock, while update() is called from
 * outside and writes only the countdown. Both write the timer field, and whether the hearts are
 * full decides which of them may.
 */
#include "game/ui/PhysicalPowerUI.h"

#include <algorithm>
#include <cmath>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/ui/ScreenParts.h"
#include "game/utils/TimeUtil.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PhysicalPowerUI";
}

PhysicalPowerUI::~PhysicalPowerUI() { dispose(); }

void PhysicalPowerUI::onSymbolBuilt() {
    curPhysicalPowerTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "curPhysicalPowerTF");
    nxtPhysicalTimerTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "nxtPhysicalTimerTF");
    physicalPowerBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "physicalPowerBtn");
    if (physicalPowerBtn_) physicalPowerBtn_->addEventListener(vh::PointerEvent::CLICK, this, &PhysicalPowerUI::onClick);
    if (!Global::gameStats) return;
    refreshHearts();
    const GameStats& stats = *Global::gameStats;
    // Fills in the countdown at once, instead of leaving the drawn text until the next update().
    if (stats.curPhysicalPower() < stats.maxPhysicalPower) update();
    watch_ = vh::PropertyWatcher::watch(Global::gameStats, "curPhysicalPower", this,
                                        [this](double, double) { refreshHearts(); });
}

std::string PhysicalPowerUI::timeText(double secondsLeft) {
    // NaN would pass through the clamp, and casting it to int is undefined. Infinity becomes 0 as
    // well.
    if (!std::isfinite(secondsLeft)) secondsLeft = 0;
    const double clamped = std::clamp(secondsLeft, 0.0, double(Varnholt::HEART_SECONDS));
    // After a wait of 125.4 of the 600 seconds, 474.6 are left, which the cast makes 474, shown as
    // 07:54.
    return TimeUtil::secondsToMinuteAndSecond(static_cast<int>(clamped));
}

void PhysicalPowerUI::update() {
    if (!nxtPhysicalTimerTF_ || !Global::gameStats) return;
    const GameStats& stats = *Global::gameStats;
    // A full stock keeps "MAX": the clock is stopped and its wait means nothing.
    if (stats.curPhysicalPower() >= stats.maxPhysicalPower) return;
    const double waited = Varnholt::instance() ? Varnholt::instance()->waitTime : 0;
    nxtPhysicalTimerTF_->setText(timeText(Varnholt::HEART_SECONDS - waited));
}

void PhysicalPowerUI::refreshHearts() {
    const GameStats& stats = *Global::gameStats;
    if (curPhysicalPowerTF_)
        curPhysicalPowerTF_->setText(std::to_string(stats.curPhysicalPower()) + "/" + std::to_string(stats.maxPhysicalPower));
    const bool full = stats.curPhysicalPower() >= stats.maxPhysicalPower;
    // Below the maximum the timer field is left alone here; the next update() replaces MAX.
    if (full && nxtPhysicalTimerTF_) nxtPhysicalTimerTF_->setText(FULL_TEXT);
    ScreenParts::setLocked(physicalPowerBtn_.get(), full);
}

void PhysicalPowerUI::onClick(vh::Event&) {
    if (auto* shell = Varnholt::instance()) shell->showPowerShop();
}

void PhysicalPowerUI::dispose() {
    if (physicalPowerBtn_) physicalPowerBtn_->removeEventListener(vh::PointerEvent::CLICK, this, &PhysicalPowerUI::onClick);
    // The callback holds a bare this, so the watch must not outlive the display.
    if (watch_) watch_->stop();
    watch_ = nullptr;
}

}  // namespace varnholt
