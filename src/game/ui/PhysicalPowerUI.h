#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class PropertyWatcher;
class TextField;
}  // namespace vh

namespace varnholt {

// The hearts display of the title screen, the preparation screen and the hearts shop:
// hearts "/" maximum, the time to the next heart (or "MAX") and a button that opens the
// hearts shop, locked while the hearts are full. It watches the hearts of the player record
// and refreshes on every change; the countdown is refreshed by update(), once a second.
class PhysicalPowerUI : public vh::Sprite {
public:
    static constexpr const char* FULL_TEXT = "MAX";

    ~PhysicalPowerUI() override;
    void onSymbolBuilt() override;

    // The countdown: 600 - the shell's waitTime seconds, as minutes and seconds.
    void update();
    // Ends the click listener and the watch: nothing calls the display afterwards.
    void dispose();

    // The time text of the seconds left to the next heart: the fraction dropped, kept within
    // 0 to 600 ("00:00" to "10:00").
    static std::string timeText(double secondsLeft);

    const vh::Ref<vh::DisplayObject>& addButton() const { return physicalPowerBtn_; }

private:
    void refreshHearts();
    void onClick(vh::Event& e);

    vh::Ref<vh::TextField> curPhysicalPowerTF_;
    vh::Ref<vh::TextField> nxtPhysicalTimerTF_;
    vh::Ref<vh::DisplayObject> physicalPowerBtn_;
    vh::Ref<vh::PropertyWatcher> watch_;
};

}  // namespace varnholt
