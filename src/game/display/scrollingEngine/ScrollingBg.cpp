/*
 * Makes a finite strip of panels scroll endlessly by moving the panel at the trailing end to the
 * leading end. A frame task compares the container's position with that of the previous frame to
 * find the direction; the container itself is not moved here. The recycling relies on toScroll
 * staying sorted along the scroll axis, and it starts only once init() has created the task.
 */
#include "game/display/scrollingEngine/ScrollingBg.h"

#include <algorithm>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "platform/display/Stage.h"

namespace varnholt {

namespace {
// A lifted panel overlaps its new neighbour by this much, so no seam shows.
constexpr double OVERLAP = 3;
// Horizontal recycling starts this far outside the stage.
constexpr double MARGIN_X = 100;
}  // namespace

// Shared by all backgrounds. After a change the panels need sortPanels() before the next
// ffScroll(), which takes front and back as the strip's ends.
bool ScrollingBg::scrollsX = false;

ScrollingBg::ScrollingBg() {
    EvntMed::inst().addEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &ScrollingBg::onInitializeGameplay, 0, true);
}

ScrollingBg::~ScrollingBg() = default;

void ScrollingBg::onInitializeGameplay(vh::Event&) { init(); }

void ScrollingBg::init() {
    CoreClip::init();
    auto& bus = EvntMed::inst();
    // init() may also be called directly; without this removal the event would then set everything
    // up again.
    bus.removeEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &ScrollingBg::onInitializeGameplay);
    bus.addEventListener(BusEvents::BG_STOP_SCROLL, this, &ScrollingBg::stopScroll);
    bus.addEventListener(BusEvents::BG_RESUME_SCROLL, this, &ScrollingBg::resumeScroll);
    // The scheduler holds enabled tasks itself, so on a repeated init() the old one would keep
    // running beside the new one.
    if (ftScroll) ftScroll->setEnabled(false);
    ftScroll = makeTask([this] { ffScroll(); });
    stageWidth = vh::Stage::STAGE_WIDTH;
    stageHeight = vh::Stage::STAGE_HEIGHT;
    lX = x();
    lY = y();
}

void ScrollingBg::addPanel(const vh::Ref<ScrollingPanel>& panel) {
    if (std::find(toScroll.begin(), toScroll.end(), panel) == toScroll.end()) toScroll.push_back(panel);
    sortPanels();
}

// Front is the leftmost panel when scrolling horizontally and the lowest one when scrolling
// vertically.
void ScrollingBg::sortPanels() {
    if (scrollsX) {
        std::stable_sort(toScroll.begin(), toScroll.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
    } else {
        std::stable_sort(toScroll.begin(), toScroll.end(), [](const auto& a, const auto& b) { return a->y() > b->y(); });
    }
}

void ScrollingBg::ffScroll() {
    // Tracking the position while empty keeps earlier movement from counting as one large step
    // when the first panel arrives.
    if (toScroll.empty()) {
        lX = x();
        lY = y();
        return;
    }
    const vh::Rectangle r = getBounds(nullptr);
    if (!scrollsX) {
        const double d = y() - lY;
        const double h = height() / (scaleY() != 0 ? scaleY() : 1);
        // Looks one step ahead: at 10 per frame the lowest panel moves up once the strip's top
        // reaches -10, before a gap can open at 0. At most one panel moves per frame.
        if (d > 0 && r.top() >= -d) {
            auto panel = toScroll.front();
            toScroll.erase(toScroll.begin());
            // With panels 600 high at y 0 and -597, h is 1197, so the lower one goes to -1194 and
            // overlaps the other by 3.
            panel->setY(panel->y() - (h - OVERLAP));
            panel->replaced();
            toScroll.push_back(panel);
        } else if (d < 0 && r.bottom() <= stageHeight - d) {
            auto panel = toScroll.back();
            toScroll.pop_back();
            panel->setY(panel->y() + (h - OVERLAP));
            panel->replaced();
            toScroll.insert(toScroll.begin(), panel);
        }
        lY = y();
    } else {
        const double d = x() - lX;
        const double w = width() / (scaleX() != 0 ? scaleX() : 1);
        if (d < 0 && r.right() <= stageWidth + MARGIN_X) {
            auto panel = toScroll.front();
            toScroll.erase(toScroll.begin());
            panel->setX(panel->x() + (w - OVERLAP));
            panel->replaced();
            toScroll.push_back(panel);
        } else if (d > 0 && r.left() >= -MARGIN_X) {
            auto panel = toScroll.back();
            toScroll.pop_back();
            panel->setX(panel->x() - (w - OVERLAP));
            panel->replaced();
            toScroll.insert(toScroll.begin(), panel);
        }
        lX = x();
    }
}

void ScrollingBg::stopScroll(vh::Event&) {}

void ScrollingBg::resumeScroll(vh::Event&) {
    if (Global::gameStats) Global::gameStats->save();
    if (ftScroll) ftScroll->setEnabled(true);
    EvntMed::inst().dispatchEvent(EventCache::event("e_change_bg"));
}

void ScrollingBg::destroy() {
    auto keep = self();
    for (auto& panel : toScroll) {
        panel->destroy();
        removeChild(panel.get());
    }
    toScroll.clear();
    auto& bus = EvntMed::inst();
    // Needed when destroy() comes before init(), while this listener is still registered.
    bus.removeEventListener(BusEvents::INITIALIZE_GAMEPLAY, this, &ScrollingBg::onInitializeGameplay);
    bus.removeEventListener(BusEvents::BG_STOP_SCROLL, this, &ScrollingBg::stopScroll);
    bus.removeEventListener(BusEvents::BG_RESUME_SCROLL, this, &ScrollingBg::resumeScroll);
    if (ftScroll) {
        ftScroll->setEnabled(false);
        ftScroll.reset();
    }
    CoreClip::destroy();
}

}  // namespace varnholt
