/*
 * Checks the bonus timers, which count down frame by frame and on reaching zero either raise
 * "spawnBonus" or, for "goodies", send a carrier monster. The fixture hands the spawner a shared
 * list, runs frames, and then reads the remaining delays from that same list and the raised ids
 * from `given`. The list and the on/off switch are set through static calls, so they have to be
 * cleared between tests.
 */
#include "game/gameplay/spawning/BonusSpawner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/SeekerEvent.h"
#include "game/support/RunPartsFixture.h"

namespace varnholt::test {
namespace {

struct BonusSpawnerTest : RunPartsFixture {
    vh::Ref<BonusSpawner> bonus;
    std::shared_ptr<BonusSpawner::List> timers = std::make_shared<BonusSpawner::List>();
    std::vector<std::string> given;
    vh::ListenerId heard = 0;

    void SetUp() override {
        RunPartsFixture::SetUp();
        bonus = vh::make<BonusSpawner>();
        heard = EvntMed::inst().addEventListener("spawnBonus", [this](vh::Event& e) {
            if (auto* s = dynamic_cast<SeekerEvent*>(&e))
                if (auto* id = s->seek<std::string>()) given.push_back(*id);
        });
    }
    // The listener captures this, so it has to go before the fixture does. The spawner is released
    // too, since a second one cannot be built while it lives.
    void TearDown() override {
        EvntMed::inst().removeListener(heard);
        BonusSpawner::setCanSpawn(false);
        bonus.reset();
        RunPartsFixture::TearDown();
    }
    void start(std::vector<BonusSpawnVO> entries) {
        *timers = std::move(entries);
        BonusSpawner::setSpawnArray(timers);
        BonusSpawner::setCanSpawn(true);
    }
};

TEST_F(BonusSpawnerTest, CountsDownAndFiresAtZeroThenReloads) {
    // The columns are id, time left, period and factor. From 2, three frames leave 0.5; the fourth
    // reaches 0, fires and reloads the period of 3.
    start({{"gold", 2, 3, 0}});  // a factor of 0 counts exactly 0.5 a frame
    frames(3);
    EXPECT_TRUE(given.empty());
    EXPECT_DOUBLE_EQ(timers->at(0).delay, 0.5);
    frames(1);  // exactly 0 fires
    EXPECT_EQ(given, std::vector<std::string>{"gold"});
    EXPECT_DOUBLE_EQ(timers->at(0).delay, 3);
}

TEST_F(BonusSpawnerTest, EntriesFireIndependentlyTheLaterFirst) {
    start({{"gold", 1, 10, 0}, {"bombs", 1, 10, 0}, {"cor", 100, 100, 0}});
    frames(2);
    // Both reach 0 on the second frame, and the entry further down the list is heard first.
    EXPECT_EQ(given, (std::vector<std::string>{"bombs", "gold"}));
}

TEST_F(BonusSpawnerTest, SwitchingOffAndOnKeepsTheCountdown) {
    start({{"gold", 10, 10, 0}});
    frames(4);
    BonusSpawner::setCanSpawn(false);
    frames(10);
    EXPECT_DOUBLE_EQ(timers->at(0).delay, 8);
    BonusSpawner::setCanSpawn(true);
    frames(2);
    EXPECT_DOUBLE_EQ(timers->at(0).delay, 7);
    // Paused games hold it too.
    fm->setCurrentMode("paused");
    frames(5);
    EXPECT_DOUBLE_EQ(timers->at(0).delay, 7);
}

TEST_F(BonusSpawnerTest, RatesLowerADelayAboveTheNewPeriodAndIgnoreUnknownIds) {
    start({{"gold", 675, 1350, 2}, {"cor", 1518.75, 6075, 1.5}});
    // Gold has 675 left, more than the new period, so it is cut to 500, and the -1 leaves its
    // factor at 2. Cor is already below its period and keeps its 1518.75.
    BonusSpawner::setSpawnRate("gold", 500, -1);
    BonusSpawner::setSpawnRate("cor", 6075, 1.5);
    BonusSpawner::setSpawnRate("potion", 2700, 1.5);
    EXPECT_EQ(*timers, (BonusSpawner::List{{"gold", 500, 500, 2}, {"cor", 1518.75, 6075, 1.5}}));
    EXPECT_EQ(BonusSpawner::getBonus("potion"), nullptr);
}

TEST_F(BonusSpawnerTest, GoodiesSendACarrierAcrossFromAWall) {
    start({{"goodies", 0.5, 3375, 0}});
    frames(20);
    ASSERT_EQ(FakeMonster::total(), 1);
    FakeMonster* carrier = FakeMonster::made().front();
    EXPECT_EQ(carrier->kind, "goodies_filled");
    // The carrier may start at either wall, so both x values are accepted.
    EXPECT_TRUE(carrier->x() == 742 || carrier->x() == -22);
    EXPECT_GE(carrier->y(), 370);
    EXPECT_LE(carrier->y(), 430);
    EXPECT_TRUE(given.empty());
}

TEST_F(BonusSpawnerTest, AnEmptyListRunsNothingAndASecondSpawnerIsRefused) {
    start({});
    EXPECT_FALSE(bonus->ftSpawn->enabled());
    EXPECT_THROW(BonusSpawner(), std::logic_error);
    EXPECT_EQ(BonusSpawner::instance, bonus.get());
}

}  // namespace
}  // namespace varnholt::test
