#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

namespace varnholt {

// One line of the balance table: fixed entries indexed by a level (or a floor). Reading an
// index beyond the line's ends never reads out of bounds: operator[] holds the index to the
// nearest end and names the line once on stderr; find() gives nothing instead, for readers to
// whom a missing entry is a normal answer.
//
// Lines are constant-initialised statics, so they may be read from any static initialiser.
// Game thread only (the one-time report flag is not atomic).
template <class T>
class StatsLine {
public:
    constexpr StatsLine(std::string_view name, std::span<const T> items) : name_(name), items_(items) {}

    const T& operator[](int index) const {
        if (index >= 0 && static_cast<std::size_t>(index) < items_.size()) return items_[static_cast<std::size_t>(index)];
        if (!reported_) {
            reported_ = true;
            std::fprintf(stderr, "balance table: %.*s has no entry %d (entries 0 to %zu); the nearest one is used\n",
                         static_cast<int>(name_.size()), name_.data(), index, items_.empty() ? 0 : items_.size() - 1);
        }
        static const T none{};
        if (items_.empty()) return none;
        return index < 0 ? items_.front() : items_.back();
    }

    const T* find(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return nullptr;
        return &items_[static_cast<std::size_t>(index)];
    }

    std::size_t size() const { return items_.size(); }
    std::string_view name() const { return name_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::string_view name_;
    std::span<const T> items_;
    mutable bool reported_ = false;
};

}  // namespace varnholt
