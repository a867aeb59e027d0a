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

    // What recording a pair reads of both zones comes first, together.
    int id;
    bool material = true;
    bool mayMove = false;
    bool canColParent = true;
    bool platform = false;
    int priority = 0;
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
    // Starts loading what recording a pair and queueing its contact read of this zone.
    void prefetchContact() const {
        __builtin_prefetch(&id);
        __builtin_prefetch(&manager_);
        __builtin_prefetch(&slot_);
    }
    // Starts loading what the delivery of this zone's contacts reads of it.
    void prefetchDelivery() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&manager_);
        __builtin_prefetch(&slot_);
    }

protected:
    // A drawn kind: not material, moving with its owner, never touching zones of its own
    // owner; filed under `channel`, listening to `listen` (none when null). An announcing
    // kind sends "AttackClipAddEvent" on its owner when it registers.
    CollisionClip(const char* channel, const char* listen, bool announces);

    virtual void dispatchTouchEvents();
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

    static int nextId_;
    static std::uint64_t nextArrival_;

    // What queueing and delivering a contact read of a zone lies together (two cache
    // lines), since the zones of a pass lie scattered in memory.
    CollisionsManager* manager_ = nullptr;
    vh::WeakRef<vh::DisplayObject> mediator_;
    // Head of this zone's queue in the manager's contact pool (-1 when empty).
    std::ptrdiff_t queueHead_ = -1;
    std::size_t queued_ = 0;
    std::unique_ptr<TouchEvent> touchEvent_;
    // Bookkeeping of the manager.
    std::uint64_t arrival_ = 0;
    std::ptrdiff_t pendingSlot_ = -1;
    // The zone's slot in the engine's arrays while it is filed or registered.
    std::uint32_t slot_ = 0xffffffffu;
    bool registered_ = false;
    bool mediatorSet_ = false;
    bool arrived_ = false;
    bool ended_ = false;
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
