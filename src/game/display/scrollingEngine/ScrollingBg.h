#pragma once

#include <vector>

#include "game/display/scrollingEngine/ScrollingPanel.h"
#include "game/platformerBasics/CoreClip.h"

namespace varnholt {

// An endlessly scrolling background: a container of tall panels that moves by a step of its
// own (the derived ffScroll) and, whenever its top edge is about to come into view, lifts
// its lowest panel to the top (or its top panel to the bottom when moving up) and lets the
// panel redraw itself. One bounds query and at most one panel moved per step.
//
// It starts on the bus event "initializeGameplay" (init): from then on it scrolls in every
// frame of the mode current at that moment, until "destroyAllCoreClips" destroys it with
// its panels.
class ScrollingBg : public CoreClip {
public:
    // Recycle horizontally instead of vertically; the game keeps it false.
    static bool scrollsX;

    ScrollingBg();
    ~ScrollingBg() override;

    void init() override;
    void destroy() override;
    // Joins the panel to the recycling order (vertical: lowest first; horizontal: leftmost
    // first).
    void addPanel(const vh::Ref<ScrollingPanel>& panel);
    const std::vector<vh::Ref<ScrollingPanel>>& panels() const { return toScroll; }

    // One scroll step (the task's function): derived classes move, then call the base.
    virtual void ffScroll();

    double lX = 0, lY = 0;
    vh::Ref<FrameTask> ftScroll;

protected:
    virtual void stopScroll(vh::Event& e);
    virtual void resumeScroll(vh::Event& e);

    std::vector<vh::Ref<ScrollingPanel>> toScroll;
    int stageWidth = 800;
    int stageHeight = 480;

private:
    void onInitializeGameplay(vh::Event& e);
    void sortPanels();
};

}  // namespace varnholt
