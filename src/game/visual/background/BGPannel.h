#pragma once

#include <string>
#include <vector>

#include "game/display/scrollingEngine/ScrollingPanel.h"
#include "platform/core/Ref.h"

namespace varnholt {

// Base of the back-wall panels: one 860 by 1200 picture of the tower and a few random
// decorations on it, chosen by the tower section (1 dungeon, 2 crystal halls, 3 open sky,
// 4 night summit). The section and the count of turns are shared by every back-wall panel
// and start anew with each new panel pair. Random draws come from the game's generator.
class BGPannel : public ScrollingPanel {
public:
    static constexpr const char* E_CHANGE_BG = "e_change_bg";
    static constexpr double PICTURE_WIDTH = 860;
    static constexpr double PICTURE_HEIGHT = 1200;

    // 0 before the first change, then 1 to 4.
    static int section;
    // Turns of the BgPanel1 panel since the last section change.
    static int level;

    BGPannel();

    // Places an image at a random spot of the picture, on top of the panel, and records it.
    void addMiscObjects(const vh::Ref<vh::DisplayObject>& image);
    void freeMiscObjects();
    void randomChainAndTorch();
    void randomSparkle();
    void randomCloud();
    void randomCloudAlot();
    void randomStar();

    vh::Ref<vh::DisplayObject> backgImage;
    std::vector<vh::Ref<vh::DisplayObject>> miscobjects;

protected:
    virtual void drawStage() {}
    // Swaps the picture for `name` at (x, y), sized to 860 by 1200, on top of the panel.
    void showPicture(const std::string& name, double x, double y);
    // The old decorations leave and the current section's set is placed on top.
    void refreshDecorations();

private:
    void addWithChance(const std::string& name, double chance);
    void addScaled(const std::string& name, double maxExtra);
};

}  // namespace varnholt
