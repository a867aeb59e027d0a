#pragma once

#include "game/interfaceUtils/Page.h"

namespace varnholt {

// A page drawn as a timeline clip that plays a "show" section when shown and a "hide"
// section when hidden, and parks itself out of view when the hide section is over.
//
// Timeline contract of a timeline-driven screen (one with a label "show"): labels "show"
// and "hide"; the art stops itself at the end of its "show" section; the "hide" section runs
// to the clip's last frame, whose script (added here) parks the screen. A screen without a
// "show" label simply turns visible and invisible.
//
// A screen starts hidden at (0, 0) with its timeline stopped.
class BasicScreen : public Page {
public:
    static constexpr double PARK_POSITION = 10000;

    BasicScreen();

    // The clip has a frame label "show".
    bool timelineDriven() const { return timelineDriven_; }
    // The child named "symb", when the drawing has one.
    vh::Ref<vh::TimelineClip> theSymb;

    // When not shown, or forced: the page's show, at (0, 0), visible, and a timeline-driven
    // screen plays from "show". A forced show of a shown screen replays its show section
    // without calling the show callback again.
    void show(bool force = false) override;
    // When shown: the page's hide, then the "hide" section (timeline-driven) or invisible.
    void hide() override;

    void onSymbolBuilt() override;

    std::optional<ItemField> publicField(std::string_view name) const override;

protected:
    // Run by the last frame of a timeline-driven screen: invisible, not shown, stopped and
    // parked at (10000, 10000). Subclasses chain their next queued pop-up after calling it.
    virtual void makeInvisible();

private:
    bool timelineDriven_ = false;
};

}  // namespace varnholt
