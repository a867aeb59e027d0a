#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/collisionEngine/PairSet.h"
#include "game/collisionEngine/events/PushEvent.h"
#include "platform/core/EventDispatcher.h"

namespace vh {
class DisplayObject;
class DisplayObjectContainer;
}

namespace varnholt {

class CollisionClip;

// The collision manager's companion: records the pairs of one pass, queues their contacts
// on both zones, and resolves material contacts into pushes.
//
// Pair rule: a pair of zones gives contacts once per pass, whichever zone found it and in
// however many shared cells. Recording costs one insert into an open-addressed set, which
// reuses its memory from pass to pass, so a steady pass allocates nothing.
//
// Push resolution: a pair of material zones of which at least one may move is classified
// when it is recorded: the moving zone (or both, when neither outranks the other) is put on
// the push list and the other zone is filed in one of its side lists by where the overlap
// lies once the relative motion of the pair is undone. At the end of the pass every zone of
// the push list gets one "pushEvent" on its owner with the displacement that separates it
// from its kept contacts. The side lists, the push list and the one reused PushEvent keep
// their memory, so steady pushing allocates nothing either.
class CollisionHandler : public vh::Object {
public:
    CollisionHandler();

    // Where push resolution measures boxes; set when a grid is built. Boxes are measured in
    // stage space once this container is gone.
    vh::DisplayObjectContainer* gC = nullptr;
    // Turns push displacements: 0 as computed, 1 a quarter turn, 2 reversed, 3 three
    // quarters; any other value cancels them (the contacts are still named).
    int gravity = 0;

    void setContactContainer(vh::DisplayObjectContainer* container);

    // Records (a, b) unless the pair is already recorded in this pass, and queues its two
    // contacts; a material pair is classified for pushing. Returns false when the pair was
    // skipped. Called only during the walk of a pass or an immediate check.
    bool checkCollision(CollisionClip& a, CollisionClip& b);
    // The pair rule against the pairs of the current pass, without recording: true when the
    // pair is new and may be dispatched at once.
    bool checkCollisionInterpolation(CollisionClip& a, CollisionClip& b) const;
    // End of a pass: one push per entry of the push list, in order, then the pair record and
    // the push list are emptied. Push handlers may move, park or destroy objects; a call made
    // from inside a push handler does nothing (the running one empties both lists).
    void finishCollisions(vh::Event& event);
    void finishCollisions();

    bool recorded(const CollisionClip& a, const CollisionClip& b) const;
    std::size_t pairCount() const { return pairs_.size(); }
    const std::vector<CollisionClip*>& pushList() const { return pushList_; }
    // A zone that leaves the engine leaves the push list and every side list that names it.
    void forget(const CollisionClip& clip);

private:
    static std::uint64_t pairId(const CollisionClip& a, const CollisionClip& b);
    void choosePushed(CollisionClip& a, CollisionClip& b);
    void classify(CollisionClip& p, CollisionClip& q, bool bothSides);
    void push(CollisionClip& z);
    const vh::DisplayObject* contactSpace() const;

    PairSet pairs_;
    std::vector<CollisionClip*> pushList_;
    PushEvent pushEvent_;
    bool finishing_ = false;
    const void* gCTracked_ = nullptr;
    std::weak_ptr<const void> gCLife_;
};

}  // namespace varnholt
