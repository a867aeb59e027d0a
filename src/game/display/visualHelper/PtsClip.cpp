/*
 * Writes an amount into a label's bitmap text, then starts the label.
 */
#include "game/display/visualHelper/PtsClip.h"

#include "game/SoundManager.h"

namespace varnholt {

// Gives null at whichever link is missing; both init2 methods then start the label without
// touching a text.
vh::Ref<CustomText> labelText(vh::DisplayObjectContainer& label) {
    if (label.numChildren() == 0) return nullptr;
    auto first = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(label.getChildAt(0));
    if (!first) return nullptr;
    return first->getChild<CustomText>("normalPts");
}

void PtsClip::init2(std::int32_t amount, double) {
    if (auto text = labelText(*this)) {
        if (text->fontClip == "none") text->changeFont(FONT);
        text->spacing = 0;
        text->setText("H" + std::to_string(amount));
        // Measured after setText so that the new digits count: edges at 10 and 50 move the text
        // left by 30.
        const vh::Rectangle b = getChildAt(0)->getBounds(this);
        text->setX(text->x() - (b.left() + b.right()) / 2);
    }
    CoreClip::init();
}

void PtsClipCash::init2(std::int32_t amount) {
    if (auto text = labelText(*this)) {
        text->changeFont(FONT);
        text->spacing = 0;
        text->setText("+" + std::to_string(amount));
    }
    init();
    SoundManager::addSound(LOOT_SOUND);
}

}  // namespace varnholt
