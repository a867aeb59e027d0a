/*
 * Moves the tip strip with two chained tweens: showInfo() sets the text and starts the rise, whose
 * end calls slideDown(), whose end takes the banner off the display. Putting the banner on the
 * display is left to the caller.
 */
#include "game/ui/PanelPrompt.h"

#include <cmath>

#include "game/ui/ScreenParts.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/TimeTweens.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelPrompt";
constexpr int TEXT_CHILD = 1;
constexpr double STAGE_HEIGHT = vh::Stage::STAGE_HEIGHT;
}  // namespace

PanelPrompt::~PanelPrompt() { dispose(); }

void PanelPrompt::onSymbolBuilt() {
    topTFMC_ = ScreenParts::find<vh::Sprite>(*this, NAME, "topTFMC");
    if (topTFMC_ && topTFMC_->numChildren() > TEXT_CHILD)
        tipTF_ = std::dynamic_pointer_cast<vh::TextField>(topTFMC_->getChildAt(TEXT_CHILD));
    if (topTFMC_ && !tipTF_) std::cerr << "ui: PanelPrompt: the strip's second child is no text field\n";
}

void PanelPrompt::showInfo(const std::string& text) {
    if (!topTFMC_) return;
    // Otherwise the old tip's pending fall could pull the new one down and detach the banner
    // early.
    vh::TimeTweens::killTweensOf(topTFMC_.get());
    topTFMC_->setY(STAGE_HEIGHT);
    if (tipTF_) {
        tipTF_->setText(text);
        // Centres the text in the strip on a whole unit: heights of 60 and 31 give 14.5, cut to
        // 14.
        tipTF_->setY(std::trunc((topTFMC_->height() - tipTF_->textHeight()) / 2));
    }
    const double stripHeight = topTFMC_->height();
    // A weak reference, so the pending tween does not keep the banner alive and does nothing once
    // it is gone.
    std::weak_ptr<vh::DisplayObject> weak = weak_from_this();
    // A strip 60 high rises by 55, leaving its lowest 5 units below the stage.
    vh::TimeTweens::to(topTFMC_, RISE_SECONDS, {vh::TweenProperty("y", STAGE_HEIGHT - stripHeight + HIDDEN_EDGE)},
                       vh::TimeTweenOptions().onComplete([weak] {
                           if (auto self = std::static_pointer_cast<PanelPrompt>(weak.lock())) self->slideDown();
                       }));
}

void PanelPrompt::slideDown() {
    std::weak_ptr<vh::DisplayObject> weak = weak_from_this();
    vh::TimeTweens::to(topTFMC_, FALL_SECONDS, {vh::TweenProperty("y", STAGE_HEIGHT)},
                       vh::TimeTweenOptions().delay(REST_SECONDS).onComplete([weak] {
                           if (auto self = weak.lock()) ScreenParts::detach(*self);
                       }));
}

void PanelPrompt::dispose() {
    if (topTFMC_) vh::TimeTweens::killTweensOf(topTFMC_.get());
}

}  // namespace varnholt
