/*
 * Checks that draws can be reproduced, by comparing them with known 64-bit outputs, with a twin
 * built from the same seed, or with a script. The static seed, script and next share one global
 * generator, so the last test seeds it before drawing, while the others work on local instances.
 */
#include <gtest/gtest.h>

#include "platform/core/Rng.h"

namespace vh {
namespace {

TEST(RngTest, SeedGivesAFixedSequenceEverywhere) {
    // mt19937_64 seeded with 5489 yields 14514284786278117030 first (the standard's own check
    // value is its 10000th output, 9981545732273789042).
    Rng rng(5489);
    // The top 53 bits scaled by 2^-53 fit a double exactly, so exact equality holds and no draw
    // can round up to 1.
    EXPECT_EQ(static_cast<double>(14514284786278117030ull >> 11) * 0x1.0p-53, rng.nextDouble());
    Rng check(5489);
    for (int i = 0; i < 9999; ++i) check.nextBits();
    EXPECT_EQ(check.nextBits(), 9981545732273789042ull);
}

TEST(RngTest, DrawsStayInTheHalfOpenUnitRange) {
    Rng rng(1);
    double lo = 1, hi = 0, sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        double v = rng.nextDouble();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(RngTest, SameSeedSameDrawsAndReseedRestarts) {
    Rng a(42), b(42), c(43);
    std::vector<double> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.nextDouble());
        EXPECT_EQ(first.back(), b.nextDouble());
    }
    EXPECT_NE(first[0], c.nextDouble());
    a.reseed(42);
    for (double v : first) EXPECT_EQ(a.nextDouble(), v);
}

TEST(RngTest, ScriptComesFirstThenTheSeededSequenceResumes) {
    Rng::seed(7);
    Rng reference(7);
    Rng::script({0.1, 0.5, 0.0});
    EXPECT_EQ(Rng::next(), 0.1);
    EXPECT_EQ(Rng::next(), 0.5);
    EXPECT_EQ(Rng::next(), 0.0);
    EXPECT_EQ(Rng::global().scriptLeft(), 0u);
    // The reference has drawn nothing yet, so equality shows that the scripted draws used up none
    // of the seeded sequence.
    EXPECT_EQ(Rng::next(), reference.nextDouble());
    Rng::script({0.25});
    // Seeding drops the pending 0.25.
    Rng::seed(7);
    EXPECT_EQ(Rng::next(), Rng(7).nextDouble());
}

}  // namespace
}  // namespace vh
