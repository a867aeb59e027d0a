#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// The final-weapon overlay: when its weapon animation (its third child) has played and left
// the stage, the overlay takes itself away and gives the player the final weapon (damage 7),
// writing the record at once.
class ActivateFinalWeaponUI : public vh::Sprite {
public:
    static constexpr int FINAL_DAMAGE = 7;
    ~ActivateFinalWeaponUI() override;
    void onSymbolBuilt() override;

private:
    void onWeaponGone(vh::Event& e);

    vh::Ref<vh::DisplayObject> weapon_;
};

}  // namespace varnholt
