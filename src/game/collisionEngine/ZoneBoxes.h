#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace varnholt {

class CollisionClip;

// What the collision search reads of a zone, by slot.
struct ZoneState {
    vh::Rectangle box;
    const vh::DisplayObject* owner = nullptr;
    CollisionClip* clip = nullptr;
    bool on = false;
    // The zone's canColParent, read when it is filed.
    bool meetsOwnZones = true;
    // Registered with the engine (between join and leave): the zone is inEngine().
    bool joined = false;
};

// The stage boxes of the engine's zones, by slot, brought up to date reading as few display
// objects as possible.
//
// A zone's box is getBounds(nullptr), to the last bit. It depends on the zone's own make-up
// (its matrix, alpha, drawing and children) and on the placements of its owner and the
// owner's ancestors. The make-up is kept here: the zone and its children carry the zone's
// change mark, so any change of them marks the slot and the make-up is read again at the
// next look; until then the zone and its children are not read at all. The ancestors are
// read on each look (their largest display version and their number; unique, increasing
// versions mean any change or move on the path raises the largest), and only when they
// changed is the box worked out again, from the kept make-up with the arithmetic of
// getBounds.
//
// The kept form serves zones that draw nothing themselves, have no clip rectangle and hold
// only shapes without one (every drawn kind of zone); any other zone is measured by
// getBounds whenever any display object has changed.
//
// One per process (the engine's): the display layer's change hook reaches it.
class ZoneBoxes {
public:
    // A zone takes part in contacts only above this alpha; code switches zones off with 0.2.
    static constexpr double ON_ALPHA = 0.5;

    ZoneBoxes();
    ZoneBoxes(const ZoneBoxes&) = delete;
    ZoneBoxes& operator=(const ZoneBoxes&) = delete;

    // Room for slots 0..count-1.
    void resize(std::size_t count);
    // The slot now holds `zone`: the zone carries its mark and is read at the next look.
    void take(std::uint32_t slot, CollisionClip& zone);
    // The slot lets its zone go: the marks it put on the zone and its children are taken off.
    void release(std::uint32_t slot, CollisionClip& zone);
    // Brings s (the state of the slot's zone) up to date: box, owner and whether it is on.
    void refresh(std::uint32_t slot, ZoneState& s);
    // Starts loading what the next refresh of the slot reads of its owner.
    void prefetch(std::uint32_t slot, const ZoneState& s) const {
        const Keep& k = keeps_[slot];
        // A marked zone's owner may be gone: it is read again from the zone.
        if (!k.marked && s.owner) s.owner->prefetchPlacement();
    }

private:
    struct Part {
        vh::Matrix matrix;
        vh::Rectangle rect;
    };
    struct Keep {
        // The zone's content matrix while its make-up is kept.
        vh::Matrix own;
        // The largest display version from the owner to the root and their number, at the
        // last box worked out.
        std::uint64_t chainVersion = 0;
        std::int32_t depth = -1;
        // The latest display version at the last look: while it stays, nothing changed.
        std::uint64_t stamp = 0;
        // The kept drawn parts: parts_[first .. first + count), with room for `room`.
        std::uint32_t first = 0, count = 0, room = 0;
        bool marked = true;
        bool kept = false;
    };

    static void onChange(std::uint32_t mark);
    void keepMakeUp(std::uint32_t slot, CollisionClip& zone);
    void compactParts();

    // The chain of the owner last walked, from the owner up: its largest display version and
    // its length, and its first links, while the latest display version was `stamp`.
    struct Chain {
        static constexpr std::int32_t KEPT = 16;
        const vh::DisplayObject* owner = nullptr;
        std::uint64_t stamp = 0;
        std::uint64_t version = 0;
        std::int32_t depth = 0;
        std::array<const vh::DisplayObject*, KEPT> links{};
    };
    void walkChain(const vh::DisplayObject* owner, std::uint64_t latest);
    Chain chain_;

    std::vector<Keep> keeps_;
    std::vector<Part> parts_;
    // Entries of parts_ no slot uses any more.
    std::size_t partsWasted_ = 0;
};

}  // namespace varnholt
