#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/collisionEngine/CollisionHandler.h"
#include "game/collisionEngine/ZoneBoxes.h"
#include "game/collisionEngine/ZoneList.h"
#include "game/utils/TextKey.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"
#include "platform/geom/Rectangle.h"

namespace vh {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace vh

namespace varnholt {

class CollisionClip;
class FrameTask;

// One cell of the grid: a list of zones per channel, in order of filing.
struct CollisionCell {
    std::span<ZoneList> channels;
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
// Layout: every zone filed in the engine has a slot, and what the search reads of a zone
// (stage box, whether it is switched on, owner, whether it meets zones of its own owner, the
// cells and channels it is filed in) sits in arrays indexed by slot; the cells' lists are
// windows onto one contiguous array of entries (slot and zone), each with a little room: a
// zone filed is added at the end of its lists and one unfiled taken out in place, a list that
// outgrows its window gets a larger one at the end of the array, and only when that room is
// spent are all lists laid out again by a counting sort over the zones in order of filing.
// The search therefore walks contiguous memory and reads a zone object only for a contact;
// the pairs it finds are recorded after it, in the order found. Zone state is brought
// up to date once per pass (ZoneBoxes: a zone that did not change is not read, only its
// owner's chain), and not at all when no display object has changed since; in the same walk
// a moving zone's cells are checked from the engine's copy of its binning and its owner's
// placement, so only a zone that crossed into other cells is read and refiled (in the order
// of listMove). Delivery tests each queued contact from the arrays too. A zone's
// canColParent is read when it is filed.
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

    // The grid's cells by column, then row. Reading it lays the cells out first, so what
    // it shows is current.
    class CellTable {
    public:
        std::vector<CollisionCell>& operator[](std::size_t column) {
            owner_->layOutCells();
            return columns_[column];
        }
        std::vector<std::vector<CollisionCell>>::iterator begin() {
            owner_->layOutCells();
            return columns_.begin();
        }
        std::vector<std::vector<CollisionCell>>::iterator end() { return columns_.end(); }
        std::size_t size() const { return columns_.size(); }
        bool empty() const { return columns_.empty(); }

    private:
        friend class CollisionsManager;
        explicit CellTable(CollisionsManager* owner) : owner_(owner) {}
        CollisionsManager* owner_;
        std::vector<std::vector<CollisionCell>> columns_;
    };

    CellTable mainVector{this};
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

    // A pair the search found: the listening zone and the other zone.
    struct FoundPair {
        CollisionClip* zone;
        CollisionClip* other;
    };
    // The pairs of the last pass in the order they were recorded (checkCollision(zone, other)),
    // kept until the next pass begins.
    const std::vector<FoundPair>& lastPairs() const { return found_; }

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
    void compactListening();
    void compactMoving();
    void unfile(CollisionClip& clip);

    // The queued contacts of all zones: each zone's queue is a chain through this pool,
    // newest first, and a delivered or dropped queue returns to the free chain whole (its
    // last entry is linked to the free chain's head), so queues of any length reuse the same
    // memory and giving one back costs the same whatever its length. A contact names the other zone's slot and the
    // slot's generation, which changes when the zone leaves: a contact whose zone has left
    // (and may be gone) is recognised without touching the zone.
    struct QueuedContact {
        CollisionClip* other = nullptr;
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        std::int32_t next = -1;
    };
    bool stillFiled(const QueuedContact& c) const {
        return c.slot < states_.size() && states_[c.slot].clip == c.other && filings_[c.slot].generation == c.generation;
    }
    std::int32_t queueContact(CollisionClip* other, std::int32_t next);
    // Gives back the queue from head to tail (its oldest entry); nothing when head is -1.
    void releaseContacts(std::int32_t head, std::int32_t tail);

    // Steps of the end of a pass, subscribed to "finishedChecking".
    void flushRemovals(vh::Event& e);
    void runSpeedChecks(vh::Event& e);
    void deliverContacts(vh::Event& e);
    void onChangeGravity(vh::Event& e);

    // Calls fn(o) for every zone o that the zone in `slot` meets in this pass's terms (see
    // checkHits), in the order of the search; fn must not change the grid. Within a pass the
    // zone states are current; outside one (`fresh` false) each zone looked at is brought
    // up to date first.
    template <bool InPass, class F>
    void forEachContact(std::uint32_t slot, F&& fn);

    static constexpr std::uint32_t NO_SLOT = 0xffffffffu;
    static constexpr std::uint32_t LISTEN_INLINE = 6;
    // Where a zone is filed, by slot: the cells (columns c0..c1, rows r0..r1, none when
    // c0 > c1), its channel in them (-1: none), its place in the filing order, and the
    // channels it listens to (the zone's own resolved list).
    struct Filing {
        int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
        int channel = -1;
        std::size_t order = 0;
        bool filed = false;
        // The listened channels: the first LISTEN_INLINE in place (the search reads them for
        // every zone and cell), any further ones only through `listen`.
        std::array<std::uint16_t, LISTEN_INLINE> listenInline{};
        const int* listen = nullptr;
        std::uint32_t listenCount = 0;
        int listened(std::uint32_t i) const { return i < LISTEN_INLINE ? listenInline[i] : listen[i]; }
        std::uint32_t maxEntries = 0;
        std::uint32_t generation = 0;
    };
    std::uint32_t slotOf(CollisionClip& clip);
    void releaseSlot(CollisionClip& clip);
    void refreshState(std::uint32_t slot) { boxes_.refresh(slot, states_[slot]); }
    // Brings every zone state up to date and refiles, in order of listMove, the moving zones
    // whose cells changed. What decides a refile is read from the engine's arrays and the
    // owner's placement, so a zone object is read only when its cells changed.
    void refreshAndRefile();
    // The cell check of checkIfMoved, from the engine's copy of the zone's binning.
    bool crossedCells(std::uint32_t slot) const;
    // Copies what binning keeps on the zone (its offsets from its owner, its size and its
    // cells at the last filing) into the engine's array.
    void keepBinning(std::uint32_t slot, const CollisionClip& clip);
    // The current stage box of the zone in `slot`. While no display object has changed since
    // the zone states were last brought up to date, every one of them is current.
    const vh::Rectangle& currentBox(std::uint32_t slot) {
        if (statesVersion_ != vh::DisplayObject::latestDisplayVersion()) refreshState(slot);
        return states_[slot].box;
    }
    void layOutCells();
    void compactFilingOrder();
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
    // Zones with contacts to deliver, with their arrival (the order of delivery).
    struct Pending {
        std::uint64_t arrival = 0;
        CollisionClip* clip = nullptr;
    };
    // The pairs the search of a pass found, in order.
    std::vector<FoundPair> found_;
    std::vector<Pending> pendingDelivery_;
    // The indices of the zones in pendingDelivery_ in order of arrival, blanks left out.
    std::vector<std::uint32_t> deliveryOrder_;
    struct ArrivalKey {
        std::uint64_t arrival;
        std::uint32_t index;
    };
    std::vector<ArrivalKey> arrivalKeys_, arrivalScratch_;
    void orderByArrival();
    std::vector<CollisionClip*> immediate_;
    std::size_t listListBlanks_ = 0;
    std::size_t listMoveBlanks_ = 0;
    std::vector<QueuedContact> contactPool_;
    std::int32_t freeContacts_ = -1;

    std::vector<ZoneState> states_;
    ZoneBoxes boxes_;
    std::vector<Filing> filings_;
    std::vector<std::uint32_t> freeSlots_;
    // Filed zones by slot in order of filing; NO_SLOT marks a zone unfiled since.
    // With what laying out the cells reads of each filing, so that it walks this list alone.
    struct Filed {
        std::uint32_t slot = 0;
        std::int32_t channel = -1;
        std::int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
        CollisionClip* clip = nullptr;
    };
    std::vector<Filed> filingOrder_;
    std::size_t filingBlanks_ = 0;
    // Adds the filing at the end of each of its lists, or takes it out of them keeping the
    // others' order, while the layout holds; a list without room leaves it to layOutCells.
    void addEntries(const Filed& f);
    // Calls fn on each list the filing is in, until it returns false; false if it did.
    template <class F>
    bool forEachListOf(const Filed& f, F&& fn);
    void removeEntries(const Filed& f);
    // Gives a full list a larger window in the room at the end of entries_; false when
    // there is none left.
    bool moveToTail(ZoneList& list);
    // Whether the lists must be laid out again from the filing order before they are read.
    bool cellsDirty_ = false;
    // The lists of all cells, (column * rows + row) * channels + channel, and their entries.
    std::vector<ZoneList> lists_;
    // The first of the lists of a cell, one a channel.
    ZoneList* cellLists(int column, int row) {
        return const_cast<ZoneList*>(std::as_const(*this).cellLists(column, row));
    }
    const ZoneList* cellLists(int column, int row) const {
        return lists_.data() + (column * static_cast<std::size_t>(tableHeight_) + row) * channelIndex_.size();
    }
    std::vector<CellEntry> entries_;
    // Room for the entries of every filed zone at its largest: filing moves never allocate.
    std::size_t entryRoom_ = 0;
    // Room a layout gives each list of a channel in use beyond its zones, so that zones moving
    // between cells are added and taken out in place.
    static constexpr std::uint32_t LIST_SLACK = 2;
    // Makes room in entries_ for every layout to come; a move of the array lays the lists out again.
    void reserveEntries();
    // By channel, whether a layout found any zone filed under it (scratch of layOutCells).
    std::vector<std::uint8_t> channelInUse_;
    // The display version up to which zone states are current (0: refresh due).
    std::uint64_t statesVersion_ = 0;
    std::vector<std::uint32_t> listSlots_;
    // The slots of listMove's zones, entry by entry (NO_SLOT for a blank).
    std::vector<std::uint32_t> moveSlots_;
    // What checkIfMoved reads of a zone, by slot: its owner offsets, size and last cells.
    struct Binning {
        int dx = 0, dy = 0, width = 0, height = 0;
        int cx = 0, cy = 0, cRight = 0, cBottom = 0;
        bool moving = false;
    };
    std::vector<Binning> binnings_;
    // Slots whose cells changed in this pass, flagged during the refresh.
    std::vector<std::uint8_t> crossed_;
    // The slots of the zones of listMove to refile in this pass, in its order. Room for every
    // zone of the engine is kept, so refiling never allocates.
    std::vector<std::uint32_t> refiled_;
    // Starts loading the heads of the cell lists of `channel` in the cells of a filing.
    void prefetchLists(const Filing& f, int channel) const;
    // Whether the zone in a slot, still filed under the contact's generation, is in the
    // engine and still overlaps `slot`'s zone (the test of a queued contact at delivery).
    bool stillTouching(std::uint32_t slot, const QueuedContact& c);
};

}  // namespace varnholt
