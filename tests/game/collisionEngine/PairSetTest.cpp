#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game/collisionEngine/PairSet.h"

namespace varnholt::testing {
namespace {

// A seeded run of inserts, lookups and clears against std::set, across several growths of
// the table and with keys that differ only in their high or low half (as pair keys of
// neighbouring zone ids do).
TEST(PairSet, AgreesWithAnOrderedSetThroughGrowthAndClears) {
    PairSet pairs(16);
    std::set<std::uint64_t> model;
    std::mt19937_64 rng(12);
    auto key = [&] {
        const std::uint64_t lo = rng() % 300, hi = lo + 1 + rng() % 40;
        return (lo << 32) | hi;
    };
    for (int round = 0; round < 6; ++round) {
        const int inserts = 50 << round;
        for (int i = 0; i < inserts; ++i) {
            const std::uint64_t k = key();
            EXPECT_EQ(pairs.insert(k), model.insert(k).second) << k;
            const std::uint64_t probe = key();
            EXPECT_EQ(pairs.contains(probe), model.count(probe) == 1) << probe;
        }
        EXPECT_EQ(pairs.size(), model.size());
        for (std::uint64_t k : model) EXPECT_TRUE(pairs.contains(k)) << k;
        pairs.clear();
        for (std::uint64_t k : model) EXPECT_FALSE(pairs.contains(k)) << k;
        EXPECT_EQ(pairs.size(), 0u);
        model.clear();
    }
}

}  // namespace
}  // namespace varnholt::testing
