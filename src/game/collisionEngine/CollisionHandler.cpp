#include "game/collisionEngine/CollisionHandler.h"

#include <algorithm>

#include "game/collisionEngine/colClips/CollisionClip.h"

namespace varnholt {

CollisionHandler::CollisionHandler() : pairs_(&pool_) {}

std::uint64_t CollisionHandler::pairId(const CollisionClip& a, const CollisionClip& b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a.id, b.id));
    const auto hi = static_cast<std::uint32_t>(std::max(a.id, b.id));
    return (std::uint64_t(lo) << 32) | hi;
}

bool CollisionHandler::recorded(const CollisionClip& a, const CollisionClip& b) const {
    return pairs_.count(pairId(a, b)) != 0;
}

bool CollisionHandler::checkCollision(CollisionClip& a, CollisionClip& b) {
    if (!pairs_.insert(pairId(a, b)).second) return false;
    if (a.material && b.material && (a.mayMove || b.mayMove)) {
        choosePushed(a, b);
        return true;
    }
    a.getTouched(&b);
    b.getTouched(&a);
    return true;
}

// The moving zone of a material pair is pushed (both when neither outranks the other); its
// contacts are queued on it first.
void CollisionHandler::choosePushed(CollisionClip& a, CollisionClip& b) {
    CollisionClip* pushed = &a;
    CollisionClip* other = &b;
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
        pushList_.push_back(&b);
        pushList_.push_back(&a);
    }
    pushed->getTouched(other);
    other->getTouched(pushed);
}

bool CollisionHandler::checkCollisionInterpolation(CollisionClip& a, CollisionClip& b) const {
    return !recorded(a, b);
}

void CollisionHandler::finishCollisions(vh::Event&) { finishCollisions(); }

void CollisionHandler::finishCollisions() {
    pushList_.clear();
    pairs_.clear();
}

void CollisionHandler::forget(const CollisionClip& clip) {
    std::erase(pushList_, &clip);
}

}  // namespace varnholt
