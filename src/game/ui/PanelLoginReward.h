#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// The daily reward pop-up: the seven days of the streak, the days not yet reached covered,
// and a button that pays the reward of the current day once (through the shell, which also
// clears the pending reward so that it is never paid twice) and closes the pop-up.
class PanelLoginReward : public vh::Sprite {
public:
    static constexpr int DAYS = 7;

    ~PanelLoginReward() override;
    void onSymbolBuilt() override;
    void dispose();

    // The streak day of the record, kept within 1 to 7.
    static int currentDay();
    // The cover of day 2 to 7 (null for others or when the drawing lacks it).
    vh::DisplayObject* cover(int day) const;

private:
    void onClick(vh::Event& e);

    vh::Ref<vh::DisplayObject> btnGetReward_;
    std::array<vh::Ref<vh::DisplayObject>, DAYS + 1> masks_{};
};

}  // namespace varnholt
