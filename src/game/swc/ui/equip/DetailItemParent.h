#pragma once

#include <string>

#include "game/management/StatsTable.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
class TimelineClip;
}  // namespace vh

namespace varnholt {

class GameStats;

// One upgrade row of the equipment or property tab: the item at its level (level picture
// and pips), the description of that level and the price of the next one. A press anywhere
// on the row buys the next level with gold; at the top level the price tag gives way to the
// "MAX" marker and the row takes no more presses.
//
// The row classes differ in the player-record field and the upgrade line they use; the
// field is read once, when the row is built.
class DetailItemParent : public vh::Sprite {
public:
    using Line = StatsLine<StatsTable::Entry>;
    // Levels a gold buy reaches; the weapon's level 7 comes only with the final weapon.
    static constexpr int TOP_LEVEL = 6;
    static constexpr double FADE_S = 0.1;
    static constexpr double FADE_ALPHA = 0.1;
    // A description shorter than this is nudged down to sit in the middle of the row.
    static constexpr double SHORT_TEXT = 20;

    ~DetailItemParent() override;
    void onSymbolBuilt() override;

    // Raises the row's field and the shown level by one, refreshes the row and writes the
    // player record.
    virtual void upgrade();
    // Stops listening for presses and ends the row's watches.
    virtual void dispose();

    int curLevel() const { return curLevel_; }
    bool listening() const { return listening_; }
    // The price of the next level, or -1 at the top.
    int nextPrice() const;
    const std::string& textKey() const { return textKey_; }

protected:
    DetailItemParent(std::string textKey, const Line& line, int GameStats::*field);

    // Shows `level` and writes the record (the buy and the final weapon).
    void upgradeTo(int level);
    int GameStats::*field() const { return field_; }

private:
    void onClick(vh::Event& e);
    void showLevel(bool fade);
    void showTop();
    void listen(bool on);
    int pictureFrames() const;

    std::string textKey_;
    const Line* statsArr_;
    int GameStats::*field_;
    int curLevel_ = 0;
    bool listening_ = false;
    bool atTop_ = false;
    double introY_ = 0;
    vh::Ref<vh::TextField> introTF_, costTF_;
    vh::Ref<vh::TimelineClip> canUpgradeItem_, levelMC_;
    vh::Ref<vh::DisplayObject> costBtn_, maxBtn_;
};

}  // namespace varnholt
