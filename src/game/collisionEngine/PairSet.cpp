/*
 * Keeps non-zero keys in a power-of-two table where zero marks a free slot. Insertion and lookup
 * walk from a key's home slot, wrapping at the end, until they meet the key or a free slot. At
 * least half the slots stay free, so the walk ends.
 */
#include "game/collisionEngine/PairSet.h"

#include <bit>
#include <cassert>

namespace varnholt {

PairSet::PairSet(std::size_t capacity) {
    const std::size_t size = std::bit_ceil(capacity < 16 ? std::size_t{16} : capacity);
    table_.assign(size, 0);
    used_.reserve(size / 2);
    // The shift leaves the top log2(size) bits of the hash: capacity 1000 gives 1024 slots and
    // shift 54.
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
}

bool PairSet::insert(std::uint64_t key) {
    assert(key != 0);
    if ((used_.size() + 1) * 2 > table_.size()) grow();
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (table_[i] == key) return false;
        if (table_[i] == 0) {
            table_[i] = key;
            used_.push_back(static_cast<std::uint32_t>(i));
            return true;
        }
    }
}

bool PairSet::contains(std::uint64_t key) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (table_[i] == key) return true;
        if (table_[i] == 0) return false;
    }
}

void PairSet::clear() {
    for (std::uint32_t i : used_) table_[i] = 0;
    used_.clear();
}

void PairSet::grow() {
    std::vector<std::uint64_t> keys;
    keys.reserve(used_.size());
    // The keys are read out before assign zeroes the table, and shift_ is renewed before insert
    // places them again.
    for (std::uint32_t i : used_) keys.push_back(table_[i]);
    const std::size_t size = table_.size() * 2;
    table_.assign(size, 0);
    used_.clear();
    used_.reserve(size / 2);
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
    for (std::uint64_t k : keys) insert(k);
}

}  // namespace varnholt
