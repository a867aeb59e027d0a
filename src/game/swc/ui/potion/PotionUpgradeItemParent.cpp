/*
 * Shows the potion row from the player record and sells the next level on a click. A refresh puts
 * the row in one of three states, closed, for sale or at the top, and switches the click listener
 * to match. A click takes level and price from the record again, not from the shown texts. Parts
 * that a refresh detaches are not put back by a later one.
 */
#include "game/swc/ui/potion/PotionUpgradeItemParent.h"

#include <algorithm>

#include "game/Global.h"
#include "game/connectivity/GameStats.h"
#include "game/interfaceUtils/multiLang/LocalizedString.h"
#include "game/management/StatsTable.h"
#include "game/swc/ui/equip/MaxBadge.h"
#include "game/swc/ui/potion/PotionImgMCParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PotionUpgradeItem";
}

PotionUpgradeItemParent::~PotionUpgradeItemParent() { dispose(); }

void PotionUpgradeItemParent::onSymbolBuilt() {
    potionUpgradeImg_ = ScreenParts::find<PotionImgMCParent>(*this, NAME, "potionUpgradeImg");
    introTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "introTF");
    costTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "costTF");
    needLockMC_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "needLockMC");
    costBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "costBtn");
    levelMC_ = ScreenParts::find<vh::TimelineClip>(*this, NAME, "levelMC");
    setPointerChildren(false);
    updateContent();
}

// The table keeps a price under the level it buys: at level 3 the entry for level 4 is read. A
// level without an entry gives -1 as well, which callers take as nothing to sell.
int PotionUpgradeItemParent::nextPrice(int level) {
    if (level >= TOP_LEVEL) return -1;
    const auto* next = StatsTable::potion.find(level + 1);
    return next ? next->price : -1;
}

void PotionUpgradeItemParent::updateContent() {
    GameStats* stats = Global::gameStats.get();
    if (!stats) return;
    // A stored level outside 0 to 7 (an old or edited record) shows the nearest one.
    int level = std::clamp(stats->potion, 0, TOP_LEVEL);
    // Levels 0 and 1 both show the level-1 potion. The texts count from 0, so level 1 reads text 0
    // and level 7 reads text 6.
    potionLevel_ = std::max(level, 1);
    auto lock = potionUpgradeImg_ ? potionUpgradeImg_->lockMC() : nullptr;
    if (potionUpgradeImg_ && potionUpgradeImg_->potionImg()) potionUpgradeImg_->potionImg()->stopAt(potionLevel_);
    if (costTF_ && nextPrice(level) >= 0) costTF_->setText(std::to_string(nextPrice(level)));
    if (introTF_) introTF_->setText(std::string(LocalizedString::text(NAME, potionLevel_ - 1)));
    // Frame 1 stands for level 0, so level 7 asks for frame 8; a shorter clip stays on its last
    // frame.
    if (levelMC_) levelMC_->stopAt(std::min(level + 1, levelMC_->totalFrames()));
    if (lock) lock->stopAt(1);
    if (stats->lastFloor >= OPEN_FLOOR) {
        if (needLockMC_) ScreenParts::detach(*needLockMC_);
        // The lock over the picture stays until the first potion is owned, even when the row is
        // open.
        if (level > 0 && lock) ScreenParts::detach(*lock);
        if (level >= TOP_LEVEL)
            showTop();
        else
            listen(true);
    } else {
        if (levelMC_) ScreenParts::detach(*levelMC_);
        if (costBtn_) ScreenParts::detach(*costBtn_);
        if (costTF_) costTF_->setText("");
        listen(false);
    }
}

void PotionUpgradeItemParent::showTop() {
    listen(false);
    if (costTF_) costTF_->setText("MAX");
    // The price tag is swapped for the badge once; later refreshes only set the text again.
    if (atTop_) return;
    atTop_ = true;
    MaxBadge::replaceTag(*this, costBtn_.get(), maxBtn_);
}

void PotionUpgradeItemParent::listen(bool on) {
    // Adding and removing stay paired however often this is called, so dispose may run before the
    // destructor does.
    if (on == listening_) return;
    listening_ = on;
    if (on)
        addEventListener(vh::PointerEvent::CLICK, this, &PotionUpgradeItemParent::onClick);
    else
        removeEventListener(vh::PointerEvent::CLICK, this, &PotionUpgradeItemParent::onClick);
    setActsAsButton(on);
}

void PotionUpgradeItemParent::onClick(vh::Event&) {
    GameStats* stats = Global::gameStats.get();
    if (!stats) return;
    int level = std::clamp(stats->potion, 0, TOP_LEVEL);
    int price = nextPrice(level);
    // A price equal to the cash can be paid.
    if (price < 0 || price > stats->cash()) return;
    listen(false);
    stats->potion = level + 1;
    updateContent();
    // The price was read before the level rose; nextPrice would by now give that of the following
    // level. The save comes after both changes, so level and cash are written together.
    stats->setCash(stats->cash() - price);
    stats->save();
    if (!atTop_) listen(true);
}

void PotionUpgradeItemParent::dispose() { listen(false); }

}  // namespace varnholt
