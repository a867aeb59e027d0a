#pragma once

#include <cstddef>
#include <cstdint>

namespace varnholt {

class CollisionClip;

// One zone filed in one cell: its slot in the engine's zone arrays and the zone itself.
struct CellEntry {
    std::uint32_t slot = 0;
    CollisionClip* clip = nullptr;
};

// The zones of one channel in one cell, in order of filing: a window onto the engine's one
// contiguous array of cell entries, with a little room beyond its zones. A zone filed in the
// cell is added at the end of the window and one unfiled is taken out, keeping the order;
// only when a window runs out of room does the engine lay all of them out again (in one
// linear step) before anything reads the cells. A list read through the engine is current;
// one kept across a change of filing is not.
class ZoneList {
public:
    class Iterator {
    public:
        explicit Iterator(const CellEntry* e) : e_(e) {}
        CollisionClip* operator*() const { return e_->clip; }
        Iterator& operator++() {
            ++e_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return e_ == o.e_; }

    private:
        const CellEntry* e_;
    };

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    CollisionClip* front() const { return size_ ? data_[0].clip : nullptr; }
    // The entries, first filed first; the pass walks them from the last.
    const CellEntry* data() const { return data_; }
    Iterator begin() const { return Iterator(data_); }
    Iterator end() const { return Iterator(data_ + size_); }

private:
    friend class CollisionsManager;

    CellEntry* data_ = nullptr;
    std::uint32_t size_ = 0;
    // Entries the window holds.
    std::uint32_t room_ = 0;
};

}  // namespace varnholt
