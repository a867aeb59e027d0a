#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnholt {

// The pairs of zones recorded in one collision pass: a set of non-zero 64-bit keys in one
// open-addressed table (linear probing), so that recording a pair is a hash and a probe or
// two in contiguous memory, not a node of a linked bucket. Clearing touches only the slots
// used since the last clear. The table keeps its memory from pass to pass and grows (once,
// doubling) only when the pairs of one pass fill half of it: a steady pass allocates
// nothing.
class PairSet {
public:
    explicit PairSet(std::size_t capacity = 1024);

    // Adds `key` (never 0); false when it was already there.
    bool insert(std::uint64_t key);
    bool contains(std::uint64_t key) const;
    std::size_t size() const { return used_.size(); }
    void clear();

private:
    std::size_t home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow();

    std::vector<std::uint64_t> table_;
    // The indices of table_ in use, in order of insertion.
    std::vector<std::uint32_t> used_;
    unsigned shift_ = 0;
};

}  // namespace varnholt
