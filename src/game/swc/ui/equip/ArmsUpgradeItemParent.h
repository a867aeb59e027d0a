#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace vh {
class PropertyWatcher;
}

namespace varnholt {

// The weapon row (`damage`). Its sixth buy opens the final-weapon overlay when the mission
// "weaponLvMax" is among the chosen ones; when the overlay then sets `damage` to 7, the row
// moves to level 7 without payment. The watch of `damage` ends with the row.
class ArmsUpgradeItemParent : public DetailItemParent {
public:
    static constexpr int FINAL_WEAPON = 7;
    static constexpr const char* FINAL_MISSION = "weaponLvMax";

    ArmsUpgradeItemParent();
    void onSymbolBuilt() override;
    void upgrade() override;
    void dispose() override;

private:
    vh::Ref<vh::PropertyWatcher> watch_;
};

}  // namespace varnholt
