#include "game/collisionEngine/CollisionsManager.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <iostream>
#include <utility>

#include "game/EventCache.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/display/framer/FrameTask.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

namespace {

// Queued contacts the engine has room for before its pool grows.
constexpr std::size_t CONTACT_RESERVE = 1024;

void reportUnknownChannel(const CollisionClip& clip, const std::string& channel, const char* use) {
    std::cerr << "CollisionsManager: zone " << clip.id << " (\"" << clip.name() << "\") " << use << " channel \""
              << channel << "\", which is not in collisionChannels; it takes part in nothing there\n";
    assert(!"collision channel not registered");
}

struct Box {
    int left, top, right, bottom;
};

// a.intersects(b), inline for the search's inner loop: the same steps, so the same answers.
inline bool boxesMeet(const vh::Rectangle& a, const vh::Rectangle& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    if (r <= l || btm <= t) return false;
    return r - l > 0 && btm - t > 0;
}

Box binningBox(const CollisionClip& z) {
    const vh::DisplayObject* o = z.parent();
    Box b;
    b.left = static_cast<int>(o->x() + z.globalD_value_X);
    b.top = static_cast<int>(o->y() + z.globalD_value_Y);
    b.right = b.left + z.mWidth + z.globalD_value_W;
    b.bottom = b.top + z.mHeight + z.globalD_value_H;
    return b;
}

}  // namespace

int CollisionsManager::cellWidth = 100;
int CollisionsManager::cellHeight = 100;
std::vector<std::string> CollisionsManager::collisionChannels;

CollisionsManager& CollisionsManager::instance() {
    // Never destroyed: zones may still leave it while the process exits.
    static CollisionsManager* manager = new CollisionsManager();
    return *manager;
}

CollisionsManager::CollisionsManager() {
    using Finish = void (CollisionHandler::*)(vh::Event&);
    addEventListener(FINISHED_CHECKING, &collisionHandler, static_cast<Finish>(&CollisionHandler::finishCollisions), 0);
    addEventListener(FINISHED_CHECKING, this, &CollisionsManager::flushRemovals, 0);
    addEventListener(FINISHED_CHECKING, this, &CollisionsManager::runSpeedChecks, -2);
    addEventListener(FINISHED_CHECKING, this, &CollisionsManager::deliverContacts, -3);
    addEventListener(CHANGE_GRAVITY, this, &CollisionsManager::onChangeGravity, -3);
    contactPool_.reserve(CONTACT_RESERVE);
    found_.reserve(CONTACT_RESERVE);
}

bool CollisionsManager::isReady() { return instance().isReady_; }
int CollisionsManager::tableWidth() { return instance().tableWidth_; }
int CollisionsManager::tableHeight() { return instance().tableHeight_; }
int CollisionsManager::gravity() { return instance().gravity_; }

void CollisionsManager::setGravity(int value) {
    CollisionsManager& m = instance();
    m.gravity_ = value;
    m.collisionHandler.gravity = value;
}

void CollisionsManager::createGrid(vh::DisplayObjectContainer* container, double width, double height,
                                   vh::DisplayObjectContainer* contactContainer) {
    CollisionsManager& m = instance();
    if (cellWidth <= 0 || cellHeight <= 0) {
        std::cerr << "CollisionsManager: cells of " << cellWidth << " by " << cellHeight << " cannot make a grid; using 100 by 100\n";
        cellWidth = cellWidth <= 0 ? 100 : cellWidth;
        cellHeight = cellHeight <= 0 ? 100 : cellHeight;
    }
    m.dropCells();
    if (m.checkTask) m.checkTask->setEnabled(false);
    m.checkTask = FrameTask::create([&m] { m.update(); }, true, CHECK_PRIORITY);

    m.globalContainer = container;
    m.containerLife_ = container ? container->lifeline() : std::weak_ptr<const void>();
    m.collisionHandler.setContactContainer(contactContainer ? contactContainer : container);

    if (width == 0 && container) width = container->width();
    if (height == 0 && container) height = container->height();
    m.tableWidth_ = std::max(0, static_cast<int>(std::ceil(width / cellWidth)));
    m.tableHeight_ = std::max(0, static_cast<int>(std::ceil(height / cellHeight)));

    m.channelIndex_.clear();
    for (const std::string& name : collisionChannels)
        m.channelIndex_.emplace(name, static_cast<int>(m.channelIndex_.size()));
    ++m.gridSerial_;
    const std::size_t channels = m.channelIndex_.size();
    m.lists_.assign(static_cast<std::size_t>(m.tableWidth_) * m.tableHeight_ * channels, ZoneList());
    m.channelInUse_.assign(channels, 0);
    // The lists have no room yet: the first look lays them out.
    m.cellsDirty_ = true;
    m.reserveEntries();
    m.mainVector.columns_.assign(m.tableWidth_, std::vector<CollisionCell>(m.tableHeight_));
    for (int c = 0; c < m.tableWidth_; ++c)
        for (int r = 0; r < m.tableHeight_; ++r)
            m.mainVector.columns_[c][r].channels =
                std::span<ZoneList>(m.lists_.data() + (static_cast<std::size_t>(c) * m.tableHeight_ + r) * channels, channels);
    m.isReady_ = true;

    m.fileAll();
    // Zones that arrived without a grid register now, in the order in which they arrived.
    for (std::size_t i = 0; i < m.waiting_.size(); ++i)
        if (CollisionClip* z = m.waiting_[i]) z->init2();
    m.waiting_.clear();
    m.dispatchEvent(EventCache::event(IM_READY));
}

void CollisionsManager::purge() {
    CollisionsManager& m = instance();
    if (m.checkTask) {
        m.checkTask->setEnabled(false);
        m.checkTask.reset();
    }
    m.dropCells();
    m.tableWidth_ = m.tableHeight_ = 0;
    m.isReady_ = false;
}

void CollisionsManager::start() {
    if (auto& t = instance().checkTask) t->setEnabled(true);
}

void CollisionsManager::stop() {
    if (auto& t = instance().checkTask) t->setEnabled(false);
}

void CollisionsManager::checkHitsOnClip(CollisionClip& clip) {
    CollisionsManager& m = instance();
    clip.checkSpeed();
    m.checkHits(clip);
    m.collisionHandler.finishCollisions();
}

void CollisionsManager::dropCells() {
    // The lists go whole: unfiling takes nothing out of them.
    cellsDirty_ = true;
    for (std::uint32_t slot = 0; slot < states_.size(); ++slot)
        if (CollisionClip* z = states_[slot].clip) unfile(*z);
    mainVector.columns_.clear();
    lists_.clear();
    filingOrder_.clear();
    filingBlanks_ = 0;
    cellsDirty_ = false;
}

void CollisionsManager::fileAll() {
    for (std::size_t i = 0; i < registered_.size(); ++i) registerCollisionClip(*registered_[i]);
}

vh::DisplayObject* CollisionsManager::binningSpace() const {
    return containerLife_.expired() ? nullptr : globalContainer;
}

void CollisionsManager::resolveChannels(CollisionClip& z) {
    z.channelsOfGrid_ = gridSerial_;
    auto it = channelIndex_.find(z.channelDispatch);
    z.dispatchIndex_ = it == channelIndex_.end() ? -1 : it->second;
    if (z.dispatchIndex_ < 0) reportUnknownChannel(z, z.channelDispatch, "is filed under");
    z.listenIndices_.clear();
    for (const std::string& ch : z.channelsListen) {
        auto l = channelIndex_.find(ch);
        if (l == channelIndex_.end()) reportUnknownChannel(z, ch, "listens to");
        else z.listenIndices_.push_back(l->second);
    }
}

void CollisionsManager::registerCollisionClip(CollisionClip& z) {
    if (!z.parent()) {
        std::cerr << "CollisionsManager: zone " << z.id << " has no owner to follow and is filed nowhere\n";
        return;
    }
    if (isReady_ && z.channelsOfGrid_ != gridSerial_) resolveChannels(z);
    unfile(z);

    const vh::DisplayObject* o = z.parent();
    if (!z.getGlobalBound) {
        const vh::Rectangle b = z.getBounds(binningSpace());
        z.globalD_value_X = static_cast<int>(b.x - o->x());
        z.globalD_value_Y = static_cast<int>(b.y - o->y());
        z.mWidth = static_cast<int>(z.width());
        z.mHeight = static_cast<int>(z.height());
        z.globalD_value_W = static_cast<int>(b.width - z.mWidth);
        z.globalD_value_H = static_cast<int>(b.height - z.mHeight);
        z.getGlobalBound = true;
    }
    const Box box = binningBox(z);
    const int cw = cellWidth, ch = cellHeight;
    // Room for every cell the box can cover, so that a zone of a steady size refiles
    // without allocating.
    const std::size_t span = (static_cast<std::size_t>(std::max(0, box.right - box.left)) / cw + 2) *
                             (static_cast<std::size_t>(std::max(0, box.bottom - box.top)) / ch + 2);
    z.myZone.reserve(span);
    z.myChan.reserve(span);
    z.lBds.x = box.left / cw;
    z.lBds.y = box.top / ch;
    int column = 0, row = 0;
    int c0 = tableWidth_, c1 = -1, r0 = tableHeight_, r1 = -1;
    // Truncating division: column 0 takes every x from -(cw - 1) to cw - 1, row 0 likewise.
    // The cells covered form one block of columns by rows.
    for (int x = box.left; x < box.right; x += cw - (x % cw)) {
        column = x / cw;
        if (column < 0 || column >= tableWidth_) continue;
        for (int y = box.top; y < box.bottom; y += ch - (y % ch)) {
            row = y / ch;
            if (row < 0 || row >= tableHeight_) continue;
            z.registerToZone(mainVector.columns_[column][row]);
            c0 = std::min(c0, column), c1 = std::max(c1, column);
            r0 = std::min(r0, row), r1 = std::max(r1, row);
        }
    }
    z.lBds.right = column;
    z.lBds.bottom = row;

    const std::uint32_t slot = slotOf(z);
    keepBinning(slot, z);
    Filing& f = filings_[slot];
    f.listen = z.listenIndices_.data();
    f.listenCount = static_cast<std::uint32_t>(z.listenIndices_.size());
    for (std::uint32_t i = 0; i < f.listenCount && i < LISTEN_INLINE; ++i)
        f.listenInline[i] = static_cast<std::uint16_t>(z.listenIndices_[i]);
    states_[slot].meetsOwnZones = z.canColParent;
    if (c1 < 0) return;
    f.c0 = c0, f.c1 = c1, f.r0 = r0, f.r1 = r1;
    f.channel = z.dispatchIndex_ >= 0 && z.dispatchIndex_ < static_cast<int>(channelIndex_.size()) ? z.dispatchIndex_ : -1;
    f.filed = true;
    f.order = filingOrder_.size();
    filingOrder_.push_back(Filed{slot, f.channel, c0, c1, r0, r1, &z});
    if (span > f.maxEntries) {
        entryRoom_ += span - f.maxEntries;
        f.maxEntries = static_cast<std::uint32_t>(span);
        reserveEntries();
    }
    addEntries(filingOrder_.back());
}

void CollisionsManager::reserveEntries() {
    // A layout holds at most every filed zone's largest span plus the slack of every list;
    // beyond that, room for lists that outgrow their windows between layouts.
    const std::size_t room = entryRoom_ + LIST_SLACK * lists_.size();
    if (room + room / 4 <= entries_.capacity()) return;
    entries_.reserve(room + room / 2);
    cellsDirty_ = true;
}

void CollisionsManager::unregisterCollisionClip(CollisionClip& z) { unfile(z); }

void CollisionsManager::unfile(CollisionClip& z) {
    z.myChan.clear();
    z.myZone.clear();
    if (z.slot_ == NO_SLOT) return;
    Filing& f = filings_[z.slot_];
    if (!f.filed) return;
    f.filed = false;
    f.c0 = 0, f.c1 = -1;
    removeEntries(filingOrder_[f.order]);
    filingOrder_[f.order].slot = NO_SLOT;
    ++filingBlanks_;
    if (filingBlanks_ * 2 >= filingOrder_.size()) compactFilingOrder();
}

std::uint32_t CollisionsManager::slotOf(CollisionClip& z) {
    if (z.slot_ != NO_SLOT) return z.slot_;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(states_.size());
        states_.emplace_back();
        filings_.emplace_back();
        binnings_.emplace_back();
        crossed_.push_back(0);
        refiled_.reserve(states_.size());
        boxes_.resize(states_.size());
        // Refiling appends to the filing order until it is compacted: room for two entries
        // per zone keeps steady refiling free of allocation.
        filingOrder_.reserve(2 * states_.size() + 64);
    }
    z.slot_ = slot;
    z.generation_ = filings_[slot].generation;
    states_[slot] = ZoneState();
    states_[slot].clip = &z;
    boxes_.take(slot, z);
    const std::uint32_t generation = filings_[slot].generation;
    filings_[slot] = Filing();
    filings_[slot].generation = generation;
    keepBinning(slot, z);
    binnings_[slot].moving = false;
    crossed_[slot] = 0;
    // The new zone's state is worked out at the next look.
    statesVersion_ = 0;
    return slot;
}

void CollisionsManager::releaseSlot(CollisionClip& z) {
    if (z.slot_ == NO_SLOT) return;
    const std::uint32_t slot = z.slot_;
    unfile(z);
    entryRoom_ -= filings_[slot].maxEntries;
    filings_[slot].maxEntries = 0;
    ++filings_[slot].generation;
    boxes_.release(slot, z);
    states_[slot] = ZoneState();
    freeSlots_.push_back(slot);
    z.slot_ = NO_SLOT;
}

void CollisionsManager::compactFilingOrder() {
    std::size_t kept = 0;
    for (const Filed& filed : filingOrder_) {
        if (filed.slot == NO_SLOT) continue;
        filings_[filed.slot].order = kept;
        filingOrder_[kept++] = filed;
    }
    filingOrder_.resize(kept);
    filingBlanks_ = 0;
}

template <class F>
bool CollisionsManager::forEachListOf(const Filed& f, F&& fn) {
    if (f.channel < 0) return true;
    for (int c = f.c0; c <= f.c1; ++c)
        for (int r = f.r0; r <= f.r1; ++r)
            if (!fn(cellLists(c, r)[f.channel])) return false;
    return true;
}

void CollisionsManager::addEntries(const Filed& f) {
    if (cellsDirty_) return;
    // A new filing is the latest in the filing order, so the end of each list is its place.
    cellsDirty_ = !forEachListOf(f, [this, &f](ZoneList& list) {
        if (list.size_ == list.room_ && !moveToTail(list)) return false;
        list.data_[list.size_++] = CellEntry{f.slot, f.clip};
        return true;
    });
}

bool CollisionsManager::moveToTail(ZoneList& list) {
    // Within the reserved room, so no entry moves: the list gets a window twice its size at
    // the end of the array, and its old one lies unused until the next layout.
    const std::size_t room = 2 * std::size_t(list.size_) + LIST_SLACK;
    const std::size_t at = entries_.size();
    if (at + room > entries_.capacity()) return false;
    entries_.resize(at + room);
    CellEntry* window = entries_.data() + at;
    std::copy(list.data_, list.data_ + list.size_, window);
    list.data_ = window;
    list.room_ = static_cast<std::uint32_t>(room);
    return true;
}

void CollisionsManager::removeEntries(const Filed& f) {
    if (cellsDirty_) return;
    cellsDirty_ = !forEachListOf(f, [&f](ZoneList& list) {
        CellEntry* end = list.data_ + list.size_;
        CellEntry* at = std::find_if(list.data_, end, [&f](const CellEntry& e) { return e.slot == f.slot; });
        if (at == end) {
            // Not where the layout put it: the lists are laid out again from the filings.
            assert(!"a filed zone missing from its cell list");
            return false;
        }
        std::copy(at + 1, end, at);
        --list.size_;
        return true;
    });
}

void CollisionsManager::layOutCells() {
    if (!cellsDirty_) return;
    cellsDirty_ = false;
    if (filingBlanks_) compactFilingOrder();
    const std::size_t channels = channelIndex_.size();
    // A counting sort by list, stable in the order of filing, leaving each list of a channel
    // in use some room for zones that come later.
    for (ZoneList& list : lists_) list.size_ = 0;
    std::fill(channelInUse_.begin(), channelInUse_.end(), 0);
    for (const Filed& f : filingOrder_) {
        if (f.channel >= 0) channelInUse_[f.channel] = 1;
        forEachListOf(f, [](ZoneList& list) { return ++list.size_ != 0; });
    }
    std::size_t total = 0;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        ZoneList& list = lists_[i];
        list.room_ = list.size_ + (channelInUse_[i % channels] ? LIST_SLACK : 0);
        total += list.room_;
    }
    // Within the reserved room (reserveEntries): laying out never allocates.
    entries_.resize(total);
    CellEntry* next = entries_.data();
    for (ZoneList& list : lists_) {
        list.data_ = next;
        next += list.room_;
        list.size_ = 0;
    }
    for (const Filed& f : filingOrder_)
        forEachListOf(f, [&f](ZoneList& list) {
            list.data_[list.size_++] = CellEntry{f.slot, f.clip};
            return true;
        });
}

void CollisionsManager::keepBinning(std::uint32_t slot, const CollisionClip& z) {
    Binning& b = binnings_[slot];
    b.dx = z.globalD_value_X;
    b.dy = z.globalD_value_Y;
    b.width = z.mWidth + z.globalD_value_W;
    b.height = z.mHeight + z.globalD_value_H;
    b.cx = z.lBds.x, b.cy = z.lBds.y, b.cRight = z.lBds.right, b.cBottom = z.lBds.bottom;
}

bool CollisionsManager::crossedCells(std::uint32_t slot) const {
    const vh::DisplayObject* o = states_[slot].owner;
    if (!o) return false;
    const Binning& b = binnings_[slot];
    // binningBox's arithmetic on the kept copy.
    const int left = static_cast<int>(o->x() + b.dx);
    const int top = static_cast<int>(o->y() + b.dy);
    const int cw = cellWidth, ch = cellHeight;
    return left / cw != b.cx || (left + b.width) / cw != b.cRight || top / ch != b.cy ||
           (top + b.height) / ch != b.cBottom;
}

void CollisionsManager::refreshAndRefile() {
    const std::uint64_t version = vh::DisplayObject::latestDisplayVersion();
    const bool refresh = statesVersion_ != version;
    // Owners lie scattered in memory: each is asked for 16 zones ahead (a miss to memory
    // outlasts several zones' work), and read once for both the zone's box and its cells.
    constexpr std::uint32_t AHEAD = 16;
    const std::uint32_t n = static_cast<std::uint32_t>(states_.size());
    std::size_t crossings = 0;
    for (std::uint32_t slot = 0; slot < n; ++slot) {
        if (slot + AHEAD < n) boxes_.prefetch(slot + AHEAD, states_[slot + AHEAD]);
        if (!states_[slot].clip) continue;
        if (refresh) refreshState(slot);
        if (binnings_[slot].moving && crossedCells(slot)) {
            crossed_[slot] = 1;
            ++crossings;
        }
    }
    statesVersion_ = version;
    if (crossings == 0) return;
    // In the order of listMove, as checkIfMoved over listMove would: the order of filing
    // decides the order of the cells' lists, and so the order of contacts. The zones to
    // refile are gathered first, so that each can be asked for a few ahead.
    refiled_.clear();
    const std::size_t moved = moveSlots_.size();
    for (std::size_t i = 0; i < moved && refiled_.size() < crossings; ++i) {
        const std::uint32_t slot = moveSlots_[i];
        if (slot == NO_SLOT || !crossed_[slot]) continue;
        crossed_[slot] = 0;
        refiled_.push_back(slot);
    }
    // Two steps ahead: first the zone's own placement and links and its filing, then what
    // they point to and the cell lists it leaves.
    constexpr std::size_t NEAR = 3, FAR = 6;
    for (std::size_t i = 0; i < refiled_.size(); ++i) {
        if (i + FAR < refiled_.size()) {
            states_[refiled_[i + FAR]].clip->prefetchPlacement();
            __builtin_prefetch(&filings_[refiled_[i + FAR]]);
        }
        if (i + NEAR < refiled_.size()) {
            const std::uint32_t near = refiled_[i + NEAR];
            states_[near].clip->prefetchRefile();
            if (filings_[near].channel >= 0) prefetchLists(filings_[near], filings_[near].channel);
        }
        if (CollisionClip* z = states_[refiled_[i]].clip) checkIfMoved(*z);
    }
}

void CollisionsManager::prefetchLists(const Filing& f, int channel) const {
    for (int c = f.c0; c <= f.c1; ++c)
        for (int r = f.r0; r <= f.r1; ++r) __builtin_prefetch(cellLists(c, r) + channel);
}

void CollisionsManager::checkIfMoved(CollisionClip& z) {
    if (!z.mayMove || !z.parent()) return;
    const Box box = binningBox(z);
    const int cw = cellWidth, ch = cellHeight;
    if (box.left / cw != z.lBds.x || box.right / cw != z.lBds.right || box.top / ch != z.lBds.y ||
        box.bottom / ch != z.lBds.bottom) {
        unregisterCollisionClip(z);
        registerCollisionClip(z);
    }
}

void CollisionsManager::update() {
    checking = true;
    ++pass_;
    // The pairs of the last pass are kept until now (lastPairs).
    found_.clear();
    refreshAndRefile();
    layOutCells();
    const std::size_t listening = listSlots_.size();
    // Listening zones lie scattered over the grid: the filing and state of one a few
    // places ahead are asked for early.
    // Two steps ahead: the filing and state of a zone, then the cell lists its filing names.
    constexpr std::size_t AHEAD = 6, NEAR = 3;
    for (std::size_t i = 0; i < listening; ++i) {
        if (i + AHEAD < listening) {
            const std::uint32_t ahead = listSlots_[i + AHEAD];
            if (ahead != NO_SLOT) {
                __builtin_prefetch(&filings_[ahead]);
                __builtin_prefetch(&states_[ahead]);
            }
        }
        if (i + NEAR < listening) {
            const std::uint32_t near = listSlots_[i + NEAR];
            if (near != NO_SLOT && filings_[near].listenCount) prefetchLists(filings_[near], filings_[near].listened(0));
        }
        const std::uint32_t slot = listSlots_[i];
        if (slot == NO_SLOT) continue;
        CollisionClip* z = states_[slot].clip;
        forEachContact<true>(slot, [this, z](CollisionClip& o) { found_.push_back({z, &o}); });
    }
    // The pairs are recorded after the search, in the order found: recording reads and
    // writes both zones, which lie scattered in memory, so the zones of a pair a few places
    // ahead are asked for early. Recording changes nothing the search reads, so the outcome
    // is that of recording each pair as it is found.
    constexpr std::size_t PAIRS_AHEAD = 8;
    const std::size_t found = found_.size();
    for (std::size_t i = 0; i < found; ++i) {
        if (i + PAIRS_AHEAD < found) {
            found_[i + PAIRS_AHEAD].zone->prefetchContact();
            found_[i + PAIRS_AHEAD].other->prefetchContact();
        }
        collisionHandler.checkCollision(*found_[i].zone, *found_[i].other);
    }
    checking = false;
    compactLists();
    dispatchEvent(EventCache::event(FINISHED_CHECKING));
}

template <bool InPass, class F>
void CollisionsManager::forEachContact(std::uint32_t slot, F&& fn) {
    if (!InPass) refreshState(slot);
    const ZoneState& zs = states_[slot];
    if (!zs.on) return;
    const vh::Rectangle zBox = zs.box;
    const Filing& f = filings_[slot];
    for (int c = f.c0; c <= f.c1; ++c) {
        for (int r = f.r0; r <= f.r1; ++r) {
            const ZoneList* cell = cellLists(c, r);
            for (std::uint32_t li = f.listenCount; li-- > 0;) {
                const ZoneList& list = cell[f.listened(li)];
                const CellEntry* entries = list.data();
                for (std::size_t k = list.size(); k-- > 0;) {
                    const CellEntry& e = entries[k];
                    if (e.slot == slot) continue;
                    if (!InPass) refreshState(e.slot);
                    const ZoneState& o = states_[e.slot];
                    if (o.owner == zs.owner && (!o.meetsOwnZones || !zs.meetsOwnZones)) continue;
                    if (!o.on) continue;
                    if (!boxesMeet(zBox, o.box)) continue;
                    fn(*e.clip);
                }
            }
        }
    }
}

void CollisionsManager::checkHits(CollisionClip& z) {
    if (z.slot_ == NO_SLOT) return;
    layOutCells();
    forEachContact<false>(z.slot_, [this, &z](CollisionClip& o) { collisionHandler.checkCollision(z, o); });
}

void CollisionsManager::checkHitsInterpolation(CollisionClip& z) {
    const std::uint64_t stamp = ++stamp_;
    immediate_.clear();
    if (z.slot_ == NO_SLOT) return;
    layOutCells();
    forEachContact<false>(z.slot_, [&](CollisionClip& o) {
        if (o.seenStamp_ == stamp) return;
        o.seenStamp_ = stamp;
        if (collisionHandler.checkCollisionInterpolation(z, o)) immediate_.push_back(&o);
    });
    // Dispatched after the walk, so that handlers never see the cells change under them.
    std::vector<CollisionClip::Contact> contacts;
    for (CollisionClip* o : immediate_) contacts.push_back({o, o->lifeline()});
    immediate_.clear();
    auto keep = z.self();
    auto stillTouching = [&z](const CollisionClip::Contact& c) {
        return !c.life.expired() && z.inEngine() && c.other->inEngine();
    };
    for (const auto& c : contacts) {
        if (!stillTouching(c)) continue;
        if (auto owner = z.mediator()) {
            TouchEvent e(TouchEvent::MY_TYPE + z.channelDispatch, c.other, &z);
            owner->dispatchEvent(e);
        }
        if (!stillTouching(c)) continue;
        if (auto owner = c.other->mediator()) {
            TouchEvent e(TouchEvent::MY_TYPE + c.other->channelDispatch, &z, c.other);
            owner->dispatchEvent(e);
        }
    }
}

void CollisionsManager::arrive(CollisionClip& z) {
    z.manager_ = this;
    if (isReady_) z.init2();
    else wait(z);
}

void CollisionsManager::wait(CollisionClip& z) {
    if (std::find(waiting_.begin(), waiting_.end(), &z) == waiting_.end()) waiting_.push_back(&z);
}

void CollisionsManager::join(CollisionClip& z) {
    std::replace(waiting_.begin(), waiting_.end(), &z, static_cast<CollisionClip*>(nullptr));
    states_[slotOf(z)].joined = true;
    z.registeredSlot_ = registered_.size();
    registered_.push_back(&z);
    z.registered_ = true;
}

void CollisionsManager::leave(CollisionClip& z) {
    unfile(z);
    releaseContacts(z.queueHead_, z.queueTail_);
    z.queueHead_ = z.queueTail_ = -1;
    z.queued_ = 0;
    if (z.listens) stopListening(z);
    if (z.moving_) stopMoving(z);
    z.moving_ = false;
    if (z.registered_) {
        CollisionClip* last = registered_.back();
        registered_[z.registeredSlot_] = last;
        last->registeredSlot_ = z.registeredSlot_;
        registered_.pop_back();
        z.registered_ = false;
    }
    std::replace(waiting_.begin(), waiting_.end(), &z, static_cast<CollisionClip*>(nullptr));
    if (z.pendingSlot_ >= 0) {
        pendingDelivery_[z.pendingSlot_] = Pending();
        z.pendingSlot_ = -1;
    }
    collisionHandler.forget(z);
    std::erase_if(pendingRemoval_, [&z](const vh::Ref<CollisionClip>& r) { return r.get() == &z; });
    releaseSlot(z);
}

namespace {

using Slot = std::size_t CollisionClip::*;

void appendSlot(std::vector<CollisionClip*>& list, CollisionClip& z, Slot slot) {
    z.*slot = list.size();
    list.push_back(&z);
}

// Blanks z's slot; the list keeps its order and is compacted later.
void blankSlot(std::vector<CollisionClip*>& list, std::size_t& blanks, CollisionClip& z, Slot slot) {
    const std::size_t i = z.*slot;
    if (i >= list.size() || list[i] != &z) return;
    list[i] = nullptr;
    ++blanks;
}

void compactSlots(std::vector<CollisionClip*>& list, std::size_t& blanks, Slot slot) {
    if (blanks == 0) return;
    std::size_t kept = 0;
    for (CollisionClip* z : list) {
        if (!z) continue;
        z->*slot = kept;
        list[kept++] = z;
    }
    list.resize(kept);
    blanks = 0;
}

// compactSlots, with `slots` (the engine slots of list's entries, `blank` where the entry is
// blank) compacted alongside.
void compactSlotsAlong(std::vector<CollisionClip*>& list, std::size_t& blanks, Slot slot,
                       std::vector<std::uint32_t>& slots, std::uint32_t blank) {
    if (blanks == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (slots[i] == blank) continue;
        slots[kept++] = slots[i];
    }
    slots.resize(kept);
    compactSlots(list, blanks, slot);
}

}  // namespace

void CollisionsManager::startListening(CollisionClip& z) {
    appendSlot(listList, z, &CollisionClip::listSlot_);
    listSlots_.push_back(slotOf(z));
}
void CollisionsManager::startMoving(CollisionClip& z) {
    appendSlot(listMove, z, &CollisionClip::moveSlot_);
    const std::uint32_t slot = slotOf(z);
    moveSlots_.push_back(slot);
    binnings_[slot].moving = true;
}

void CollisionsManager::stopListening(CollisionClip& z) {
    if (z.listSlot_ < listList.size() && listList[z.listSlot_] == &z) listSlots_[z.listSlot_] = NO_SLOT;
    blankSlot(listList, listListBlanks_, z, &CollisionClip::listSlot_);
    if (!checking && listListBlanks_ * 2 >= listList.size()) compactListening();
}

void CollisionsManager::compactListening() {
    compactSlotsAlong(listList, listListBlanks_, &CollisionClip::listSlot_, listSlots_, NO_SLOT);
}

void CollisionsManager::stopMoving(CollisionClip& z) {
    if (z.moveSlot_ < listMove.size() && listMove[z.moveSlot_] == &z) {
        const std::uint32_t slot = moveSlots_[z.moveSlot_];
        moveSlots_[z.moveSlot_] = NO_SLOT;
        binnings_[slot].moving = false;
        crossed_[slot] = 0;
    }
    blankSlot(listMove, listMoveBlanks_, z, &CollisionClip::moveSlot_);
    if (!checking && listMoveBlanks_ * 2 >= listMove.size()) compactMoving();
}

void CollisionsManager::compactMoving() {
    compactSlotsAlong(listMove, listMoveBlanks_, &CollisionClip::moveSlot_, moveSlots_, NO_SLOT);
}

void CollisionsManager::compactLists() {
    compactListening();
    compactMoving();
}

std::int32_t CollisionsManager::queueContact(CollisionClip* other, std::int32_t next) {
    std::int32_t i = freeContacts_;
    if (i >= 0) freeContacts_ = contactPool_[i].next;
    else {
        i = static_cast<std::int32_t>(contactPool_.size());
        contactPool_.emplace_back();
    }
    QueuedContact& c = contactPool_[i];
    c.other = other;
    c.slot = other->slot_;
    // The zone's copy of its slot's generation: queueing reads no engine array by the
    // other zone's slot.
    c.generation = other->slot_ < filings_.size() ? other->generation_ : 0;
    c.next = next;
    return i;
}

void CollisionsManager::releaseContacts(std::int32_t head, std::int32_t tail) {
    if (head < 0) return;
    contactPool_[tail].next = freeContacts_;
    freeContacts_ = head;
}

bool CollisionsManager::stillTouching(std::uint32_t slot, const QueuedContact& c) {
    if (!stillFiled(c) || !states_[c.slot].joined) return false;
    return boxesMeet(currentBox(slot), currentBox(c.slot));
}

void CollisionsManager::deferRemoval(CollisionClip& z) {
    for (const auto& r : pendingRemoval_)
        if (r.get() == &z) return;
    if (auto ref = std::static_pointer_cast<CollisionClip>(z.self())) pendingRemoval_.push_back(std::move(ref));
}

void CollisionsManager::notePending(CollisionClip& z) {
    if (z.pendingSlot_ >= 0) return;
    z.pendingSlot_ = static_cast<std::int32_t>(pendingDelivery_.size());
    pendingDelivery_.push_back({z.arrival_, &z});
}

void CollisionsManager::flushRemovals(vh::Event&) {
    while (!pendingRemoval_.empty()) {
        vh::Ref<CollisionClip> z = pendingRemoval_.back();
        pendingRemoval_.pop_back();
        z->destroy();
    }
}

void CollisionsManager::runSpeedChecks(vh::Event&) {
    for (std::size_t i = 0; i < registered_.size(); ++i) registered_[i]->checkSpeed();
}

void CollisionsManager::deliverContacts(vh::Event&) {
    const std::size_t n = pendingDelivery_.size();
    orderByArrival();
    const std::size_t order = deliveryOrder_.size();
    // Zones lie scattered in memory: each is asked for a few zones ahead.
    constexpr std::size_t AHEAD = 6;
    for (std::size_t k = 0; k < order; ++k) {
        if (k + AHEAD < order)
            if (const CollisionClip* next = pendingDelivery_[deliveryOrder_[k + AHEAD]].clip) next->prefetchContact();
        Pending& p = pendingDelivery_[deliveryOrder_[k]];
        CollisionClip* z = p.clip;
        if (!z) continue;
        p = Pending();
        z->pendingSlot_ = -1;
        z->dispatchTouchEvents();
    }
    // Contacts queued during the delivery (by an immediate check) wait for the next pass.
    pendingDelivery_.erase(pendingDelivery_.begin(), pendingDelivery_.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < pendingDelivery_.size(); ++i)
        if (CollisionClip* z = pendingDelivery_[i].clip) z->pendingSlot_ = static_cast<std::int32_t>(i);
}

void CollisionsManager::orderByArrival() {
    // The entries stay where they are (a zone that leaves blanks its own): the indices of the
    // zones pending are put in order of arrival, so ordering writes no zone. Arrivals are
    // unique, so any sort gives the same order: a radix sort on the arrival above the
    // smallest, in as few rounds of at most 11 bits as the spread of arrivals needs, the bits
    // shared evenly among them (zones noted in order need none).
    deliveryOrder_.clear();
    arrivalKeys_.clear();
    // The keys and the scratch change places in the sort, and a pass noted in order sorts
    // nothing: both keep room for every zone pending, so neither is found short later.
    arrivalKeys_.reserve(pendingDelivery_.capacity());
    arrivalScratch_.reserve(pendingDelivery_.capacity());
    std::uint64_t low = ~std::uint64_t(0), high = 0;
    bool inOrder = true;
    for (std::size_t i = 0; i < pendingDelivery_.size(); ++i) {
        const Pending& p = pendingDelivery_[i];
        if (!p.clip) continue;
        inOrder = inOrder && (arrivalKeys_.empty() || arrivalKeys_.back().arrival < p.arrival);
        low = std::min(low, p.arrival);
        high = std::max(high, p.arrival);
        arrivalKeys_.push_back({p.arrival, static_cast<std::uint32_t>(i)});
    }
    if (!inOrder) {
        arrivalScratch_.resize(arrivalKeys_.size());
        constexpr unsigned MAX_DIGIT = 11;
        const unsigned bits = static_cast<unsigned>(std::bit_width(high - low));
        const unsigned rounds = (bits + MAX_DIGIT - 1) / MAX_DIGIT;
        const unsigned digit = (bits + rounds - 1) / rounds;
        const std::uint64_t mask = (std::uint64_t(1) << digit) - 1;
        std::array<std::uint32_t, std::size_t(1) << MAX_DIGIT> counts;
        for (unsigned shift = 0; shift < bits; shift += digit) {
            std::fill_n(counts.begin(), mask + 1, 0u);
            for (const ArrivalKey& k : arrivalKeys_) ++counts[((k.arrival - low) >> shift) & mask];
            std::uint32_t at = 0;
            for (std::uint64_t d = 0; d <= mask; ++d) at += std::exchange(counts[d], at);
            for (const ArrivalKey& k : arrivalKeys_) arrivalScratch_[counts[((k.arrival - low) >> shift) & mask]++] = k;
            arrivalKeys_.swap(arrivalScratch_);
        }
    }
    for (const ArrivalKey& k : arrivalKeys_) deliveryOrder_.push_back(k.index);
}

void CollisionsManager::onChangeGravity(vh::Event&) {
    for (CollisionClip* z : registered_)
        if (z->mayMove && (z->vX != 0 || z->vY != 0)) z->vX = z->vY = 0;
}

}  // namespace varnholt
