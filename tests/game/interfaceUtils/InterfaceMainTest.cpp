/*
 * Checks the registry that finds buttons and screens by name and handles them by group, and the
 * static lookups that climb from a display object to the screens around it. Buttons and other
 * items are looked up separately but share groups, so locking or hiding a group reaches both
 * kinds. Members join their group when they are added, which is why the tests set name and group
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interfaceUtils/InterfaceMain.h"
#include "game/interfaceUtils/buttons/BasicButton.h"
#include "game/interfaceUtils/screens/BasicScreen.h"
#include "game/support/ToolkitFixture.h"

using namespace varnholt;
using vh::Ref;

namespace {

using Registry = test::ToolkitFixture;

TEST_F(Registry, FindsTheFirstRegisteredOfANameAndKeepsGroupsInOrder) {
    auto ui = vh::make<InterfaceMain>();
    std::vector<Ref<BasicButton>> made;
    // Three buttons share one name, so only the order of registration can tell them apart; the
    // middle one has the group name that stands for no group.
    for (const char* group : {"tabs", "none", "tabs"}) {
        auto b = make<BasicButton>("t.tab");
        b->setName("twice");
        b->group = group;
        ui->addButton(b);
        made.push_back(b);
    }
    auto page = make<Page>("t.page");
    page->setName("twice");
    page->group = "tabs";
    ui->addItem(page);

    // The page has the same name as the buttons, yet each lookup answers from its own kind.
    EXPECT_EQ(ui->getButton("twice"), made[0]);
    EXPECT_EQ(ui->getItem("twice"), page);
    EXPECT_EQ(ui->getButton("nobody"), nullptr);
    ASSERT_NE(ui->getGroup("tabs"), nullptr);
    EXPECT_EQ(*ui->getGroup("tabs"), (InterfaceMain::Group{made[0], made[2], page}));
    EXPECT_EQ(ui->getGroup("none"), nullptr) << "\"none\" is no group";
    // The member refers weakly to the very group object the registry holds, and a button without a
    // group has an expired link.
    EXPECT_EQ(made[0]->myGroup.lock().get(), ui->getGroup("tabs"));
    EXPECT_TRUE(made[1]->myGroup.expired());

    ui->lockGroup("tabs");
    EXPECT_TRUE(made[0]->locked && made[2]->locked && page->locked);
    EXPECT_FALSE(made[1]->locked);
    ui->unlockGroup("tabs");
    EXPECT_FALSE(made[0]->locked || page->locked);
    ui->lockGroup("empty");  // a group name without members: nothing

    // With the first button gone, the next one registered under the name takes over, and the group
    // shrinks from three members to two.
    ui->removeButton(made[0].get());
    EXPECT_EQ(ui->getButton("twice"), made[1]);
    EXPECT_EQ(ui->getGroup("tabs")->size(), 2u);
    ui->removeItem(page.get());
    EXPECT_EQ(ui->getItem("twice"), nullptr);
    EXPECT_EQ(ui->buttons().size(), 2u);
}

TEST_F(Registry, HideGroupHidesEveryMember) {
    auto ui = vh::make<InterfaceMain>();
    auto a = make<BasicScreen>("t.plainScreen");
    auto b = make<BasicScreen>("t.plainScreen");
    // Each screen is shown first, so that the hidden state checked below can only come from
    // hideGroup.
    for (auto& s : {a, b}) {
        s->group = "popups";
        ui->addItem(s);
        s->show();
    }
    ui->hideGroup("popups");
    EXPECT_FALSE(a->visible() || b->visible());
    EXPECT_FALSE(a->shown || b->shown);
}

// A button inside a pop-up inside a screen, all under a plain container.
TEST_F(Registry, ParentScreenCountsScreensOnTheWayUp) {
    auto top = vh::make<vh::Sprite>();
    auto outer = make<BasicScreen>("t.screen");
    auto holder = vh::make<vh::Sprite>();
    auto inner = make<BasicScreen>("t.plainScreen");
    auto button = make<BasicButton>("t.push");
    top->addChild(outer);
    outer->addChild(holder);
    holder->addChild(inner);
    inner->addChild(button);
    // Set on the inner screen, the nearest one to the button, so a lookup without a depth must
    // find it there.
    inner->fctS2 = "onShowShop";

    struct Case { int depth; BasicScreen* expected; };
    // Depths 0 and 1 both mean the nearest screen. Depth 2 passes over the plain holder sprite to
    // the outer screen, and depth 3 runs out of screens and gives null.
    for (Case c : {Case{0, inner.get()}, Case{1, inner.get()}, Case{2, outer.get()}, Case{3, nullptr}}) {
        EXPECT_EQ(InterfaceMain::getParentScreen(button.get(), c.depth), c.expected) << "depth " << c.depth;
    }
    EXPECT_EQ(InterfaceMain::getParentScreen(inner.get()), outer.get()) << "the object itself does not count";
    EXPECT_EQ(InterfaceMain::getParentScreen(nullptr), nullptr);

    auto field = InterfaceMain::getParentScreensAttribute(button.get(), "fctS2");
    ASSERT_TRUE(field);
    EXPECT_EQ(std::get<std::string>(*field), "onShowShop");
    field = InterfaceMain::getParentScreensAttribute(button.get(), "timelineDriven", 2);
    ASSERT_TRUE(field);
    EXPECT_TRUE(std::get<bool>(*field));
    // The result is empty in two cases: the screen has no such field, or, as with depth 3, there
    // is no screen to ask.
    EXPECT_FALSE(InterfaceMain::getParentScreensAttribute(button.get(), "noSuchField"));
    EXPECT_FALSE(InterfaceMain::getParentScreensAttribute(button.get(), "shown", 3));
}

}  // namespace
