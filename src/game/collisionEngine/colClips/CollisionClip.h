#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/collisionEngine/VO/CollisionDisplacementVO.h"
#include "game/collisionEngine/VO/CollisionEffectVO.h"
#include "game/collisionEngine/ZoneList.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "platform/core/Ref.h"
#include "platform/geom/Rectangle.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

class CollisionsManager;
struct CollisionCell;

// The cells recorded at a zone's last binning: first and last column, first and last row.
struct CellSpan {
    int x = 0;
    int y = 0;
    int right = 0;
    int bottom = 0;
};

// A hit zone drawn inside a game object (its owner, `mediator`): filed in the collision grid
// under `channelDispatch`, checking the channels of `channelsListen` in every pass. Contacts
// found by the pass are queued and delivered after it, on the owner, as "touchEvent" followed
// by this zone's channel, while the two zones still overlap.
//
// A zone takes part in contacts only while its alpha is above 0.5. It is never shown.
//
// Life: the owner is the container it is first added to. It registers with the collision
// engine the first time it arrives on the stage (or, with no grid yet, when the grid is
// built) and ends when the owner sends "destroyed", when the owner is gone, or by destroy().
// An end requested during the walk of a pass takes effect at the end of that walk. The
// owner is held weakly; the engine's lists never keep a zone alive, and a zone freed in any
// way leaves them first.
class CollisionClip : public vh::TimelineClip {
public:
    CollisionClip();
    ~CollisionClip() override;

    // Registers the base classes of the four zone kinds with the class factory, so that the
    // drawn symbols "objects.AttackCol" and the others can be made.
    static void registerClasses();

    // What recording a pair, queueing its contacts and delivering them read of a zone comes
    // first, together (two cache lines), since the zones of a pass lie scattered in memory.
    int id;
    bool material = true;
    bool mayMove = false;
    bool canColParent = true;
    bool platform = false;
    int priority = 0;

private:
    // The zone's slot in the engine's arrays while it is filed or registered, and the slot's
    // generation then (a queued contact names both).
    std::uint32_t slot_ = 0xffffffffu;
    std::uint32_t generation_ = 0;
    std::uint32_t queued_ = 0;
    CollisionsManager* manager_ = nullptr;
    // Head (newest) and tail (oldest) of this zone's queue in the manager's contact pool
    // (-1 when empty).
    std::int32_t queueHead_ = -1;
    std::int32_t queueTail_ = -1;
    std::uint64_t arrival_ = 0;
    // The zone's place among the manager's zones pending delivery (-1: none).
    std::int32_t pendingSlot_ = -1;
    // The interned name of the zone's touch event, and what delivery last learnt of the
    // owner: that it had no listener of it while the count of such listeners added anywhere
    // stood at deafAt_ (see hearingOwner).
    std::uint32_t touchType_ = 0;
    std::uint64_t deafAt_ = 0;
    bool ownerDeaf_ = false;
    bool registered_ = false;
    bool ended_ = false;
    // What delivering to a listening owner reads next.
    vh::WeakRef<vh::DisplayObject> mediator_;
    std::unique_ptr<TouchEvent> touchEvent_;

public:
    std::string channelDispatch = "hitChannel";
    std::vector<std::string> channelsListen;
    int data = 0;
    double vX = 0;
    double vY = 0;
    double rvX = 0;
    double rvY = 0;
    std::optional<CollisionDisplacementVO> displacement;
    bool listens = false;

    bool getGlobalBound = false;
    int globalD_value_X = 0;
    int globalD_value_Y = 0;
    int globalD_value_W = 0;
    int globalD_value_H = 0;
    int mWidth = 0;
    int mHeight = 0;
    CellSpan lBds;
    std::vector<CollisionCell*> myZone;
    // The lists of its channel the zone is filed in, one per cell of myZone.
    std::vector<ZoneList*> myChan;

    std::optional<vh::Rectangle> mBds;
    std::optional<vh::Rectangle> mBds2;
    std::vector<CollisionEffectVO> rightArr;
    std::vector<CollisionEffectVO> leftArr;
    std::vector<CollisionEffectVO> topArr;
    std::vector<CollisionEffectVO> botArr;

    // The owner; null once the zone has ended or its owner is gone.
    vh::Ref<vh::DisplayObject> mediator() const;
    // Moves the owner subscriptions ("destroyed", "deactivated", "activated") to the new
    // owner; null only drops them.
    void setMediator(const vh::Ref<vh::DisplayObject>& owner);

    // This zone's moved check, then an immediate check that dispatches its contacts at once.
    void checkCollisions();
    bool moving() const { return moving_; }
    void setMoving(bool value);
    // Ends the zone (see the class comment).
    virtual void destroy();
    // The speed check of the end of a pass and of an immediate check: empty. Not virtual, so
    // that the end of a pass does not reach into every zone for it.
    void checkSpeed() {}
    void registerToZone(CollisionCell& cell);
    // Queues a contact with `other` for delivery after the pass.
    void getTouched(CollisionClip* other);

    // The zone's bounding box in stage coordinates (what the engine compares; equal to
    // getBounds(nullptr)). While the zone is in the engine it is the engine's kept box,
    // worked out again only after the zone, one of its children or an ancestor changed.
    const vh::Rectangle& stageBox();

    // The manager while the zone is in the engine (from its arrival to its removal).
    CollisionsManager* manager() const { return manager_; }
    bool inEngine() const { return manager_ != nullptr && registered_; }
    std::size_t queuedContacts() const { return queued_; }
    // Starts loading what refiling this zone reads of it, once prefetchPlacement has
    // brought in its links.
    void prefetchRefile() const {
        __builtin_prefetch(parent());
        __builtin_prefetch(&mayMove);
        __builtin_prefetch(&globalD_value_X);
        __builtin_prefetch(myZone.data());
        __builtin_prefetch(myChan.data());
    }
    // Starts loading what recording a pair, queueing its contacts and delivering them read
    // of this zone.
    void prefetchContact() const {
        __builtin_prefetch(&id);
        __builtin_prefetch(&touchEvent_);
    }

protected:
    // A drawn kind: not material, moving with its owner, never touching zones of its own
    // owner; filed under `channel`, listening to `listen` (none when null). An announcing
    // kind sends "AttackClipAddEvent" on its owner when it registers.
    CollisionClip(const char* channel, const char* listen, bool announces);

    // Delivers the queued contacts on the owner (see the class comment). Not virtual: the
    // engine calls it for every zone with contacts, and skips the queue of a zone whose owner
    // hears no touch event of its channel without reading the owner (hearingOwner).
    void dispatchTouchEvents();
    // Registration with the engine; announcing kinds then announce themselves.
    virtual void init2();

private:
    friend class CollisionsManager;
    friend class CollisionHandler;

    struct Contact {
        CollisionClip* other;
        std::weak_ptr<const void> life;
    };

    void onAdded(vh::Event& e);
    void onStageEntered(vh::Event& e);
    void onOwnerDestroyed(vh::Event& e);
    void onOwnerDeactivated(vh::Event& e);
    void onOwnerActivated(vh::Event& e);
    void removal();
    bool overlaps(CollisionClip& other) { return stageBox().intersects(other.stageBox()); }
    // The owner, if it has a live listener of this zone's touch event (so that a delivery
    // would call anyone); null otherwise. A "no" is kept until a listener of that event is
    // added to any dispatcher or the zone gets another owner: until then the owner is not
    // read again.
    vh::Ref<vh::DisplayObject> hearingOwner();

    static int nextId_;
    static std::uint64_t nextArrival_;

    bool mediatorSet_ = false;
    bool arrived_ = false;
    bool moving_ = false;
    bool supposedActive_ = true;
    bool announces_ = false;

    int dispatchIndex_ = -1;
    std::vector<int> listenIndices_;
    std::uint64_t channelsOfGrid_ = 0;
    std::size_t registeredSlot_ = 0;
    std::size_t listSlot_ = 0;
    std::size_t moveSlot_ = 0;
    // The box of a zone outside the engine, measured at each look.
    vh::Rectangle looseBox_;
    std::uint64_t seenStamp_ = 0;
};

}  // namespace varnholt
