/*
 * Sells hearts for gold from the player record. Clicks come through one listener on the shop and
 * go to buy(), which checks, charges, adds the hearts and saves; a watch on curPhysicalPower also
 * sets the locks when the hearts change elsewhere. Without a record there is no watch and every
 * buy is refused. The watch calls into the shop, so dispose() must stop it before the shop goes.
 */
#include "game/ui/PanelPowerShop.h"

#include "game/Global.h"
#include "game/ui/PhysicalPowerUI.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelPowerShop";
constexpr int PRICE_FACE = 2;
}  // namespace

PanelPowerShop::~PanelPowerShop() { dispose(); }

void PanelPowerShop::onSymbolBuilt() {
    // Chosen before the lookups, so that they search the children of this frame.
    stopAt(PRICE_FACE);
    btn1_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btn1");
    btn2_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btn2");
    backBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "backBtn");
    physicalPower_ = ScreenParts::find<PhysicalPowerUI>(*this, NAME, "physicalPower");
    // That button asks the shell for the hearts shop, which is already open here.
    if (physicalPower_ && physicalPower_->addButton()) physicalPower_->addButton()->setVisible(false);
    addEventListener(vh::PointerEvent::CLICK, this, &PanelPowerShop::onClick);
    if (!Global::gameStats) return;
    lockButtons();
    watch_ = vh::PropertyWatcher::watch(Global::gameStats, "curPhysicalPower", this,
                                        [this](double, double) { lockButtons(); });
}

void PanelPowerShop::lockButtons() {
    const GameStats& stats = *Global::gameStats;
    const bool full = stats.curPhysicalPower() >= stats.maxPhysicalPower;
    ScreenParts::setLocked(btn1_.get(), full);
    ScreenParts::setLocked(btn2_.get(), full);
}

bool PanelPowerShop::buy(int kind) {
    if (!Global::gameStats || (kind != BUY_ONE && kind != BUY_FILL)) return false;
    curBuyType = kind;
    GameStats& stats = *Global::gameStats;
    const int price = kind == BUY_ONE ? ONE_HEART_PRICE : FILL_PRICE;
    // Both checks come before anything is charged: with 3 of 5 hearts and 6000 gold, BUY_ONE
    // leaves 4 hearts and 1000 gold, while BUY_FILL is refused.
    if (stats.curPhysicalPower() >= stats.maxPhysicalPower || stats.cash() < price) return false;
    stats.setCash(stats.cash() - price);
    const int hearts = kind == BUY_ONE ? stats.curPhysicalPower() + 1 : stats.maxPhysicalPower;
    stats.setCurPhysicalPower(std::min(hearts, stats.maxPhysicalPower));
    lockButtons();
    stats.save();
    return true;
}

void PanelPowerShop::onClick(vh::Event& e) {
    if (ScreenParts::hit(e, btn1_.get())) {
        buy(BUY_ONE);
    } else if (ScreenParts::hit(e, btn2_.get())) {
        buy(BUY_FILL);
    } else if (ScreenParts::hit(e, backBtn_.get())) {
        auto keep = self();
        dispose();
        ScreenParts::detach(*this);
    }
}

void PanelPowerShop::update() {
    if (physicalPower_) physicalPower_->update();
}

void PanelPowerShop::dispose() {
    removeEventListener(vh::PointerEvent::CLICK, this, &PanelPowerShop::onClick);
    if (watch_) watch_->stop();
    watch_ = nullptr;
    if (physicalPower_) physicalPower_->dispose();
}

}  // namespace varnholt
