#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
class TimelineClip;
}  // namespace vh

namespace varnholt {

class PotionImgMCParent;

// The potion row of the property tab (`potion`, levels 0 to 7). It opens once the player
// has reached floor 3; its picture shows the potion already owned (the level-1 potion under
// its lock before the first buy). At level 7 it shows "MAX" in place of the price tag and
// takes no more presses. It reads the record only when it refreshes.
class PotionUpgradeItemParent : public vh::Sprite {
public:
    static constexpr int TOP_LEVEL = 7;
    static constexpr int OPEN_FLOOR = 3;

    ~PotionUpgradeItemParent() override;
    void onSymbolBuilt() override;
    // Shows the record's potion level and whether the row is open.
    void updateContent();
    // Stops listening for presses.
    void dispose();

    int potionLevel() const { return potionLevel_; }
    bool listening() const { return listening_; }
    // The price of the next level, or -1 at the top.
    static int nextPrice(int level);

private:
    void onClick(vh::Event& e);
    void listen(bool on);
    void showTop();

    int potionLevel_ = 1;
    bool listening_ = false;
    bool atTop_ = false;
    vh::Ref<PotionImgMCParent> potionUpgradeImg_;
    vh::Ref<vh::TextField> introTF_, costTF_;
    vh::Ref<vh::DisplayObject> needLockMC_, costBtn_, maxBtn_;
    vh::Ref<vh::TimelineClip> levelMC_;
};

}  // namespace varnholt
