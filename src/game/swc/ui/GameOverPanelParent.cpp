/*
 * Shows the result of a run and pays out its reward. onSymbolBuilt stores the reward in
 * GameplayMain::curPlayDistanceReward, and on arrival the lottery is laid over the screen. When
 * the lottery leaves the stage, credit reads the same variable back, adds it to the player's cash,
 * and starts the text count-up and the delayed icon animation. The flags arrived_, credited_ and
 * disposed_ keep these stages from running twice. dispose pays out a lottery that is still open,
 * whereas the destructor only ends the tasks.
 */
#include "game/swc/ui/GameOverPanelParent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/Varnholt.h"
#include "game/connectivity/GameStats.h"
#include "game/display/framer/DelayedTask.h"
#include "game/management/FPI.h"
#include "game/management/GameplayMain.h"
#include "game/swc/ui/BibcockMC.h"
#include "game/swc/ui/PanelLotteryParent.h"
#include "game/ui/ScreenParts.h"
#include "game/utils/StringAnimation.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "GameOverPanel";
constexpr double SHADE_ALPHA = 0.5;

std::string metres(int value) { return std::to_string(value) + "m"; }
}  // namespace

GameOverPanelParent::~GameOverPanelParent() { endTasks(); }

void GameOverPanelParent::onSymbolBuilt() {
    equipPropertyBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "equipPropertyBtn");
    highDisTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "highDisTF");
    getCoinTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "getCoinTF");

    // The reward starts equal to the distance, so 350 m give 350; a negative distance counts as 0.
    const int reward = std::max(FPI::distThisRun, 0);
    GameplayMain::curPlayDistanceReward = reward;
    if (Varnholt* shell = Varnholt::instance()) shell->recordDistance(FPI::distThisRun);
    addEventListener(vh::PointerEvent::CLICK, this, &GameOverPanelParent::onClick);
    setReward(reward);
    if (highDisTF_) highDisTF_->setText(metres(FPI::distThisRun));
    // The text starts with the full distance and is rewritten from shownDistance once that
    // changes.
    distanceWatch_ = vh::PropertyWatcher::watch([] { return static_cast<double>(FPI::shownDistance); }, this,
                                                [this](double, double) {
                                                    if (highDisTF_) highDisTF_->setText(metres(FPI::shownDistance));
                                                });

    if (auto row = ScreenParts::find<vh::DisplayObjectContainer>(*this, NAME, "bibcockContainer"))
        for (int i = 0; i < row->numChildren(); ++i)
            if (auto icon = std::dynamic_pointer_cast<BibcockMC>(row->getChildAt(i))) icons_.push_back(icon);
    const int count = static_cast<int>(icons_.size());
    // The stored counts index the drawn row: kept within it.
    const int before = Global::infiniteMode ? count : std::clamp(FPI::prevKilledBossNum, 0, count);
    // Boss frames count from 1, so icon 0 shows boss 1. In infinite mode each icon rests at
    // "killed"; otherwise, with a previous count of 3, icons 0 to 2 do.
    for (int i = 0; i < count; ++i) {
        icons_[i]->showBoss(i + 1);
        if (i < before) icons_[i]->stopAt("killed");
    }
    addEventListener(vh::DisplayEvents::ON_STAGE, this, &GameOverPanelParent::onStage);
}

void GameOverPanelParent::setReward(std::int64_t value) {
    if (getCoinTF_) getCoinTF_->setText(std::to_string(value));
}

void GameOverPanelParent::onStage(vh::Event& e) {
    // Arrivals of children are ignored, and arrived_ keeps a second arrival from opening another
    // lottery.
    if (arrived_ || e.target() != this) return;
    arrived_ = true;
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &GameOverPanelParent::onStage);
    // The button stays off until credit turns it on, so a press cannot leave the screen with the
    // reward unpaid.
    if (equipPropertyBtn_) equipPropertyBtn_->setPointerEnabled(false);
    shade_ = vh::make<vh::Shape>();
    shade_->graphics().beginFill(0x000000, SHADE_ALPHA);
    shade_->graphics().drawRect(0, 0, Varnholt::stageWidth, Varnholt::stageHeight);
    // Added before the lottery, so the shade lies above the drawn screen but below the wheel.
    addChild(shade_);
    lottery_ = std::dynamic_pointer_cast<PanelLotteryParent>(SwcDefine::create("ui.PanelLottery"));
    if (!lottery_) {
        // Without a wheel the reward is credited as it stands.
        credit();
        return;
    }
    lottery_->setX(Varnholt::stageWidth / 2.0);
    lottery_->setY(Varnholt::stageHeight / 2.0);
    addChild(lottery_);
    lottery_->addEventListener(vh::DisplayEvents::OFF_STAGE, this, &GameOverPanelParent::onLotteryGone);
}

void GameOverPanelParent::onLotteryGone(vh::Event& e) {
    if (!lottery_ || e.target() != lottery_.get()) return;
    auto keep = self();
    credit();
}

void GameOverPanelParent::credit() {
    if (credited_) return;
    // Set before the payment, so a second call, from the event or from dispose, cannot add the
    // cash again.
    credited_ = true;
    if (lottery_) lottery_->removeEventListener(vh::DisplayEvents::OFF_STAGE, this, &GameOverPanelParent::onLotteryGone);
    if (equipPropertyBtn_) equipPropertyBtn_->setPointerEnabled(true);
    // In infinite mode the icons already rest at "killed", so there is nothing to animate.
    if (!Global::infiniteMode) {
        // The task may outlive the screen, so the weak reference is tested before the raw this is
        // used.
        std::weak_ptr<vh::DisplayObject> me = self();
        dtIcons_ = DelayedTask::create([me, this] {
            if (!me.expired()) showKilledIcons();
        }, ICONS_DELAY);
    }
    // The clamped value is what gets paid and also what the text counts up to, so the two agree.
    total_ = GameStats::clampCash(GameplayMain::curPlayDistanceReward);
    step_ = static_cast<double>(total_) / 10;
    if (GameStats* stats = Global::gameStats.get()) {
        stats->addCash(total_);
        // The reward is stored as it is credited, whatever the player does next.
        stats->save();
    }
    if (shade_) ScreenParts::detach(*shade_);
    if (!disposed_) {
        std::weak_ptr<vh::DisplayObject> me = self();
        StringAnimation::instance().registerFrameEvent(COUNT_KEY, COUNT_RATE, [me, this] {
            if (!me.expired()) countUp();
        });
    }
}

void GameOverPanelParent::countUp() {
    // With total_ 350, step_ is 35: ten ticks show 35 to 350, and the eleventh finds 351 at or
    // above 350, removes the event and writes the exact total. The added 1 also covers a sum left
    // slightly short by rounding. A total of 0 or 1 ends on the first tick.
    if (value_ + 1 >= static_cast<double>(total_)) {
        StringAnimation::instance().removeEvent(COUNT_KEY);
        value_ = 0;
        GameplayMain::curPlayDistanceReward = static_cast<int>(total_);
        setReward(total_);
    } else {
        value_ += step_;
        setReward(static_cast<std::int64_t>(value_));
    }
}

void GameOverPanelParent::showKilledIcons() {
    const int count = static_cast<int>(icons_.size());
    const int from = std::clamp(FPI::prevKilledBossNum, 0, count);
    // Using from as the lower bound gives an empty range when the new count is not higher. Counts
    // of 2 before and 4 now play icons 3 and 2.
    const int to = std::clamp(FPI::nowKilledBossNum, from, count);
    for (int i = to - 1; i >= from; --i) icons_[i]->playFrom("showKilled");
}

void GameOverPanelParent::onClick(vh::Event& e) {
    if (!ScreenParts::hit(e, equipPropertyBtn_.get()) || !credited_) return;
    // Holds the screen, since removePanel may release the last other reference before the
    // remaining calls are made.
    auto keep = self();
    Varnholt* shell = Varnholt::instance();
    if (shell) shell->removePanel(Varnholt::PANEL_GAMEOVER);
    if (shell) shell->hideHandClickMC();
    if (Global::fpi) Global::fpi->gotoShop();
    if (Global::gameStats) Global::gameStats->save();
}

void GameOverPanelParent::dispose() {
    if (disposed_) return;
    // A wheel still open when the screen goes: its reward is credited, not lost.
    if (lottery_ && !credited_) {
        // Paying first sets credited_ and drops the listener, so the lottery leaving the stage
        // through close does not pay again.
        credit();
        lottery_->close();
    }
    // Comes last, so that it also cancels the count-up and the icon task that credit may just have
    // started.
    endTasks();
}

void GameOverPanelParent::endTasks() {
    disposed_ = true;
    removeEventListener(vh::PointerEvent::CLICK, this, &GameOverPanelParent::onClick);
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &GameOverPanelParent::onStage);
    if (lottery_) lottery_->removeEventListener(vh::DisplayEvents::OFF_STAGE, this, &GameOverPanelParent::onLotteryGone);
    if (distanceWatch_) distanceWatch_->stop();
    // Cleared so that the destructor's run after dispose skips the watch.
    distanceWatch_ = nullptr;
    StringAnimation::instance().removeEvent(COUNT_KEY);
    if (dtIcons_) dtIcons_->setEnabled(false);
}

}  // namespace varnholt
