/*
 * Works out the price from the run's distance while the clip is built, writes it on the price
 * button and holds clicks back until the intro ends. A click then either declines or pays, and
 * both ways end in close(), which takes the panel down before it hands the answer to the stored
 * callback. GameplayMain::inRelivePanel is true from the build until that point.
 */
#include "game/swc/ui/PanelReliveParent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Global.h"
#include "game/gameplay/ui/HudController.h"
#include "game/management/GameplayMain.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelRelive";
}

PanelReliveParent::~PanelReliveParent() {
    if (inside_) inside_->removeEventListener(vh::PointerEvent::CLICK, this, &PanelReliveParent::onClick);
}

int PanelReliveParent::costOf(double distance) {
    // A distance that is not a number (or negative) costs nothing rather than a wild price.
    if (!(distance > 0)) return 0;
    // The cap is applied while the value is still a double, so a huge distance never reaches the
    // cast to int. 123.4 metres cost 246.
    return static_cast<int>(std::min(2 * distance, static_cast<double>(MAX_COST)));
}

void PanelReliveParent::onSymbolBuilt() {
    inside_ = ScreenParts::find<vh::TimelineClip>(*this, NAME, "inside");
    if (inside_) {
        inside_->stopAt(GOLD_FACE);
        btnClose_ = ScreenParts::find<vh::DisplayObject>(*inside_, NAME, "btnClose");
        btnConfirm_ = ScreenParts::find<vh::DisplayObject>(*inside_, NAME, "btnConfirm");
        btnConfirmMC_ = ScreenParts::find<vh::TimelineClip>(*inside_, NAME, "btnConfirmMC");
    }
    reliveCost = costOf(GameplayMain::distance.get());
    const std::string digits = std::to_string(reliveCost);
    if (btnConfirmMC_) {
        // The frame number is the number of digits and the digits start at child 2. A price of 246
        // selects frame 3 and sets children 2, 3 and 4 to frames 3, 5 and 7.
        btnConfirmMC_->stopAt(static_cast<int>(digits.size()));
        for (std::size_t i = 0; i < digits.size(); ++i) {
            auto digit = std::dynamic_pointer_cast<vh::TimelineClip>(
                static_cast<int>(i) + 2 < btnConfirmMC_->numChildren() ? btnConfirmMC_->getChildAt(static_cast<int>(i) + 2)
                                                                      : nullptr);
            if (digit) digit->stopAt(digits[i] - '0' + 1);
        }
    }
    // No clicks reach the face until the intro has played.
    setPointerChildren(false);
    setFrameScript(OPEN_FRAME, [this] {
        stop();
        setPointerChildren(true);
    });
    GameplayMain::inRelivePanel = true;
    if (inside_) inside_->addEventListener(vh::PointerEvent::CLICK, this, &PanelReliveParent::onClick);
}

void PanelReliveParent::onClick(vh::Event& e) {
    // close() detaches the panel, which may release the last outside reference while this handler
    // still runs.
    auto keep = self();
    if (ScreenParts::hit(e, btnClose_.get())) {
        close(false);
    } else if (ScreenParts::hit(e, btnConfirm_.get()) || ScreenParts::hit(e, btnConfirmMC_.get())) {
        GameStats* stats = Global::gameStats.get();
        // Without a player record or enough gold the panel stays open and gives no answer; gold
        // equal to the price is enough.
        if (!stats || stats->cash() < reliveCost) return;
        stats->addCash(-reliveCost);
        // The price is stored at once, so that a closed application cannot give it back.
        stats->save();
        if (Global::inGameplay) HudController::instance().updateGold();
        close(true);
    }
}

void PanelReliveParent::close(bool bought) {
    if (closed_) return;
    closed_ = true;
    GameplayMain::inRelivePanel = false;
    if (inside_) inside_->removeEventListener(vh::PointerEvent::CLICK, this, &PanelReliveParent::onClick);
    ScreenParts::detach(*this);
    // The callback is moved out and the member cleared before the call, so whatever the answer
    // sets off finds this panel already detached and without a callback.
    auto answer = std::move(callback_);
    callback_ = nullptr;
    if (answer) answer(bought);
}

}  // namespace varnholt
