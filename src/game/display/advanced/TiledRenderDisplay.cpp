/*
 * Lays a grid of bitmap cells around the view and renders the matching piece of the world into
 * each. create wraps the world and calls initGrid, which builds the cells and then enters the
 * display in the static list tU. From then on the shared task runs refreshAll, which moves cells
 * that drifted out of range to the opposite side and renders them again. tU holds raw pointers, so
 * a display must leave it before it dies; destroy and the destructor both see to that.
 */
#include "game/display/advanced/TiledRenderDisplay.h"

#include <algorithm>
#include <cmath>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/display/advanced/ClipBasedRenderDisplay.h"
#include "game/display/framer/FrameMaster.h"
#include "platform/display/PixelBuffer.h"

namespace varnholt {

int TiledRenderDisplay::stageWidth = 800;
int TiledRenderDisplay::stageHeight = 480;
std::vector<TiledRenderDisplay*> TiledRenderDisplay::tU;
vh::Ref<FrameTask> TiledRenderDisplay::ftA;

vh::Ref<TiledRenderDisplay> TiledRenderDisplay::create(const vh::Ref<vh::DisplayObjectContainer>& world) {
    vh::Ref<TiledRenderDisplay> d(new TiledRenderDisplay());
    d->wrap(world, true);
    d->initGrid();
    return d;
}

TiledRenderDisplay::~TiledRenderDisplay() { leaveList(); }

void TiledRenderDisplay::leaveList() { std::erase(tU, this); }

void TiledRenderDisplay::initGrid() {
    leaveList();
    // A disabled task is replaced, not enabled again, so the first grid built after destroyAll
    // gets a new one.
    if (!ftA || !ftA->enabled()) ftA = FrameTask::create(&TiledRenderDisplay::refreshAll);
    if (displ && displ->parent()) displ->parent()->removeChild(displ.get());
    dropCells();

    // At unit scale the first cell lands at stage (-1201, -1001) wherever the display is: at
    // display x -500, p.x is 701, so the cell's local x is -701 and its stage x -1201.
    vh::Point p = localToStage({cellWidth + 1.0, cellHeight + 1.0});
    double sx = -p.x;
    double sy = std::trunc(-p.y);
    int rows = 0, cols = 0;
    // For a stage of 800 by 480, oy takes 0 and 1000 and ox takes 0 and 1200, which gives a grid
    // of two by two.
    for (double oy = 0; oy <= stageHeight + cellHeight; oy += cellHeight) {
        ++rows;
        cols = 0;
        for (double ox = 0; ox <= stageWidth + cellWidth; ox += cellWidth) {
            ++cols;
            makeCell(sx + ox, sy + oy);
        }
    }
    gridSizeX = cols;
    gridSizeY = rows;
    tU.push_back(this);
}

void TiledRenderDisplay::makeCell(double x, double y) {
    auto cell = vh::make<RenderCell>();
    cell->setX(std::floor(x));
    cell->setY(std::floor(y));
    render(*cell, cellWidth + 1, cellHeight + 1);
    addChildAt(cell, 0);
    grid.push_back(cell);
}

void TiledRenderDisplay::render(RenderCell& cell, int width, int height) {
    auto data = std::make_shared<vh::PixelBuffer>(width, height, true, 0);
    // In the failure case the cell still takes the new buffer below, so its old picture is gone.
    if (data->width() == 0 || !displ) {
        EvntMed::inst().dispatchEvent(EventCache::event("BitmapProblem"));
    } else {
        double sx = displ->scaleX(), sy = displ->scaleY();
        vh::Matrix m;
        // The shift is applied before the scale, hence the division: at scale 2 a cell at x 1200
        // shifts by -600, and world x 600 lands on pixel 0. A scale of 0 must not divide.
        m.translate(-cell.x() / (sx != 0 ? sx : 1), -cell.y() / (sy != 0 ? sy : 1));
        m.scale(sx, sy);
        data->draw(*displ, m);
    }
    cell.show(std::move(data));
}

void TiledRenderDisplay::dropCells() {
    for (auto it = grid.rbegin(); it != grid.rend(); ++it) {
        (*it)->release();
        removeChild(it->get());
    }
    grid.clear();
}

void TiledRenderDisplay::refresh() {
    // With the default stage the limits are -1680 and 1280 across, -1400 and 880 down. They lie
    // further apart than one grid period (2400 and 2000), so a wrapped cell does not jump straight
    // back.
    const double left = -1.4 * cellWidth, right = stageWidth + 0.4 * cellWidth;
    const double top = -1.4 * cellHeight, bottom = stageHeight + 0.4 * cellHeight;
    for (auto it = grid.rbegin(); it != grid.rend(); ++it) {
        RenderCell& cell = **it;
        vh::Point g = localToStage({cell.x(), cell.y()});
        bool moved = false;
        if (g.y < top) {
            cell.setY(cell.y() + gridSizeY * cellHeight);
            moved = true;
        } else if (g.y > bottom) {
            cell.setY(cell.y() - gridSizeY * cellHeight);
            moved = true;
        }
        if (g.x < left) {
            // With two columns, a cell at stage x -1681 moves by 2400 to 719. A cell moves one
            // period per axis and call, so a big jump of the view needs teleport.
            cell.setX(cell.x() + gridSizeX * cellWidth);
            moved = true;
        } else if (g.x > right) {
            cell.setX(cell.x() - gridSizeX * cellWidth);
            moved = true;
        }
        if (moved) render(cell, cellWidth, cellHeight);
    }
}

void TiledRenderDisplay::refreshAll() {
    // A display destroyed by a listener of "BitmapProblem" leaves the list meanwhile. The
    // copy is kept from frame to frame, so that a steady frame allocates nothing.
    static std::vector<TiledRenderDisplay*> snapshot;
    snapshot.assign(tU.begin(), tU.end());
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (std::find(tU.begin(), tU.end(), *it) != tU.end()) (*it)->refresh();
    }
}

void TiledRenderDisplay::destroy() {
    // Holds the display until the end, since leaving the parent may drop the last other reference.
    auto keep = self();
    dropCells();
    if (auto clipBased = std::dynamic_pointer_cast<ClipBasedRenderDisplay>(displ)) clipBased->destroy();
    displ.reset();
    leaveList();
    if (auto* p = parent()) p->removeChild(this);
    EnvironementDisplay::destroy();
}

void TiledRenderDisplay::destroyAll() {
    while (!tU.empty()) {
        TiledRenderDisplay* d = tU.back();
        auto keep = d->self();
        d->destroy();
        std::erase(tU, d);
    }
    if (ftA) ftA->setEnabled(false);
}

void TiledRenderDisplay::teleport() {
    // A copy is needed because initGrid takes each display out of tU and appends it again.
    std::vector<TiledRenderDisplay*> snapshot = tU;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) (*it)->initGrid();
}

}  // namespace varnholt
