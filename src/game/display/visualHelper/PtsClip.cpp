#include "game/display/visualHelper/PtsClip.h"

#include "game/SoundManager.h"

namespace varnholt {

namespace {
// The look of the bitmap font clips, for the labels drawn as text fields.
constexpr std::uint32_t FONT6_GOLD = 0xFFD23C;
}

vh::Ref<vh::TextField> labelText(vh::DisplayObjectContainer& label) {
    if (label.numChildren() == 0) return nullptr;
    auto first = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(label.getChildAt(0));
    if (!first) return nullptr;
    return first->getChild<vh::TextField>("normalPts");
}

void PtsClip::init2(std::int32_t amount, double) {
    if (auto text = labelText(*this)) {
        vh::TextFormat f = text->defaultTextFormat();
        f.letterSpacing = 0;
        text->setDefaultTextFormat(f);
        text->setText("H" + std::to_string(amount));
        const vh::Rectangle b = getChildAt(0)->getBounds(this);
        text->setX(text->x() - (b.left() + b.right()) / 2);
    }
    CoreClip::init();
}

void PtsClipCash::init2(std::int32_t amount) {
    if (auto text = labelText(*this)) {
        vh::TextFormat f = text->defaultTextFormat();
        f.color = FONT6_GOLD;
        f.letterSpacing = 0;
        text->setDefaultTextFormat(f);
        text->setText("+" + std::to_string(amount));
    }
    init();
    SoundManager::addSound(LOOT_SOUND);
}

}  // namespace varnholt
