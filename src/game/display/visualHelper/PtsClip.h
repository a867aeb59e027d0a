#pragma once

#include <cstdint>
#include <string>

#include "game/display/visualHelper/MiniClip.h"
#include "game/interfaceUtils/multiLang/CustomText.h"

namespace varnholt {

// The "normalPts" bitmap-font text inside a label's first child, or null.
vh::Ref<CustomText> labelText(vh::DisplayObjectContainer& label);

// A floating number label (the speed gain, symbol "objects.speedAddClip"): "H" and the value,
// centred on the clip's origin; it ends when its timeline sends "destroy" on it.
class PtsClip : public CoreClip {
public:
    // The font of a label whose drawn text names none (symbol files carry no text settings).
    static constexpr const char* FONT = "it_font0";
    // Lays the text out before measuring, so call it once the label is made; the multiplier
    // is not used.
    void init2(std::int32_t amount, double multiplier = 1);
};

// The gold gain label (symbol "objects.ptsClipCashClip"): "+" and the amount in the gold
// font; plays once and ends on its last frame. init2 also plays the loot sound.
class PtsClipCash : public MiniClip {
public:
    static constexpr const char* FONT = "it_font6";
    static constexpr const char* LOOT_SOUND = "ingame_loot_00";
    void init2(std::int32_t amount);
};

// The life gain label (symbol "objects.ptsClipLives", a heart without a number): init makes
// it play once and end on its last frame.
class PtsClipHealth : public MiniClip {};

}  // namespace varnholt
