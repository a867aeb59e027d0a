/*
 * Drives one upgrade row from a price line and a pointer to the record field it raises. A click
 * goes through onClick, which checks and takes the price, then through the virtual upgrade to
 * upgradeTo, which redraws the row by showLevel and saves the record. `curLevel_` is the row's own
 * copy of the level, and the picture, pips, price and text are all drawn from it. Reaching the top
 * sets `atTop_`, which ends the listening for good.
 */
#include "game/swc/ui/equip/DetailItemParent.h"

#include <algorithm>

#include "game/Global.h"
#include "game/connectivity/GameStats.h"
#include "game/interfaceUtils/multiLang/LocalizedString.h"
#include "game/swc/ui/equip/MaxBadge.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/tween/TimeTweens.h"

namespace varnholt {

// Only the address of the line is kept, so the line must outlive the row.
DetailItemParent::DetailItemParent(std::string textKey, const Line& line, int GameStats::*field)
    : textKey_(std::move(textKey)), statsArr_(&line), field_(field) {}

DetailItemParent::~DetailItemParent() { dispose(); }

void DetailItemParent::onSymbolBuilt() {
    const char* name = textKey_.c_str();
    introTF_ = ScreenParts::find<vh::TextField>(*this, name, "introTF");
    costTF_ = ScreenParts::find<vh::TextField>(*this, name, "costTF");
    canUpgradeItem_ = ScreenParts::find<vh::TimelineClip>(*this, name, "canUpgradeItem");
    levelMC_ = ScreenParts::find<vh::TimelineClip>(*this, name, "levelMC");
    costBtn_ = ScreenParts::find<vh::DisplayObject>(*this, name, "costBtn");
    if (introTF_) introY_ = introTF_->y();
    // A stored level outside the line (an old or edited record) shows the nearest one.
    if (Global::gameStats) curLevel_ = std::clamp(Global::gameStats.get()->*field_, 0, pictureFrames() - 1);
    // The row takes the press wherever it lands on it.
    setPointerChildren(false);
    // The level is shown before listening starts, because showLevel sets `atTop_` when the stored
    // level is already the top.
    showLevel(false);
    if (!atTop_) listen(true);
}

// How many levels the row can show: the smaller of the picture's frames and the line's entries.
// With 7 frames and 8 entries it is 7, for levels 0 to 6. It is at least 1, so the clamp in
// onSymbolBuilt keeps a valid upper bound of 0.
int DetailItemParent::pictureFrames() const {
    int frames = canUpgradeItem_ ? canUpgradeItem_->totalFrames() : TOP_LEVEL + 1;
    return std::max(1, std::min(frames, static_cast<int>(statsArr_->size())));
}

// Also -1 when the line has no entry for the next level, which showLevel treats as the top.
int DetailItemParent::nextPrice() const {
    if (curLevel_ >= TOP_LEVEL) return -1;
    const auto* next = statsArr_->find(curLevel_ + 1);
    return next ? next->price : -1;
}

void DetailItemParent::listen(bool on) {
    // Repeated calls change nothing, so the listener is added once and dispose may run more than
    // once.
    if (on == listening_) return;
    listening_ = on;
    if (on)
        addEventListener(vh::PointerEvent::CLICK, this, &DetailItemParent::onClick);
    else
        removeEventListener(vh::PointerEvent::CLICK, this, &DetailItemParent::onClick);
    setActsAsButton(on);
}

void DetailItemParent::onClick(vh::Event&) {
    GameStats* stats = Global::gameStats.get();
    int price = nextPrice();
    // A price equal to the gold still buys: 300 gold pays a price of 300, 299 does not. The next
    // level must also have a picture.
    if (!stats || atTop_ || price < 0 || curLevel_ + 1 >= pictureFrames() || price > stats->cash()) return;
    // Presses are off during the buy and come back only if upgrade did not reach the top.
    listen(false);
    // The gold is taken before upgrade, whose upgradeTo saves, so one save holds both the payment
    // and the new level.
    stats->setCash(stats->cash() - price);
    upgrade();
    if (!atTop_) listen(true);
}

void DetailItemParent::upgrade() {
    if (Global::gameStats) ++(Global::gameStats.get()->*field_);
    upgradeTo(curLevel_ + 1);
}

void DetailItemParent::upgradeTo(int level) {
    // Bounded by the line alone, not by the picture's frames as in onSymbolBuilt.
    curLevel_ = std::clamp(level, 0, std::max(0, static_cast<int>(statsArr_->size()) - 1));
    showLevel(true);
    if (Global::gameStats) Global::gameStats->save();
}

void DetailItemParent::showLevel(bool fade) {
    if (canUpgradeItem_) {
        if (!fade) {
            canUpgradeItem_->stopAt(curLevel_ + 1);
        } else {
            // Out to almost nothing, change, back in. A second buy during the fade takes the
            // fade over, and its end shows the level of the latest buy.
            auto pic = canUpgradeItem_;
            // The weak reference lets the row go while a fade runs; the picture then fades back in
            // unchanged.
            vh::WeakRef<DisplayObject> row = weak_from_this();
            vh::TimeTweens::to(pic, FADE_S, {{"alpha", FADE_ALPHA}}, vh::TimeTweenOptions().onComplete([pic, row] {
                auto alive = std::dynamic_pointer_cast<DetailItemParent>(row.lock());
                if (alive) pic->stopAt(alive->curLevel_ + 1);
                vh::TimeTweens::to(pic, FADE_S, {{"alpha", 1}});
            }));
        }
    }
    // A level beyond the last pip frame keeps that frame: with 7 frames, levels 6 and 7 both show
    // frame 7.
    if (levelMC_) levelMC_->stopAt(std::min(curLevel_ + 1, levelMC_->totalFrames()));
    if (curLevel_ < TOP_LEVEL && nextPrice() >= 0) {
        if (costTF_) costTF_->setText(std::to_string(nextPrice()));
    } else {
        showTop();
    }
    if (introTF_) {
        introTF_->setText(std::string(LocalizedString::text(textKey_, curLevel_)));
        // Placed from the drawn position each time, so repeated buys do not move it further.
        double h = introTF_->textHeight();
        // A text 10 high moves down by 3; one of 20 or more stays at the drawn position.
        introTF_->setY(introY_ + (h < SHORT_TEXT ? 0.3 * h : 0));
    }
}

void DetailItemParent::showTop() {
    if (costTF_) costTF_->setText("MAX");
    // A row already at the top can come here again, as when the weapon goes from 6 to 7; the tag
    // is swapped only the first time.
    if (atTop_) return;
    atTop_ = true;
    listen(false);
    MaxBadge::replaceTag(*this, costBtn_.get(), maxBtn_);
}

void DetailItemParent::dispose() { listen(false); }

}  // namespace varnholt
