#pragma once

#include <cstddef>

namespace varnholt {

class CollisionClip;
class ZoneList;

// One zone's place in one cell's list. Owned by the zone, which keeps one per cell it is
// filed in; it must not move while linked.
struct CellEntry {
    CollisionClip* clip = nullptr;
    CellEntry* prev = nullptr;
    CellEntry* next = nullptr;
    ZoneList* list = nullptr;
};

// The zones of one channel in one cell, in order of filing: a list linked through the
// zones' own entries, so that filing and unfiling a zone cost constant time and allocate
// nothing, however many zones a cell holds. Copying is meant for empty lists only.
class ZoneList {
public:
    class Iterator {
    public:
        explicit Iterator(const CellEntry* e) : e_(e) {}
        CollisionClip* operator*() const { return e_->clip; }
        Iterator& operator++() {
            e_ = e_->next;
            return *this;
        }
        bool operator==(const Iterator& o) const { return e_ == o.e_; }

    private:
        const CellEntry* e_;
    };

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    CollisionClip* front() const { return head_ ? head_->clip : nullptr; }
    // The last filed entry; the pass walks from it back through prev.
    const CellEntry* last() const { return tail_; }
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }

    void pushBack(CellEntry& e) {
        e.list = this;
        e.next = nullptr;
        e.prev = tail_;
        if (tail_) tail_->next = &e;
        else head_ = &e;
        tail_ = &e;
        ++size_;
    }

    // Unlinks e, which must be in this list.
    void remove(CellEntry& e) {
        if (e.prev) e.prev->next = e.next;
        else head_ = e.next;
        if (e.next) e.next->prev = e.prev;
        else tail_ = e.prev;
        e.prev = e.next = nullptr;
        e.list = nullptr;
        --size_;
    }

private:
    CellEntry* head_ = nullptr;
    CellEntry* tail_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace varnholt
