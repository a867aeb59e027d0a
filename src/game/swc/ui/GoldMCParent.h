#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class PropertyWatcher;
class TextField;
}  // namespace vh

namespace varnholt {

// The gold counter of the title and preparation screens: the player's gold, rewritten on
// the frame after every change.
class GoldMCParent : public vh::Sprite {
public:
    ~GoldMCParent() override;
    void onSymbolBuilt() override;
    // Ends the watch (the screens that hold a counter call it when they go).
    void dispose();

private:
    void refresh();

    vh::Ref<vh::TextField> goldTF_;
    vh::Ref<vh::PropertyWatcher> watch_;
};

}  // namespace varnholt
