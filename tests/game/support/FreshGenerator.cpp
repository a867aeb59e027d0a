#include <gtest/gtest.h>

#include "platform/core/Rng.h"

namespace {

// Every test of the game starts from the generator a fresh process starts from (its default
// seed, no scripted draws left by an earlier test), so that a test draws the same numbers
// whether it runs alone, as ctest runs it, or after others in one process in any order.
class FreshGenerator : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vh::Rng::seed(vh::Rng::DEFAULT_SEED); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGenerator);
    return true;
}();

}  // namespace
