#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
}

namespace varnholt {

// The tip banner: a strip that slides up from the bottom edge with a text (0.8 s), rests
// 5 s, slides back down (0.5 s) and takes itself off the display. One banner serves the
// whole process; a new tip while one shows restarts the slide from the bottom edge and
// drops what was pending for the old one. The game is not paused.
class PanelPrompt : public vh::Sprite {
public:
    static constexpr double RISE_SECONDS = 0.8;
    static constexpr double REST_SECONDS = 5;
    static constexpr double FALL_SECONDS = 0.5;
    // The strip shows but for its lowest units.
    static constexpr double HIDDEN_EDGE = 5;

    ~PanelPrompt() override;
    void onSymbolBuilt() override;

    void showInfo(const std::string& text);
    // Drops the pending moves (and the removal at their end).
    void dispose();

    const vh::Ref<vh::Sprite>& strip() const { return topTFMC_; }

private:
    void slideDown();

    vh::Ref<vh::Sprite> topTFMC_;
    vh::Ref<vh::TextField> tipTF_;
};

}  // namespace varnholt
