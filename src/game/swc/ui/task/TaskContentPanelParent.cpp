/*
 * Fills the rows from the chosen missions and takes each finished one through a chain of steps:
 * stamp, pause, slide out, refill and slide in. A chain starts with a paid skip, or with a mission
 * that is already due when a row receives it. The mission lists change at the start of the chain,
 * so a row goes on showing its old mission until the refill. The waits run through later, which
 * lets nothing happen once the tab is disposed.
 */
#include "game/swc/ui/task/TaskContentPanelParent.h"

#include <algorithm>

#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/Varnholt.h"
#include "game/connectivity/GameStats.h"
#include "game/display/framer/DelayedTask.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/swc/ui/task/MissionItemParent.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "TaskContentPanel";

// The final mission is told by its title alone; it can't be skipped, and it counts as due once its
// progress reaches its total.
bool isFinal(const MissionVO& m) { return m.title == TaskContentPanelParent::FINAL_MISSION; }
// A chosen mission that no press or run has to finish any more: achieved, or the final
// mission whose weapon has reached its top.
bool due(const MissionVO& m) { return m.achieved || (isFinal(m) && m.total > 0 && m.advancement >= m.total); }
}  // namespace

TaskContentPanelParent::~TaskContentPanelParent() { dispose(); }

void TaskContentPanelParent::onSymbolBuilt() {
    progressBar_ = ScreenParts::find<vh::DisplayObjectContainer>(*this, NAME, "progressBar");
    if (auto bar = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(progressBar_)) {
        progressText_ = ScreenParts::find<vh::TextField>(*bar, NAME, "progress_text");
        lockMC_ = ScreenParts::find<vh::TimelineClip>(*bar, NAME, "lockMC");
    }
    if (lockMC_) {
        // The script is kept by the lock itself, so a strong reference in it would keep the lock
        // alive for good.
        vh::WeakRef<vh::TimelineClip> lock = lockMC_;
        lockMC_->setFrameScript(LOCK_OPENED, [lock] {
            if (auto l = lock.lock()) {
                l->stop();
                ScreenParts::detach(*l);
            }
        });
    }
    // The missions are loaded first, since both the count and the rows are read from them.
    MissionsManager::load();
    progress();
    initialPopulate();
    addEventListener(vh::PointerEvent::CLICK, this, &TaskContentPanelParent::onClick);
    // Added after the rows so that it lies above them.
    if (progressBar_) addChild(progressBar_);
}

void TaskContentPanelParent::progress() {
    int n = MissionsManager::numberOfAccomplishedMissions();
    if (progressText_) progressText_->setText(std::to_string(std::min(n, ALL_MISSIONS)) + "/" + std::to_string(ALL_MISSIONS));
    // A lock without a parent has already been taken away, so later calls change only the text.
    if (n != ALL_MISSIONS || !lockMC_ || !lockMC_->parent()) return;
    GameStats* stats = Global::gameStats.get();
    // The first time, the overlay opens and the lock plays from frame 2 to its end at frame 6.
    // Once the record says the weapon was shown, the lock goes straight to frame 6.
    if (stats && !stats->finalWeaponShown) {
        if (auto* shell = Varnholt::instance()) shell->showFinalWeapon();
        lockMC_->playFrom(2);
    } else {
        lockMC_->stopAt(LOCK_OPENED);
    }
}

// Rows are filled from the end of the list: of the chosen missions A, B, C and D, the rows show D,
// C and B, at heights 182, 276 and 370. Empty entries take up no row.
void TaskContentPanelParent::initialPopulate() {
    int row = 0;
    auto& chosen = MissionsManager::chosenMissions;
    for (auto it = chosen.rbegin(); it != chosen.rend() && row < ROWS; ++it) {
        const vh::Ref<MissionVO>& m = *it;
        if (!m) continue;
        auto item = std::dynamic_pointer_cast<MissionItemParent>(SwcDefine::create("ui.MissionItem"));
        if (!item) return;
        item->setX(ROW_X);
        item->setY(ROW_Y + row * ROW_STEP);
        item->setPointerChildren(false);
        addChild(item);
        rows_[row] = item;
        setPressable(row, true);
        // Comes after setPressable(row, true), because this rule only turns presses off.
        finalMissionRule(row, *m);
        if (item->insideItem()) item->insideItem()->updateVO(m);
        if (due(*m)) finish(row, m);
        ++row;
    }
}

void TaskContentPanelParent::finalMissionRule(int row, const MissionVO& mission) {
    bool skippable = !isFinal(mission) && !mission.achieved;
    if (rows_[row]->insideItem()) rows_[row]->insideItem()->setSkippable(skippable);
    if (!skippable) setPressable(row, false);
}

void TaskContentPanelParent::setPressable(int row, bool on) {
    pressable_[row] = on;
    if (rows_[row]) rows_[row]->setActsAsButton(on);
}

void TaskContentPanelParent::onClick(vh::Event& e) {
    GameStats* stats = Global::gameStats.get();
    for (int i = 0; i < ROWS; ++i) {
        if (!rows_[i] || !ScreenParts::hit(e, rows_[i].get())) continue;
        auto inside = rows_[i]->insideItem();
        vh::Ref<MissionVO> m = inside ? inside->missionVO() : nullptr;
        if (!pressable_[i] || !m || !stats || m->achieved || isFinal(*m)) return;
        // Tripled as long long so that a large reward can't overflow before the comparison. A
        // reward of 250 costs 750, and exactly 750 in cash is enough.
        long long price = static_cast<long long>(m->reward) * TaskUpgradeItemParent::SKIP_FACTOR;
        if (price > stats->cash()) return;
        stats->setCash(stats->cash() - static_cast<int>(price));
        stats->save();
        finish(i, m);
        return;
    }
}

// The weak reference lets a step find out that the tab is gone, so the steps passed in may use a
// bare this. The tasks are kept so that dispose can switch them off.
void TaskContentPanelParent::later(int frames, std::function<void()> fn) {
    vh::WeakRef<vh::DisplayObject> me = weak_from_this();
    pending_.push_back(DelayedTask::create([me, fn = std::move(fn)] {
        auto alive = std::dynamic_pointer_cast<TaskContentPanelParent>(me.lock());
        if (alive && !alive->disposed_) fn();
    }, frames));
}

void TaskContentPanelParent::finish(int row, vh::Ref<MissionVO> mission) {
    // Presses end before anything else, so a second click during the animation can't pay again.
    setPressable(row, false);
    // The mission is finished now, whatever becomes of the tab.
    mission->achieved = true;
    // Removing comes before choosing, so that the freed slot can be filled and refill can find the
    // new mission in the list.
    MissionsManager::removeMission(mission->title);
    MissionsManager::chooseMissions();
    auto item = rows_[row];
    // The first wait lets initialPopulate finish building the rows before a stamp starts. The
    // innermost callback is called by the row's clip and not through later, so it checks for
    // disposal itself.
    later(1, [this, row, item] {
        item->imgMcShown([this, row, item] {
            later(STAMP_PAUSE, [this, row, item] {
                item->shown([this, row] {
                    if (disposed_) return;
                    refill(row);
                    progress();
                });
            });
        });
    });
}

// Missions are compared by title. The row being refilled counts too, as it still holds its
// finished mission, which therefore can't come straight back.
bool TaskContentPanelParent::shownByAnyRow(const MissionVO& mission) const {
    for (int i = 0; i < ROWS; ++i) {
        if (!rows_[i] || !rows_[i]->insideItem()) continue;
        auto shown = rows_[i]->insideItem()->missionVO();
        if (shown && shown->title == mission.title) return true;
    }
    return false;
}

void TaskContentPanelParent::refill(int row) {
    auto item = rows_[row];
    auto& chosen = MissionsManager::chosenMissions;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        const vh::Ref<MissionVO>& m = *it;
        if (!m || shownByAnyRow(*m)) continue;
        setPressable(row, true);
        finalMissionRule(row, *m);
        if (item->insideItem()) item->insideItem()->updateVO(m);
        item->show();
        if (due(*m)) {
            // A reference of its own, because m refers to a list entry that may change during the
            // wait. The wait of 50 frames outlasts the slide in, which ends at frame 20.
            vh::Ref<MissionVO> next = m;
            later(AUTO_FINISH_DELAY, [this, row, next] { finish(row, next); });
        }
        return;
    }
    // Nothing left to show: the row keeps its finished mission, without a price or presses.
    if (item->insideItem()) item->insideItem()->setSkippable(false);
    item->show();
    setPressable(row, false);
}

void TaskContentPanelParent::dispose() {
    if (disposed_) return;
    // Set before the rest, so that a step or callback arriving during the clean-up does nothing.
    disposed_ = true;
    removeEventListener(vh::PointerEvent::CLICK, this, &TaskContentPanelParent::onClick);
    for (auto& t : pending_)
        if (t) t->setEnabled(false);
    pending_.clear();
    for (auto& r : rows_)
        if (r) r->dropCallbacks();
}

}  // namespace varnholt
