#pragma once

#include <string>

#include "game/gameplay/enemies/BasicNinjaEnemy.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/visual/LevelSprite.h"
#include "game/gameplay/RunFixture.h"

namespace varnholt::test {

// A run's layers (game and effects layers of a level), the knight, and monsters spawned as
// the spawners do: made from their symbol, placed, put at the bottom of the game layer,
// started.
struct MonsterFixture : RunFixture {
    vh::Ref<LevelSprite> level;

    void SetUp() override {
        RunFixture::SetUp();
        MonsterLinks::reset();
        level = vh::make<LevelSprite>();
        stage->addChild(level);
        GameplayMain::levelContent = level;
        GameplayMain::inBoss = false;
        Global::infiniteMode = false;
        Global::combo = 1;
        BasicNinjaEnemy::numDangerous = 0;
    }

    void TearDown() override {
        RunFixture::TearDown();
        GameplayMain::levelContent.reset();
        MonsterLinks::reset();
        Global::infiniteMode = false;
    }

    // Whole display frames: the scheduler's tasks and tweens, then the timelines.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) stage->advanceFrame();
    }

    template <class T = BasicNinjaEnemy>
    vh::Ref<T> spawn(const std::string& className, double x = 360, double y = 300, double vX = 0, double vY = 0) {
        auto made = std::dynamic_pointer_cast<T>(library.create(className));
        EXPECT_TRUE(made) << className;
        if (!made) return nullptr;
        made->assetClassName = className;
        made->setX(x);
        made->setY(y);
        made->vX = vX;
        made->vY = vY;
        level->gameLayer->addChildAt(made, 0);
        made->init();
        return made;
    }

    // A monster of the base class without a stat record: the class defaults, then `setUp`.
    template <class Fn>
    vh::Ref<BasicNinjaEnemy> plain(Fn setUp, double x = 360, double y = 300) {
        auto made = vh::make<BasicNinjaEnemy>();
        made->tag = "plainTestKind";
        setUp(*made);
        made->setX(x);
        made->setY(y);
        level->gameLayer->addChildAt(made, 0);
        made->init();
        return made;
    }

    // Children of the game layer of one class.
    template <class T>
    std::vector<vh::Ref<T>> inGameLayer() {
        std::vector<vh::Ref<T>> found;
        for (int i = 0; i < level->gameLayer->numChildren(); ++i)
            if (auto t = std::dynamic_pointer_cast<T>(level->gameLayer->getChildAt(i))) found.push_back(t);
        return found;
    }
};

}  // namespace varnholt::test
