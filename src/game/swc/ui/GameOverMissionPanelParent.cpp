/*
 * Shows the chosen missions as rows and plays the finish of each achieved one. The missions are
 * loaded before initialPopulate, which reads them from the manager's list. For an achieved
 * mission, complete chains a delayed stamp, a pause and a slide out, after which replace exchanges
 * the mission in MissionsManager and brings the row back. Each step goes through guarded, so one
 * that fires after dispose does nothing.
 */
#include "game/swc/ui/GameOverMissionPanelParent.h"

#include <cstdio>

#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/Varnholt.h"
#include "game/display/framer/DelayedTask.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/swc/ui/GoldMCParent.h"
#include "game/swc/ui/task/MissionItemParent.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "GameOverMissionPanel";
}

GameOverMissionPanelParent::~GameOverMissionPanelParent() { dispose(); }

void GameOverMissionPanelParent::onSymbolBuilt() {
    continueBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "continueBtn");
    goldMC_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "goldMC");
    addEventListener(vh::PointerEvent::CLICK, this, &GameOverMissionPanelParent::onClick);
    MissionsManager::load();
    initialPopulate();
}

void GameOverMissionPanelParent::initialPopulate() {
    // The first row is set as soon as one mission is shown, so it marks the fill as done; with no
    // mission it stays null and a later call tries again.
    if (rows_[0]) return;  // filled once
    int row = 0;
    const auto& chosen = MissionsManager::chosenMissions;
    // Empty slots are skipped without using up a row: slots A, null, C give C in row 0 and A in
    // row 1.
    for (auto it = chosen.rbegin(); it != chosen.rend() && row < ROWS; ++it) {
        const vh::Ref<MissionVO>& mission = *it;
        if (!mission) continue;
        auto item = std::dynamic_pointer_cast<MissionItemParent>(SwcDefine::create("ui.MissionItem"));
        if (!item) {
            std::fprintf(stderr, "%s: the mission row ui.MissionItem cannot be made; the missions are not shown\n", NAME);
            return;
        }
        item->setX(ROW_X);
        // Rows 0 to 2 lie at 86, 172 and 258.
        item->setY(ROW_Y + row * ROW_STEP);
        // The rows only show: a tap on them is the screen's, and does nothing.
        item->setPointerChildren(false);
        addChild(item);
        rows_[row] = item;
        if (auto inside = item->insideItem()) {
            inside->setSkippable(false);
            inside->updateVO(mission);
        }
        if (mission->achieved) complete(row, mission);
        ++row;
    }
    // The button stays above the rows, whose slides pass under it.
    if (continueBtn_ && continueBtn_->parent() == this) addChild(continueBtn_);
}

std::function<void()> GameOverMissionPanelParent::guarded(std::function<void(GameOverMissionPanelParent&)> fn) {
    // The weak reference keeps a callback held by a row or task from keeping the screen alive.
    // Once locked, it holds the screen until fn returns. disposed_ is tested as well, since a
    // removed screen may still be referenced elsewhere.
    vh::WeakRef<vh::DisplayObject> me = weak_from_this();
    return [me, fn = std::move(fn)] {
        auto alive = std::dynamic_pointer_cast<GameOverMissionPanelParent>(me.lock());
        if (alive && !alive->disposed_) fn(*alive);
    };
}

void GameOverMissionPanelParent::later(int frames, std::function<void(GameOverMissionPanelParent&)> fn) {
    // Tasks that have run stay in the list too, until dispose clears it.
    pending_.push_back(DelayedTask::create(guarded(std::move(fn)), frames));
}

// The lambdas hold their own reference to the mission, so it is still there for replace after the
// manager drops it. Several achieved missions run their chains side by side, one per row.
void GameOverMissionPanelParent::complete(int row, vh::Ref<MissionVO> mission) {
    later(STAMP_DELAY, [row, mission](GameOverMissionPanelParent& self) {
        self.rows_[row]->imgMcShown(self.guarded([row, mission](GameOverMissionPanelParent& self) {
            self.later(STAMP_PAUSE, [row, mission](GameOverMissionPanelParent& self) {
                self.rows_[row]->shown(self.guarded([row, mission](GameOverMissionPanelParent& self) {
                    self.replace(row, mission);
                }));
            });
        }));
    });
}

bool GameOverMissionPanelParent::shownByAnyRow(const MissionVO& mission) const {
    for (const auto& r : rows_) {
        if (!r || !r->insideItem()) continue;
        const vh::Ref<MissionVO>& shown = r->insideItem()->missionVO();
        // Compares titles, not objects, against what the rows display now, including a finished
        // mission still waiting for its own replace.
        if (shown && shown->title == mission.title) return true;
    }
    return false;
}

void GameOverMissionPanelParent::replace(int row, const vh::Ref<MissionVO>& mission) {
    // The removal frees the slot that chooseMissions then refills. If the rows show C, B and A,
    // and D takes the place of A, the search passes over C and B and gives D to this row. The row
    // still shows A during the search, so A would be passed over too.
    MissionsManager::removeMission(mission->title);
    MissionsManager::chooseMissions();
    const auto& chosen = MissionsManager::chosenMissions;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        const vh::Ref<MissionVO>& next = *it;
        if (!next || shownByAnyRow(*next)) continue;
        if (auto inside = rows_[row]->insideItem()) inside->updateVO(next);
        rows_[row]->show();
        return;
    }
    // No chosen mission left that no row shows: the row keeps its finished mission, slid
    // back in so that the screen does not show a hole.
    rows_[row]->show();
}

void GameOverMissionPanelParent::onClick(vh::Event& e) {
    if (!ScreenParts::hit(e, continueBtn_.get())) return;
    // Keeps the screen alive through removePanel until this handler returns.
    auto keep = self();
    if (Global::fpi) Global::fpi->goOnFail();
    if (Varnholt* shell = Varnholt::instance()) shell->removePanel(Varnholt::PANEL_GAMEOVER_MISSION);
}

void GameOverMissionPanelParent::dispose() {
    if (disposed_) return;
    // Set before the rest, so that a callback fired during the cleanup already stops in guarded.
    // It also makes the destructor's call do nothing after an earlier dispose.
    disposed_ = true;
    removeEventListener(vh::PointerEvent::CLICK, this, &GameOverMissionPanelParent::onClick);
    for (auto& t : pending_)
        if (t) t->setEnabled(false);
    pending_.clear();
    for (auto& r : rows_)
        if (r) r->dropCallbacks();
    // The member is a plain display object, so the cast finds out whether the drawn part really is
    // a gold counter with a watch to end.
    if (auto* gold = dynamic_cast<GoldMCParent*>(goldMC_.get())) gold->dispose();
}

}  // namespace varnholt
