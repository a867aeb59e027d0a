#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/collisionEngine/CollisionHandler.h"
#include "game/collisionEngine/ZoneList.h"
#include "game/utils/TextKey.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"

namespace vh {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace vh

namespace varnholt {

class CollisionClip;
class FrameTask;

// One cell of the grid: a list of zones per channel, in order of filing.
struct CollisionCell {
    std::vector<ZoneList> channels;
};

// The collision engine: a uniform grid of cells over the level's content, in which every
// registered zone is filed, under its channel, in the cells its box covers; and one pass per
// frame (update) that refiles moved zones, tests every listening zone against the zones of
// its listened channels in its own cells, records each pair once, and ends with
// "finishedChecking", on which material contacts are resolved into pushes and the pairs are
// cleared, zones that ended during the walk are removed and every zone delivers its contacts,
// in the order the zones first arrived.
//
// Cost of a pass: linear in the zones and the cells they cover plus the candidate pairs in
// shared cells; nothing quadratic in the number of zones. A steady pass allocates nothing.
//
// Channels: collisionChannels must hold every channel a zone is filed under or listens to
// when the grid is built. A zone of an unknown channel is filed nowhere (and an unknown
// listened channel is not checked), with an assertion in debug builds and a line on stderr.
//
// Game thread only. Handlers run only after the walk, so they may create, move, park and
// destroy objects freely.
class CollisionsManager : public vh::EventDispatcher {
public:
    static inline const std::string IM_READY = "imReady";
    static inline const std::string FINISHED_CHECKING = "finishedChecking";
    static inline const std::string CHANGE_GRAVITY = "changeGravity";
    // Ordering value of the check task (orders nothing within its mode).
    static constexpr unsigned CHECK_PRIORITY = 10000000;

    // Cell size in units of the grid's container, read when a grid is built and at every
    // binning.
    static int cellWidth;
    static int cellHeight;
    static std::vector<std::string> collisionChannels;

    // The one manager, made on first use and never destroyed.
    static CollisionsManager& instance();

    static bool isReady();
    static int tableWidth();
    static int tableHeight();
    static int gravity();
    static void setGravity(int value);

    // Builds a grid over `container` (a width or height of 0 means the container's) with
    // the current cell size and channels, starts the pass in the scheduler's current mode,
    // and sends "imReady", on which waiting zones register. A grid built while another
    // exists replaces it, and zones filed in the old one are filed in the new one.
    static void createGrid(vh::DisplayObjectContainer* container, double width = 0, double height = 0,
                           vh::DisplayObjectContainer* contactContainer = nullptr);
    // Drops the grid and its pass; zones stay registered but filed nowhere until the next grid.
    static void purge();
    static void start();
    static void stop();
    // An immediate check of one zone; its contacts are delivered at the end of the next pass.
    static void checkHitsOnClip(CollisionClip& clip);

    void registerCollisionClip(CollisionClip& clip);
    void unregisterCollisionClip(CollisionClip& clip);
    void checkIfMoved(CollisionClip& clip);
    // One pass. Must not be called from inside a pass or a delivery.
    void update();
    void checkHits(CollisionClip& clip);
    void checkHitsInterpolation(CollisionClip& clip);

    std::vector<std::vector<CollisionCell>> mainVector;
    vh::DisplayObjectContainer* globalContainer = nullptr;
    // The listening zones in order of registration and the moved zones in order of joining.
    // A zone leaves either in constant time: its slot is blanked (null) and the blanks are
    // compacted away, keeping the order, at the end of each pass or once they make half of
    // the list. Walkers skip null entries.
    std::vector<CollisionClip*> listList;
    std::vector<CollisionClip*> listMove;
    bool checking = false;
    CollisionHandler collisionHandler;
    vh::Ref<FrameTask> checkTask;

    // Zones registered with the engine (filed or not).
    std::size_t registeredCount() const { return registered_.size(); }
    // Zones in listList and listMove, blanks not counted.
    std::size_t listeningCount() const { return listList.size() - listListBlanks_; }
    std::size_t movingCount() const { return listMove.size() - listMoveBlanks_; }

private:
    friend class CollisionClip;

    CollisionsManager();

    // Called by zones.
    void arrive(CollisionClip& clip);
    void wait(CollisionClip& clip);
    void join(CollisionClip& clip);
    void leave(CollisionClip& clip);
    void deferRemoval(CollisionClip& clip);
    void notePending(CollisionClip& clip);
    void resolveChannels(CollisionClip& clip);
    void startListening(CollisionClip& clip);
    void stopListening(CollisionClip& clip);
    void startMoving(CollisionClip& clip);
    void stopMoving(CollisionClip& clip);
    void compactLists();
    void unfile(CollisionClip& clip);

    // The queued contacts of all zones: each zone's queue is a chain through this pool,
    // newest first, and delivered or dropped entries return to a free chain, so queues of
    // any length reuse the same memory.
    struct QueuedContact {
        CollisionClip* other = nullptr;
        std::weak_ptr<const void> life;
        std::ptrdiff_t next = -1;
    };
    std::ptrdiff_t queueContact(CollisionClip* other, std::ptrdiff_t next);
    void releaseContacts(std::ptrdiff_t head);

    // Steps of the end of a pass, subscribed to "finishedChecking".
    void flushRemovals(vh::Event& e);
    void runSpeedChecks(vh::Event& e);
    void deliverContacts(vh::Event& e);
    void onChangeGravity(vh::Event& e);

    // Calls fn(o) for every zone o that z meets in this pass's terms (see checkHits), in
    // the order of the search; fn must not change the grid.
    template <class F>
    void forEachContact(CollisionClip& z, F&& fn);
    void dropCells();
    void fileAll();
    vh::DisplayObject* binningSpace() const;

    bool isReady_ = false;
    int tableWidth_ = 0;
    int tableHeight_ = 0;
    int gravity_ = 0;
    std::weak_ptr<const void> containerLife_;
    TextKeyMap<int> channelIndex_;
    std::uint64_t gridSerial_ = 0;
    std::uint64_t stamp_ = 0;
    // Counts passes of update(): during one, nothing moves, so a zone's stage box is
    // worked out at most once per pass.
    std::uint64_t pass_ = 0;
    std::vector<CollisionClip*> registered_;
    std::vector<CollisionClip*> waiting_;
    std::vector<vh::Ref<CollisionClip>> pendingRemoval_;
    std::vector<CollisionClip*> pendingDelivery_;
    std::vector<CollisionClip*> immediate_;
    std::size_t listListBlanks_ = 0;
    std::size_t listMoveBlanks_ = 0;
    std::vector<QueuedContact> contactPool_;
    std::ptrdiff_t freeContacts_ = -1;
};

}  // namespace varnholt
