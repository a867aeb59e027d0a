/*
 * Checks the upgrade rows of the detail screen, where a press buys the next level of a stat. A
 * test prepares a record, opens a tab with `open`, finds a row by name and taps it; the row then
 * raises the stat, takes the gold, saves the record and redraws itself. Some of this arrives
 * through watchers and tweens, so `settle` or `tick` has to run before it is checked. The ordinary
 * rows sell up to level 6, the weapon can be set to 7 from outside, and the potion sells up to 7
 * but needs floor 3.
 */
#include <gtest/gtest.h>

#include "game/interfaceUtils/ScrollManager.h"
#include "game/interfaceUtils/multiLang/LocalizedString.h"
#include "game/management/StatsTable.h"
#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/equip/ArmsUpgradeItemParent.h"
#include "game/swc/ui/equip/EquipContentPanelParent.h"
#include "game/swc/ui/potion/PotionImgMCParent.h"
#include "game/swc/ui/potion/PotionUpgradeItemParent.h"
#include "game/swc/ui/property/PropertyContentPanelParent.h"
#include "game/support/MenuStage.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/tween/TimeTweens.h"
#include "platform/watch/PropertyWatcher.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Row {
    const char* name;
    int tab;
    // A pointer to member, so that one loop can read a different stat for each row with `->*`.
    int GameStats::*field;
    // Entry n holds the price of reaching level n, so a row at level 0 asks for the price in entry
    // 1.
    const StatsLine<StatsTable::Entry>* line;
};
// The row names do not follow the field names: `LuckUpgradeItem` raises `shield`, while
// `SpeedBonusUpgradeItem` raises `luck`. Take the pairing from this table and not from the names.
const Row ROWS[] = {
    {"ArmsUpgradeItem", 0, &GameStats::damage, &StatsTable::damage},
    {"HelmUpgradeItem", 0, &GameStats::armor, &StatsTable::armor},
    {"RocketUpgradeItem", 0, &GameStats::launch, &StatsTable::launch},
    {"ShoesUpgradeItem", 0, &GameStats::speed, &StatsTable::speed},
    {"LuckUpgradeItem", 1, &GameStats::shield, &StatsTable::shield},
    {"SpeedBonusUpgradeItem", 1, &GameStats::luck, &StatsTable::luck},
    {"OilUpgradeItem", 1, &GameStats::oil, &StatsTable::oil},
    {"ExtraSpeedBonusUpgradeItem", 1, &GameStats::glyph, &StatsTable::glyph},
};

struct UpgradeRows : MenuStage {
    // Belongs to the latest `open`, so it must not be used between a `stop` and the next `open`.
    DetailPanelParent* panel = nullptr;

    // Returns nothing because the ASSERT macros need a void function; the result is left in
    // `panel`. A tab other than equipment is reached by tapping it, as a player would.
    void open(int tab, std::function<void(GameStats&)> change) {
        startReturning(std::move(change));
        shell->addPanel(Varnholt::PANEL_DETAIL);
        panel = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
        ASSERT_NE(panel, nullptr);
        if (tab != DetailPanelParent::TAB_EQUIPMENT) tapPart(*panel->tab(tab));
        ASSERT_NE(panel->content(), nullptr);
    }
    vh::DisplayObjectContainer& list() const {
        auto content = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(panel->content());
        // The two tabs name their list differently, so the selected tab decides which child to
        // look for.
        auto l = content->getChild<vh::DisplayObjectContainer>(panel->selectedTab() == 0 ? "itemContainer" : "propertyItemContainer");
        EXPECT_TRUE(l);
        return *l;
    }
    // A test that needs a member of a particular row class names that class as `T`; the others get
    // the common base.
    template <class T = DetailItemParent>
    T& row(const std::string& name) const {
        auto r = list().getChild<T>(name);
        EXPECT_TRUE(r) << name;
        return *r;
    }
    // No frame is numbered -1, so a part that is missing or is no timeline clip fails the
    // comparison instead of crashing the test.
    static int frameOf(const vh::DisplayObjectContainer& row, const char* part) {
        auto c = row.getChild<vh::TimelineClip>(part);
        return c ? c->currentFrame() : -1;
    }
    // Taps a row where a player would: on its description, whatever the scroll.
    void press(vh::DisplayObjectContainer& r) { tapPart(part(r, "introTF")); }
    // Polling comes first, so that a changed stat is noticed and its tweens exist before time
    // moves. Twenty steps of 25 ms then give them half a second. No display frame runs here,
    // unlike in `tick`.
    void settle() {
        vh::PropertyWatcher::pollAll();
        for (int i = 0; i < 20; ++i) vh::TimeTweens::advance(25);
    }
    // Display frames with the time tweens moving along.
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            // One display frame at 45 a second lasts about 22.2 ms, which keeps the tweens in step
            // with the frames.
            vh::TimeTweens::advance(1000.0 / 45);
        }
    }
    static int storedCash() {
        // Loaded into a new object, so the result is what was saved and not what
        // `Global::gameStats` holds.
        GameStats stored;
        stored.load();
        return stored.cash();
    }
};

TEST_F(UpgradeRows, EveryRowBuysUpItsLineToMax) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.name);
        stop();
        // Without a new store, the gold spent and the level reached by one row would carry over to
        // the next.
        Saver::useStore(std::make_unique<vh::MemoryStore>());
        open(r.tab, [](GameStats& s) { s.setCash(10'000'000); });
        auto& item = row(r.name);
        // Moving the list up by the row's own y puts the row where the list began: with the list
        // at 50 and the row at 300, the list goes to -250 and the row lands at 50.
        if (r.tab == 1) {
            // The property list is taller than its window: bring the row into view.
            item.parent()->setY(item.parent()->y() - item.y());
        }
        int spent = 0;
        for (int level = 0; level < DetailItemParent::TOP_LEVEL; ++level) {
            // At level 0 the tag shows the price of level 1, the level clip is on frame 1 and the
            // text is number 0. After the press the stat is 1 and `canUpgradeItem` is on frame 2.
            int price = (*r.line)[level + 1].price;
            EXPECT_EQ(textOf(item, "costTF"), std::to_string(price)) << "level " << level;
            EXPECT_EQ(frameOf(item, "levelMC"), level + 1);
            EXPECT_EQ(textOf(item, "introTF"), std::string(LocalizedString::text(r.name, level)));
            EXPECT_FALSE(textOf(item, "introTF").empty());
            press(item);
            settle();
            spent += price;
            EXPECT_EQ(Global::gameStats.get()->*r.field, level + 1);
            EXPECT_EQ(Global::gameStats->cash(), 10'000'000 - spent);
            EXPECT_EQ(storedCash(), 10'000'000 - spent) << "each buy writes the record";
            EXPECT_EQ(frameOf(item, "canUpgradeItem"), level + 2);
            // Full alpha shows that the change of picture has run to its end and left nothing half
            // faded.
            EXPECT_DOUBLE_EQ(item.getChildByName("canUpgradeItem")->alpha(), 1);
        }
        EXPECT_EQ(textOf(item, "costTF"), "MAX");
        EXPECT_EQ(item.getChildByName("costBtn"), nullptr) << "the MAX marker replaces the price tag";
        EXPECT_FALSE(item.listening());
        // There is gold left for another buy, so only the row's own state can stop this press.
        press(item);
        EXPECT_EQ(Global::gameStats.get()->*r.field, 6) << "a row at the top takes no presses";
        EXPECT_EQ(Global::gameStats->cash(), 10'000'000 - spent);
    }
}

TEST_F(UpgradeRows, WeaponRowRefusesShortOfGoldAndTakesExactPrice) {
    ASSERT_EQ(StatsTable::damage[1].price, 1250);
    // One short of the price, and exactly the price: having just enough must count as enough.
    for (int cash : {1249, 1250}) {
        SCOPED_TRACE(cash);
        stop();
        Saver::useStore(std::make_unique<vh::MemoryStore>());
        open(0, [&](GameStats& s) { s.setCash(cash); });
        auto& arms = row("ArmsUpgradeItem");
        press(arms);
        settle();
        bool bought = cash == 1250;
        EXPECT_EQ(Global::gameStats->damage, bought ? 1 : 0);
        EXPECT_EQ(Global::gameStats->cash(), bought ? 0 : 1249);
        EXPECT_EQ(frameOf(arms, "canUpgradeItem"), bought ? 2 : 1);
        // A refused row still asks for the price of level 1, while a bought one has moved on to
        // that of level 2.
        EXPECT_EQ(textOf(arms, "costTF"), std::to_string(StatsTable::damage[bought ? 2 : 1].price));
    }
}

TEST_F(UpgradeRows, TwoQuickBuysEndOnTheSecondLevelAndTheDescriptionStaysPut) {
    open(0, [](GameStats& s) { s.setCash(1'000'000); });
    auto& helm = row("HelmUpgradeItem");
    double y0 = part(helm, "introTF").y();
    press(helm);
    // No `settle` runs between the two presses, so the second arrives before the first change has
    // been played out. The row must still end on the picture of level 2, which is frame 3.
    press(helm);
    settle();
    EXPECT_EQ(Global::gameStats->armor, 2);
    EXPECT_EQ(frameOf(helm, "canUpgradeItem"), 3);
    double y2 = part(helm, "introTF").y();
    press(helm);
    settle();
    EXPECT_EQ(part(helm, "introTF").y(), y2 + (y0 - y0)) << "placed from the drawn position, not moved again";
    // The text may sit up to 6 units below its first place, and that shift must not add up from
    // one buy to the next.
    EXPECT_GE(part(helm, "introTF").y(), y0);
    EXPECT_LE(part(helm, "introTF").y(), y0 + 6);
}

TEST_F(UpgradeRows, RowBuiltAtTopShowsMaxAndNeverListens) {
    open(0, [](GameStats& s) {
        s.armor = 6;
        s.damage = 7;
        s.speed = 40;  // a corrupt stored level shows the top, nothing more
        s.setCash(1'000'000);
    });
    // Armor stands at the ordinary top, damage one above it and speed far beyond; all of them must
    // read as MAX and take no gold.
    for (const char* name : {"HelmUpgradeItem", "ArmsUpgradeItem", "ShoesUpgradeItem"}) {
        SCOPED_TRACE(name);
        auto& r = row(name);
        EXPECT_EQ(textOf(r, "costTF"), "MAX");
        EXPECT_FALSE(r.listening());
        press(r);
    }
    EXPECT_EQ(Global::gameStats->cash(), 1'000'000);
    // The weapon has a picture and a text of its own for level 7, so its frame is 8 and not the 7
    // of an ordinary top row.
    EXPECT_EQ(frameOf(row("ArmsUpgradeItem"), "canUpgradeItem"), 8);
    EXPECT_EQ(textOf(row("ArmsUpgradeItem"), "introTF"), std::string(LocalizedString::text("ArmsUpgradeItem", 7)));
}

TEST_F(UpgradeRows, FinalWeaponMovesAShownWeaponRowToSevenFree) {
    open(0, [](GameStats& s) {
        s.damage = 6;
        s.setCash(500);
    });
    auto& arms = row<ArmsUpgradeItemParent>("ArmsUpgradeItem");
    Global::gameStats->damage = 7;  // what the final-weapon overlay does at its end
    // No press takes place, so the row can learn of the new level only through the poll in here,
    // and nothing is charged for it.
    settle();
    EXPECT_EQ(arms.curLevel(), 7);
    EXPECT_EQ(frameOf(arms, "canUpgradeItem"), 8);
    EXPECT_EQ(frameOf(arms, "levelMC"), 8);
    EXPECT_EQ(textOf(arms, "introTF"), std::string(LocalizedString::text("ArmsUpgradeItem", 7)));
    EXPECT_EQ(Global::gameStats->cash(), 500);
    GameStats stored;
    // The new level has to reach the stored record as well, though nobody bought it.
    stored.load();
    EXPECT_EQ(stored.damage, 7);
}

TEST_F(UpgradeRows, DisposedWeaponRowStopsWatching) {
    open(0, [](GameStats& s) { s.damage = 6; });
    // This reference keeps the row alive after its tab has been replaced, so that its level can
    // still be read.
    auto arms = list().getChild<ArmsUpgradeItemParent>("ArmsUpgradeItem");
    tapPart(*panel->tab(DetailPanelParent::TAB_PROPERTY));
    Global::gameStats->damage = 7;
    // A row that was still watching would be brought to level 7 by this poll.
    settle();
    EXPECT_EQ(arms->curLevel(), 6) << "the row's watch ended with its tab";
}

TEST_F(UpgradeRows, PotionRow) {
    ASSERT_EQ(StatsTable::potion[1].price, 1000);
    ASSERT_EQ(StatsTable::potion[2].price, 3000);
    struct Case { int cash; bool bought; };
    for (Case c : {Case{999, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.cash);
        stop();
        Saver::useStore(std::make_unique<vh::MemoryStore>());
        open(1, [&](GameStats& s) {
            // Floor 3 is enough to open the row; the next test shows it closed at floor 2.
            s.lastFloor = 3;
            s.setCash(c.cash);
        });
        auto& potion = row<PotionUpgradeItemParent>("PotionUpgradeItem");
        potion.parent()->setY(potion.parent()->y() - potion.y());
        auto img = potion.getChild<PotionImgMCParent>("potionUpgradeImg");
        EXPECT_EQ(img->potionImg()->currentFrame(), 1);
        EXPECT_NE(img->lockMC()->parent(), nullptr);
        EXPECT_EQ(textOf(potion, "costTF"), "1000");
        EXPECT_EQ(textOf(potion, "introTF"), std::string(LocalizedString::text("PotionUpgradeItem", 0)));
        EXPECT_EQ(frameOf(potion, "levelMC"), 1);
        press(potion);
        EXPECT_EQ(Global::gameStats->potion, c.bought ? 1 : 0);
        EXPECT_EQ(Global::gameStats->cash(), c.bought ? 0 : 999);
        // The lock is taken away by removing it from its parent, while `img` still gives access to
        // it.
        EXPECT_EQ(img->lockMC()->parent() == nullptr, c.bought);
        EXPECT_EQ(frameOf(potion, "levelMC"), c.bought ? 2 : 1);
        // The text number is the level less one but never below 0, so levels 0 and 1 share text 0,
        // and the purchase leaves it unchanged.
        EXPECT_EQ(textOf(potion, "introTF"), std::string(LocalizedString::text("PotionUpgradeItem", 0)));
        EXPECT_EQ(textOf(potion, "costTF"), c.bought ? "3000" : "1000");
        EXPECT_EQ(storedCash(), c.bought ? 0 : 999);
    }
}

TEST_F(UpgradeRows, PotionRowUpToSevenAndClosedBelowFloorThree) {
    open(1, [](GameStats& s) {
        s.lastFloor = 3;
        s.potion = 1;
        s.setCash(100'000'000);
    });
    auto& potion = row<PotionUpgradeItemParent>("PotionUpgradeItem");
    potion.parent()->setY(potion.parent()->y() - potion.y());
    int cash = Global::gameStats->cash();
    for (int level = 1; level < 7; ++level) {
        // Read before the press, which puts the next price in its place. A row that reached MAX
        // too early would make `stoi` throw and fail the test.
        int shown = std::stoi(textOf(potion, "costTF"));
        EXPECT_EQ(shown, StatsTable::potion[level + 1].price);
        press(potion);
        cash -= shown;
        EXPECT_EQ(Global::gameStats->cash(), cash) << "charged the price shown before the press";
    }
    EXPECT_EQ(Global::gameStats->potion, 7);
    // The picture's frame is the level itself, 7, while the level clip counts from level 0 and so
    // stands on 8. At level 0 the picture shares frame 1 with level 1 and differs by its lock.
    EXPECT_EQ(potion.getChild<PotionImgMCParent>("potionUpgradeImg")->potionImg()->currentFrame(), 7);
    EXPECT_EQ(frameOf(potion, "levelMC"), 8);
    EXPECT_EQ(textOf(potion, "introTF"), std::string(LocalizedString::text("PotionUpgradeItem", 6)));
    EXPECT_EQ(textOf(potion, "costTF"), "MAX");
    EXPECT_FALSE(potion.listening());
    press(potion);
    EXPECT_EQ(Global::gameStats->potion, 7);
    EXPECT_EQ(Global::gameStats->cash(), cash);

    stop();
    // Drops the record with level 7 that was just saved, so the closed row starts from potion 0.
    Saver::useStore(std::make_unique<vh::MemoryStore>());
    open(1, [](GameStats& s) {
        s.lastFloor = 2;
        s.setCash(100'000);
    });
    auto& closed = row<PotionUpgradeItemParent>("PotionUpgradeItem");
    closed.parent()->setY(closed.parent()->y() - closed.y());
    EXPECT_NE(closed.getChildByName("needLockMC"), nullptr);
    EXPECT_EQ(closed.getChildByName("costBtn"), nullptr);
    EXPECT_EQ(closed.getChildByName("levelMC"), nullptr);
    // The gold would cover the 1000 of the first level many times over, so it is the floor that
    // refuses the press.
    press(closed);
    EXPECT_EQ(Global::gameStats->potion, 0);
    EXPECT_EQ(Global::gameStats->cash(), 100'000);
}

TEST_F(UpgradeRows, PropertyListScrollsByDragAndDisposeEndsTheScroller) {
    open(1, [](GameStats&) {});
    auto& l = list();
    double home = l.y();
    vh::Rectangle r = l.getBounds(nullptr);
    double x = r.x + 40, y = r.y + 200;
    stage->pointerMove(x, y);
    stage->pointerDown(x, y);
    // The pointer rests for 12 frames and then goes up 100 units in ten steps with a frame after
    // each, so the scroller gets to see a steady drag and not one jump.
    tick(12);
    for (int i = 1; i <= 10; ++i) {
        stage->pointerMove(x, y - i * 10);
        tick(1);
    }
    stage->pointerUp(x, y - 100);
    tick(30);
    EXPECT_LT(l.y(), home) << "dragged up";
    // Keeps the old tab's content alive past the switch below, because `l` refers to the list
    // inside it.
    auto content = std::dynamic_pointer_cast<PropertyContentPanelParent>(panel->content());
    auto scroller = content->scrollManager();
    tapPart(*panel->tab(DetailPanelParent::TAB_EQUIPMENT));
    // Taken after the switch, so that only the second drag, 50 units down, could make the list
    // differ from it.
    double y2 = l.y();
    stage->pointerDown(x, y);
    tick(12);
    stage->pointerMove(x, y + 50);
    tick(20);
    EXPECT_EQ(l.y(), y2) << "a disposed scroller no longer drags";
}

}  // namespace

namespace {

// A tab content made without its drawing (a missing symbol) has no list: it has no scroller to
// give, and disposing it ends nothing.
TEST(UpgradeListPanel, ContentWithoutItsDrawingHasNoScroller) {
    // Both are made directly, with neither a stage nor the symbol library, so they have no list
    // child. Both dispose calls must get through with no scroller to end.
    EquipContentPanelParent equip;
    PropertyContentPanelParent property;
    EXPECT_EQ(equip.scrollManager(), nullptr);
    EXPECT_EQ(property.scrollManager(), nullptr);
    equip.dispose();
    property.dispose();
}

}  // namespace
