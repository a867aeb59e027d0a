#pragma once

#include <cstdint>
#include <memory_resource>
#include <unordered_set>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace vh {
class DisplayObjectContainer;
}

namespace varnholt {

class CollisionClip;

// The collision manager's companion: records the pairs of one pass, queues their contacts
// on both zones and keeps the list of zones to push at the end of the pass.
//
// Pair rule: a pair of zones gives contacts once per pass, whichever zone found it and in
// however many shared cells. Recording costs one hash-set insert; the set reuses its memory
// from pass to pass, so a steady pass allocates nothing.
class CollisionHandler : public vh::Object {
public:
    CollisionHandler();

    // Where push resolution measures boxes; set when a grid is built.
    vh::DisplayObjectContainer* gC = nullptr;
    int gravity = 0;

    // Records (a, b) unless the pair is already recorded in this pass, and queues its two
    // contacts (on a first). Returns false when the pair was skipped.
    bool checkCollision(CollisionClip& a, CollisionClip& b);
    // The pair rule against the pairs of the current pass, without recording: true when the
    // pair is new and may be dispatched at once.
    bool checkCollisionInterpolation(CollisionClip& a, CollisionClip& b) const;
    // End of a pass: pushes, then the pair record and the push list are emptied.
    void finishCollisions(vh::Event& event);
    void finishCollisions();

    bool recorded(const CollisionClip& a, const CollisionClip& b) const;
    std::size_t pairCount() const { return pairs_.size(); }
    const std::vector<CollisionClip*>& pushList() const { return pushList_; }
    // A zone that leaves the engine leaves the push list.
    void forget(const CollisionClip& clip);

private:
    static std::uint64_t pairId(const CollisionClip& a, const CollisionClip& b);
    void choosePushed(CollisionClip& a, CollisionClip& b);

    std::pmr::unsynchronized_pool_resource pool_;
    std::pmr::unordered_set<std::uint64_t> pairs_;
    std::vector<CollisionClip*> pushList_;
};

}  // namespace varnholt
