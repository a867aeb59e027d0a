#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vh;

namespace {

// Removing a child by itself leaves a blank that later readers close: every reader by index,
// by name and of the whole list must see the same order as a plain list would, whatever mix
// of removals, insertions and moves came before.
struct ChildOrder : ::testing::Test {
    Ref<Sprite> parent = make<Sprite>();
    std::vector<Ref<Sprite>> made;
    std::vector<DisplayObject*> model;

    void fill(int n) {
        for (int i = 0; i < n; ++i) {
            auto s = make<Sprite>();
            s->setName("c" + std::to_string(i));
            parent->addChild(s);
            made.push_back(s);
            model.push_back(s.get());
        }
    }
    void removeFromModel(DisplayObject* o) { std::erase(model, o); }
    void expectOrder() {
        ASSERT_EQ(parent->numChildren(), static_cast<int>(model.size()));
        for (int i = 0; i < parent->numChildren(); ++i) {
            EXPECT_EQ(parent->getChildAt(i).get(), model[i]) << "index " << i;
            EXPECT_EQ(parent->getChildIndex(model[i]), i);
        }
        std::vector<DisplayObject*> listed;
        for (const auto& c : parent->children()) listed.push_back(c.get());
        EXPECT_EQ(listed, model);
    }
};

TEST_F(ChildOrder, RemovalsByObjectKeepTheOrderOfTheRest) {
    struct Case {
        const char* name;
        std::vector<int> removed;
    };
    const std::vector<Case> cases = {
        {"front first", {0, 1, 2, 3, 4, 5}},
        {"back first", {9, 8, 7, 6}},
        {"every other", {1, 3, 5, 7, 9}},
        {"middle out", {4, 5, 3, 6, 2}},
        {"all", {0, 9, 1, 8, 2, 7, 3, 6, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent = make<Sprite>();
        made.clear();
        model.clear();
        fill(10);
        for (std::size_t k = 0; k < c.removed.size(); ++k) {
            DisplayObject* gone = made[c.removed[k]].get();
            EXPECT_EQ(parent->removeChild(gone).get(), gone);
            EXPECT_EQ(gone->parent(), nullptr);
            EXPECT_EQ(parent->removeChild(gone), nullptr) << "a second removal finds nothing";
            removeFromModel(gone);
            // Reading in between closes the blanks; reading only at the end must work too.
            if (k % 2 == 1) expectOrder();
        }
        expectOrder();
    }
}

TEST_F(ChildOrder, InsertsMovesAndSwapsAfterRemovalsLandWhereAPlainListPutsThem) {
    fill(8);
    parent->removeChild(made[1].get());
    parent->removeChild(made[3].get());
    removeFromModel(made[1].get());
    removeFromModel(made[3].get());
    // Appending past blanks, inserting, moving and swapping, each without a read before it.
    auto appended = make<Sprite>();
    parent->addChild(appended);
    model.push_back(appended.get());
    parent->removeChild(made[5].get());
    removeFromModel(made[5].get());
    auto inserted = make<Sprite>();
    parent->addChildAt(inserted, 2);
    model.insert(model.begin() + 2, inserted.get());
    parent->removeChild(made[6].get());
    removeFromModel(made[6].get());
    parent->setChildIndex(made[7].get(), 0);
    std::erase(model, made[7].get());
    model.insert(model.begin(), made[7].get());
    parent->removeChild(made[0].get());
    removeFromModel(made[0].get());
    parent->swapChildrenAt(0, static_cast<int>(model.size()) - 1);
    std::swap(model.front(), model.back());
    EXPECT_EQ(parent->getChildByName("c4").get(), made[4].get());
    expectOrder();
    // A child moved to another parent leaves this list, and an added child may come back.
    auto other = make<Sprite>();
    other->addChild(made[2]);
    removeFromModel(made[2].get());
    parent->addChildAt(made[2], 1);
    model.insert(model.begin() + 1, made[2].get());
    expectOrder();
}

TEST_F(ChildOrder, EndingManyChildrenOneByOneSendsEachItsEventsInOrder) {
    auto stage = make<Stage>();
    stage->addChild(parent);
    fill(6);
    std::vector<std::string> log;
    for (auto& s : made) {
        Sprite* self = s.get();
        s->addEventListener(DisplayEvents::REMOVED, [&log, self](Event& e) {
            if (e.target() == self) log.push_back("removed:" + self->name());
        });
        s->addEventListener(DisplayEvents::OFF_STAGE, [&log, self](Event&) { log.push_back("offStage:" + self->name()); });
    }
    // A "removed" listener that also removes the next child: both end, once each.
    made[2]->addEventListener(DisplayEvents::REMOVED, [this](Event&) { parent->removeChild(made[3].get()); });
    for (int i : {0, 2, 4}) parent->removeChild(made[i].get());
    EXPECT_EQ(log, (std::vector<std::string>{"removed:c0", "offStage:c0", "removed:c2", "removed:c3", "offStage:c3",
                                             "offStage:c2", "removed:c4", "offStage:c4"}));
    model = {made[1].get(), made[5].get()};
    expectOrder();
    EXPECT_EQ(made[3]->stage(), nullptr);
}

}  // namespace
