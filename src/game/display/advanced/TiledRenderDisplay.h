#pragma once

#include <vector>

#include "game/display/advanced/EnvironementDisplay.h"
#include "game/display/advanced/RenderCell.h"
#include "game/display/framer/FrameTask.h"

namespace varnholt {

// A world rendered into a small grid of 1201 by 1001 bitmap cells that wrap around as the
// view moves, so that a large world is drawn as a few bitmaps. The world itself is only
// rendered, never shown; its animated clips stay alive on top as BackgroundAnimClips.
//
// One shared task (made in the scheduler mode current when the first grid is built) checks
// every cell of every live tiled display each frame and re-renders only a cell that wrapped
// (at most a few per frame). A rendering that fails sends "BitmapProblem" on the bus.
class TiledRenderDisplay : public EnvironementDisplay {
public:
    static constexpr int cellWidth = 1200;
    static constexpr int cellHeight = 1000;
    // The design size, set by the camera.
    static int stageWidth;
    static int stageHeight;

    static vh::Ref<TiledRenderDisplay> create(const vh::Ref<vh::DisplayObjectContainer>& world);
    ~TiledRenderDisplay() override;

    // Builds the grid anew around the current view.
    void initGrid();
    void destroy() override;

    // Destroys every live tiled display (newest first) and stops the refresh task.
    static void destroyAll();
    // Rebuilds every live tiled display's grid around the current view.
    static void teleport();
    // The refresh step of the shared task.
    static void refreshAll();
    static const std::vector<TiledRenderDisplay*>& live() { return tU; }

    std::vector<vh::Ref<RenderCell>> grid;
    int gridSizeX = 0;
    int gridSizeY = 0;

private:
    TiledRenderDisplay() = default;
    void makeCell(double x, double y);
    void render(RenderCell& cell, int width, int height);
    void dropCells();
    void refresh();
    void leaveList();

    static std::vector<TiledRenderDisplay*> tU;
    static vh::Ref<FrameTask> ftA;
};

}  // namespace varnholt
