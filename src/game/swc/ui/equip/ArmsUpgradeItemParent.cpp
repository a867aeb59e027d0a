/*
 * Adds to the shared upgrade row what is special to the weapon: a buy also counts towards a
 * mission and may open the final-weapon overlay, and a watch on `damage` moves the row when the
 * last level arrives from outside a buy.
 */
#include "game/swc/ui/equip/ArmsUpgradeItemParent.h"

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/connectivity/GameStats.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

ArmsUpgradeItemParent::ArmsUpgradeItemParent() : DetailItemParent("ArmsUpgradeItem", StatsTable::damage, &GameStats::damage) {}

void ArmsUpgradeItemParent::onSymbolBuilt() {
    DetailItemParent::onSymbolBuilt();
    if (!Global::gameStats || curLevel() >= FINAL_WEAPON) return;
    watch_ = vh::PropertyWatcher::watch(Global::gameStats, "damage", this, [this](double, double now) {
        // Ordinary buys change `damage` too, but upgrade moves the row for those; the watch acts
        // on level 7 alone.
        if (static_cast<int>(now) != FINAL_WEAPON) return;
        watch_->stop();
        upgradeTo(FINAL_WEAPON);
    });
}

void ArmsUpgradeItemParent::upgrade() {
    GameStats* stats = Global::gameStats.get();
    if (stats) {
        // The field is raised before upgradeTo, which writes the record.
        ++stats->damage;
        bool chosen = MissionsManager::incrementMission(FINAL_MISSION);
        if (stats->damage == TOP_LEVEL && chosen && Varnholt::instance()) Varnholt::instance()->showFinalWeapon();
    }
    upgradeTo(curLevel() + 1);
}

void ArmsUpgradeItemParent::dispose() {
    DetailItemParent::dispose();
    if (watch_) watch_->stop();
    watch_ = nullptr;
}

}  // namespace varnholt
