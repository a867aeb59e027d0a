#include "game/collisionEngine/CollisionHandler.h"

#include <algorithm>
#include <cmath>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

namespace {

// Length of one step of the slide that undoes a pair's relative motion, in units.
constexpr double SLIDE_STEP = 2;
// The slide stops once the overlap is this thin (or thinner) in either direction.
constexpr double SLIDE_MIN_OVERLAP = 3;
// An overlap at least this high can push sideways, at least this wide up or down.
constexpr double SIDE_MIN_OVERLAP = 4;
// A platform holds a zone up when the zone sank into it by at most its relative downward
// speed plus this many units: it came down onto it within about one frame.
constexpr double LANDING_TOLERANCE = 8;
// A vertical push leaves this much overlap, so that the contact holds in the next pass.
constexpr double KEEP_OVERLAP = 2;
// Margin of the corner rules between a vertical and a sideways contact, in units.
constexpr double CORNER_MARGIN = 6;
// Start values of the running extremes of a side's contacts.
constexpr double EXTREME_LOW = 10000000;
constexpr double EXTREME_HIGH = -1000000;

// The contacts of one side of a pushed zone, summed up.
struct Side {
    double left = EXTREME_LOW;
    double right = EXTREME_HIGH;
    double top = EXTREME_LOW;
    double bottom = EXTREME_HIGH;
    CollisionClip* clip = nullptr;
    int priority = 0;
};

// Which edge names a side's kept contact: the last entry lying on the side's extreme.
enum class KeepBy { top, bottom, left, right };

Side summarise(const std::vector<CollisionEffectVO>& contacts, KeepBy keep) {
    Side s;
    for (const CollisionEffectVO& c : contacts) {
        const vh::Rectangle& r = c.colZone;
        s.left = std::min(s.left, r.left());
        s.right = std::max(s.right, r.right());
        s.top = std::min(s.top, r.top());
        s.bottom = std::max(s.bottom, r.bottom());
        bool onExtreme = false;
        switch (keep) {
            case KeepBy::top: onExtreme = r.top() == s.top; break;
            case KeepBy::bottom: onExtreme = r.bottom() == s.bottom; break;
            case KeepBy::left: onExtreme = r.left() == s.left; break;
            case KeepBy::right: onExtreme = r.right() == s.right; break;
        }
        if (onExtreme) s.clip = c.clip;
        s.priority = std::max(s.priority, c.clip->priority);
    }
    return s;
}

// The rectangle of one side, if the side has contacts and has not been ruled out.
struct Box {
    bool exists = false;
    vh::Rectangle rect;

    Box& operator=(const vh::Rectangle& r) {
        exists = true;
        rect = r;
        return *this;
    }
    explicit operator bool() const { return exists; }
    const vh::Rectangle& operator*() const { return rect; }
    const vh::Rectangle* operator->() const { return &rect; }
    void reset() { exists = false; }
};

bool sameEdges(const vh::Rectangle& a, const vh::Rectangle& b) { return a.left() == b.left() && a.right() == b.right(); }
bool widerThanHigh(const vh::Rectangle& r) { return r.width > r.height; }
bool higherThanWide(const vh::Rectangle& r) { return r.height > r.width; }

// The corner rules: whether a vertical side gives way to a sideways one, and a sideways one
// to a kept vertical one.
bool topFails(const vh::Rectangle& t, const Box& r, const Box& l) {
    if (r && (sameEdges(t, *r) ? widerThanHigh(t)
                               : t.right() < r->right() + CORNER_MARGIN && t.top() > r->top() - CORNER_MARGIN))
        return true;
    return l && (sameEdges(t, *l) ? widerThanHigh(t)
                                  : t.left() > l->left() - CORNER_MARGIN && t.top() > l->top() - CORNER_MARGIN);
}

bool bottomFails(const vh::Rectangle& b, const Box& r, const Box& l) {
    if (r && (sameEdges(b, *r) ? higherThanWide(b)
                               : b.right() < r->right() + CORNER_MARGIN && b.bottom() < r->bottom() + CORNER_MARGIN))
        return true;
    return l && (sameEdges(b, *l) ? higherThanWide(b)
                                  : b.left() > l->left() - CORNER_MARGIN && b.bottom() < l->bottom() + CORNER_MARGIN);
}

bool rightFails(const vh::Rectangle& r, const Box& t, const Box& b) {
    if (t && (sameEdges(*t, r) ? widerThanHigh(*t)
                               : t->top() < r.top() + CORNER_MARGIN && t->right() > r.right() + CORNER_MARGIN))
        return true;
    return b && (sameEdges(*b, r) ? widerThanHigh(*b)
                                  : b->bottom() > r.bottom() - CORNER_MARGIN && b->right() < r.right() + CORNER_MARGIN);
}

bool leftFails(const vh::Rectangle& l, const Box& t, const Box& b) {
    if (t && (sameEdges(*t, l) ? widerThanHigh(*t)
                               : t->top() < l.top() + CORNER_MARGIN && t->left() < l.left() + CORNER_MARGIN))
        return true;
    return b && (sameEdges(*b, l) ? widerThanHigh(*b)
                                  : b->bottom() > l.bottom() - CORNER_MARGIN && b->left() < l.left() + CORNER_MARGIN);
}

// Of two contacts x and y of zone z on opposite sides, whether x is the one kept: the one
// that cannot move, else the one of lower priority, else by z's tie-break value.
bool keepsFirst(const CollisionClip& x, const CollisionClip& y, double tieBreak) {
    if (x.mayMove != y.mayMove) return !x.mayMove;
    if (x.priority != y.priority) return x.priority < y.priority;
    return tieBreak < 0;
}

void clearSides(CollisionClip& z) {
    z.rightArr.clear();
    z.leftArr.clear();
    z.topArr.clear();
    z.botArr.clear();
}

}  // namespace

CollisionHandler::CollisionHandler() {
    pushEvent_.directions.reserve(4);
}

void CollisionHandler::setContactContainer(vh::DisplayObjectContainer* container) {
    gC = container;
    gCTracked_ = container;
    gCLife_ = container ? container->lifeline() : std::weak_ptr<const void>();
}

const vh::DisplayObject* CollisionHandler::contactSpace() const {
    if (gC && gC == gCTracked_ && gCLife_.expired()) return nullptr;
    return gC;
}

std::uint64_t CollisionHandler::pairId(const CollisionClip& a, const CollisionClip& b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a.id, b.id));
    const auto hi = static_cast<std::uint32_t>(std::max(a.id, b.id));
    return (std::uint64_t(lo) << 32) | hi;
}

bool CollisionHandler::recorded(const CollisionClip& a, const CollisionClip& b) const {
    return pairs_.contains(pairId(a, b));
}

bool CollisionHandler::checkCollision(CollisionClip& a, CollisionClip& b) {
    if (!pairs_.insert(pairId(a, b))) return false;
    if (a.material && b.material && (a.mayMove || b.mayMove)) {
        choosePushed(a, b);
        return true;
    }
    a.getTouched(&b);
    b.getTouched(&a);
    return true;
}

// The zone that cannot move, or the one of lower priority, stays put and the other is
// pushed; when neither outranks the other both are, the second one first.
void CollisionHandler::choosePushed(CollisionClip& a, CollisionClip& b) {
    CollisionClip* pushed = &a;
    CollisionClip* other = &b;
    bool bothSides = false;
    if (!a.mayMove) {
        pushed = &b, other = &a;
        pushList_.push_back(&b);
    } else if (!b.mayMove) {
        pushList_.push_back(&a);
    } else if (a.priority > b.priority) {
        pushList_.push_back(&a);
    } else if (b.priority > a.priority) {
        pushed = &b, other = &a;
        pushList_.push_back(&b);
    } else {
        bothSides = true;
        pushList_.push_back(&b);
        pushList_.push_back(&a);
    }
    classify(*pushed, *other, bothSides);
}

// Files q in the side lists of p (and, with both sides, p in those of q) by where their
// overlap lies once the pair's relative motion is undone: q's box slides back along it in
// steps of 2 units until the overlap is thin in one direction, which tells from which side
// p came in. Every entry records the overlap as it was found.
void CollisionHandler::classify(CollisionClip& p, CollisionClip& q, bool bothSides) {
    const vh::DisplayObject* space = contactSpace();
    const vh::Rectangle a = p.getBounds(space);
    vh::Rectangle b = q.getBounds(space);
    p.mBds2 = a;
    q.mBds2 = b;
    const vh::Rectangle found = a.intersection(b);
    vh::Rectangle overlap = found;

    const double rx = p.vX - q.vX;
    const double ry = p.vY - q.vY;
    const double theta = std::atan2(ry, rx);
    const double stepX = SLIDE_STEP * std::cos(theta);
    const double stepY = SLIDE_STEP * std::sin(theta);
    double steps = std::max(std::abs(rx), std::abs(ry));

    p.getTouched(&q);
    q.getTouched(&p);

    while (overlap.width > SLIDE_MIN_OVERLAP && overlap.height > SLIDE_MIN_OVERLAP && steps > 0) {
        b.offset(stepX, stepY);
        overlap = b.intersection(a);
        steps -= 1;
    }
    p.mBds = a;
    q.mBds = b;

    if (overlap.height >= SIDE_MIN_OVERLAP && !p.platform && !q.platform) {
        if (overlap.left() <= a.left() && overlap.right() < a.right()) {
            p.rightArr.emplace_back(&q, found);
            if (bothSides) q.leftArr.emplace_back(&p, found);
        } else if (overlap.right() >= a.right() && overlap.left() > a.left()) {
            if (bothSides) q.rightArr.emplace_back(&p, found);
            p.leftArr.emplace_back(&q, found);
        }
    }
    if (overlap.width >= SIDE_MIN_OVERLAP) {
        if (overlap.top() <= a.top() && overlap.bottom() < a.bottom() && !q.platform) {
            // q is above p. When p is a platform, q stands on it only if q came down onto it
            // within about a frame: q's depth in p against q's downward speed relative to p.
            p.botArr.emplace_back(&q, found);
            if (bothSides && (!p.platform || -ry >= found.bottom() - a.top() - LANDING_TOLERANCE))
                q.topArr.emplace_back(&p, found);
        } else if (overlap.bottom() >= a.bottom() && overlap.top() > a.top() && !p.platform) {
            // q is below p; the same landing rule when q is a platform.
            if (bothSides) q.botArr.emplace_back(&p, found);
            if (!q.platform || ry >= found.bottom() - q.mBds2->top() - LANDING_TOLERANCE)
                p.topArr.emplace_back(&q, found);
        }
    }
}

bool CollisionHandler::checkCollisionInterpolation(CollisionClip& a, CollisionClip& b) const {
    return !recorded(a, b);
}

void CollisionHandler::finishCollisions(vh::Event&) { finishCollisions(); }

void CollisionHandler::finishCollisions() {
    if (finishing_) return;
    finishing_ = true;
    const std::size_t count = pushList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        CollisionClip* z = pushList_[i];
        if (!z) continue;
        if (z->mayMove) push(*z);
        else clearSides(*z);
    }
    // Zones classified by a push handler's immediate check are not pushed in this pass;
    // their contacts must not linger into the next one.
    for (std::size_t i = count; i < pushList_.size(); ++i)
        if (CollisionClip* z = pushList_[i]) clearSides(*z);
    pushList_.clear();
    pairs_.clear();
    finishing_ = false;
}

// Sums up z's four sides, drops the sides that the corner rules rule out, settles the
// opposite sides that both remain, and sends the result on z's owner. A zone listed again
// later in the same pass has empty sides by then and gets an empty push.
void CollisionHandler::push(CollisionClip& z) {
    const vh::Rectangle zb = z.mBds.value_or(vh::Rectangle());
    z.displacement = CollisionDisplacementVO();
    CollisionDisplacementVO& d = *z.displacement;
    PushEvent& p = pushEvent_;
    p.directions.clear();
    p.touchedClip = nullptr;
    p.vX = p.vY = 0;

    Box top, bottom, right, left;
    const Side t = summarise(z.topArr, KeepBy::top);
    p.topCol = t.clip;
    if (!z.topArr.empty()) {
        d.pY = t.priority;
        top = vh::Rectangle(t.left, t.top, t.right - t.left, zb.bottom() - t.top);
    }
    const Side b = summarise(z.botArr, KeepBy::bottom);
    p.bottomCol = b.clip;
    if (!z.botArr.empty()) bottom = vh::Rectangle(b.left, zb.top(), b.right - b.left, b.bottom - zb.top());
    const Side r = summarise(z.rightArr, KeepBy::left);
    p.rightCol = r.clip;
    if (!z.rightArr.empty()) {
        d.pX = r.priority;
        right = vh::Rectangle(r.left, r.top, r.right - zb.left(), r.bottom - r.top);
    }
    const Side l = summarise(z.leftArr, KeepBy::right);
    p.leftCol = l.clip;
    if (!z.leftArr.empty()) left = vh::Rectangle(l.left, l.top, zb.right() - l.left, l.bottom - l.top);

    if (top) {
        if (topFails(*top, right, left)) top.reset(), p.topCol = nullptr;
        else d.dY = -top->height + KEEP_OVERLAP, p.directions.push_back(PushEvent::TOP);
    }
    if (bottom) {
        if (bottomFails(*bottom, right, left)) bottom.reset(), p.bottomCol = nullptr;
        else d.dY += bottom->height - KEEP_OVERLAP, p.directions.push_back(PushEvent::BOTTOM);
    }
    if (right) {
        if (rightFails(*right, top, bottom)) right.reset(), p.rightCol = nullptr;
        else d.dX = right->width, p.directions.push_back(PushEvent::RIGHT);
    }
    if (left) {
        if (leftFails(*left, top, bottom)) left.reset(), p.leftCol = nullptr;
        else d.dX += -left->width, p.directions.push_back(PushEvent::LEFT);
    }

    if (p.topCol && p.bottomCol && top && bottom) {
        if (keepsFirst(*p.topCol, *p.bottomCol, z.rvY)) {
            p.bottomCol = nullptr;
            d.dY -= bottom->height - KEEP_OVERLAP;
        } else {
            p.topCol = nullptr;
            d.dY -= -top->height + KEEP_OVERLAP;
        }
    }
    if (p.leftCol && p.rightCol && left && right) {
        if (keepsFirst(*p.leftCol, *p.rightCol, z.rvX)) {
            p.rightCol = nullptr;
            d.dX -= right->width;
        } else {
            p.leftCol = nullptr;
            d.dX += left->width;
        }
    }

    p.touchingClip = &z;
    switch (gravity) {
        case 0: p.dX = d.dX, p.dY = d.dY; break;
        case 1: p.dX = d.dY, p.dY = -d.dX; break;
        case 2: p.dX = -d.dX, p.dY = -d.dY; break;
        case 3: p.dX = -d.dY, p.dY = d.dX; break;
        default: p.dX = p.dY = 0; break;
    }
    // The handler may end z or its owner; z's lists are emptied after it all the same.
    auto keep = z.self();
    if (auto owner = z.mediator()) owner->dispatchEvent(p);
    clearSides(z);
}

void CollisionHandler::forget(const CollisionClip& clip) {
    // During the pushes the list is walked by index: the zone's entries are blanked.
    if (finishing_) std::replace(pushList_.begin(), pushList_.end(), const_cast<CollisionClip*>(&clip),
                                 static_cast<CollisionClip*>(nullptr));
    else std::erase(pushList_, &clip);
    auto names = [&clip](const CollisionEffectVO& e) { return e.clip == &clip; };
    for (CollisionClip* z : pushList_) {
        if (!z) continue;
        std::erase_if(z->rightArr, names);
        std::erase_if(z->leftArr, names);
        std::erase_if(z->topArr, names);
        std::erase_if(z->botArr, names);
    }
}

}  // namespace varnholt
