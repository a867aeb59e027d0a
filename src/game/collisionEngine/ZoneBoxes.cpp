#include "game/collisionEngine/ZoneBoxes.h"

#include <algorithm>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "platform/display/Shape.h"

namespace varnholt {

namespace {

// The one instance the display layer's change hook reaches.
ZoneBoxes* hooked = nullptr;

// Compacting the parts pays once this many entries are unused and they make half of all.
constexpr std::size_t MIN_PARTS_WASTE = 256;

}  // namespace

ZoneBoxes::ZoneBoxes() {
    hooked = this;
    vh::DisplayObject::setChangeHook(&ZoneBoxes::onChange);
}

void ZoneBoxes::onChange(std::uint32_t mark) {
    // Marks left on objects that have since left their zone only cost a look.
    if (hooked && mark - 1 < hooked->keeps_.size()) hooked->keeps_[mark - 1].marked = true;
}

void ZoneBoxes::resize(std::size_t count) {
    if (count > keeps_.size()) keeps_.resize(count);
}

void ZoneBoxes::take(std::uint32_t slot, CollisionClip& zone) {
    Keep& k = keeps_[slot];
    partsWasted_ += k.room;
    k = Keep();
    zone.setChangeMark(slot + 1);
}

void ZoneBoxes::release(std::uint32_t slot, CollisionClip& zone) {
    const std::uint32_t mark = slot + 1;
    if (zone.changeMark() == mark) zone.setChangeMark(0);
    if (const auto* children = zone.childList())
        for (const auto& c : *children)
            if (c && c->changeMark() == mark) c->setChangeMark(0);
    Keep& k = keeps_[slot];
    partsWasted_ += k.room;
    k = Keep();
}

void ZoneBoxes::keepMakeUp(std::uint32_t slot, CollisionClip& zone) {
    Keep& k = keeps_[slot];
    const std::uint32_t mark = slot + 1;
    vh::Rectangle ownDrawing;
    bool drawsItself = false;
    zone.addContentBounds(vh::Matrix(), true, ownDrawing, drawsItself);
    k.kept = !zone.clipRect() && !drawsItself;
    k.own = zone.contentMatrix();
    std::uint32_t count = 0;
    const auto* children = zone.childList();
    if (children) {
        for (const auto& c : *children) {
            const auto* shape = dynamic_cast<const vh::Shape*>(c.get());
            if (!shape || shape->clipRect()) {
                k.kept = false;
                continue;
            }
            // Only shapes carry the zone's mark: any other child may be a zone itself.
            c->setChangeMark(mark);
            if (shape->graphics().drawsAnything()) ++count;
        }
    }
    if (!k.kept) {
        k.count = 0;
        return;
    }
    if (count > k.room) {
        partsWasted_ += k.room;
        k.first = k.room = 0;
        if (partsWasted_ >= MIN_PARTS_WASTE && partsWasted_ * 2 >= parts_.size()) compactParts();
        k.first = static_cast<std::uint32_t>(parts_.size());
        k.room = count;
        parts_.resize(parts_.size() + count);
    }
    k.count = count;
    Part* part = parts_.data() + k.first;
    if (children) {
        for (const auto& c : *children) {
            const auto* shape = static_cast<const vh::Shape*>(c.get());
            if (!shape->graphics().drawsAnything()) continue;
            *part++ = Part{c->contentMatrix(), shape->graphics().bounds(true)};
        }
    }
}

void ZoneBoxes::compactParts() {
    std::vector<Part> kept;
    kept.reserve(parts_.size() - partsWasted_);
    for (Keep& k : keeps_) {
        const std::uint32_t first = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), parts_.begin() + k.first, parts_.begin() + k.first + k.room);
        k.first = first;
    }
    parts_ = std::move(kept);
    partsWasted_ = 0;
}

void ZoneBoxes::walkChain(const vh::DisplayObject* owner, std::uint64_t latest) {
    chain_.owner = owner;
    chain_.stamp = latest;
    chain_.version = 0;
    chain_.depth = 0;
    for (const vh::DisplayObject* p = owner; p; p = p->parent()) {
        chain_.version = std::max(chain_.version, p->displayVersion());
        if (chain_.depth < Chain::KEPT) chain_.links[chain_.depth] = p;
        ++chain_.depth;
    }
}

void ZoneBoxes::refresh(std::uint32_t slot, ZoneState& s) {
    Keep& k = keeps_[slot];
    const std::uint64_t latest = vh::DisplayObject::latestDisplayVersion();
    if (k.stamp == latest) return;
    k.stamp = latest;
    CollisionClip& zone = *s.clip;
    if (k.marked) {
        k.marked = false;
        s.owner = zone.parent();
        s.on = zone.alpha() > ON_ALPHA;
        keepMakeUp(slot, zone);
        k.depth = -1;
    }
    if (!k.kept) {
        s.box = zone.getBounds(nullptr);
        return;
    }
    // The zones of one owner lie in neighbouring slots: its chain is walked once for them
    // while nothing changes.
    if (s.owner != chain_.owner || latest != chain_.stamp) walkChain(s.owner, latest);
    if (chain_.version == k.chainVersion && chain_.depth == k.depth) return;
    k.chainVersion = chain_.version;
    k.depth = chain_.depth;
    // The steps of getBounds(nullptr) for this make-up: the concatenated matrix from the zone
    // up, every drawn child's rectangle under its matrix times that one, gathered into one
    // box; the origin without any.
    vh::Matrix m;
    m.concat(k.own);
    if (chain_.depth <= Chain::KEPT) {
        for (std::int32_t i = 0; i < chain_.depth; ++i) m.concat(chain_.links[i]->contentMatrix());
    } else {
        for (const vh::DisplayObject* p = s.owner; p; p = p->parent()) m.concat(p->contentMatrix());
    }
    const Part* part = parts_.data() + k.first;
    const Part* end = part + k.count;
    if (part == end) {
        const vh::Point o = m.transformPoint({0, 0});
        s.box = {o.x, o.y, 0, 0};
        return;
    }
    vh::Rectangle out = vh::Matrix::multiply(part->matrix, m).transformRect(part->rect);
    for (++part; part != end; ++part) {
        const vh::Rectangle r = vh::Matrix::multiply(part->matrix, m).transformRect(part->rect);
        const double l = std::min(out.left(), r.left()), t = std::min(out.top(), r.top());
        const double rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
        out = {l, t, rr - l, b - t};
    }
    s.box = out;
}

}  // namespace varnholt
