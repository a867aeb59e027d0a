/*
 * Pins the table of upgrade texts: exact wording, number of levels, key lookup and level lookup.
 * Items are reached as static members or through byName, and their texts through find, which wants
 * an exact key, or forLevel, which accepts a level outside the table. Samples are compared first
 * so that a failure names its text; the digest over the whole table catches a change in the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/interfaceUtils/multiLang/LocalizedString.h"
#include "game/utils/SHA1.h"

using namespace varnholt;

TEST(LocalizedString, TextsByteForByte) {
    struct Case {
        const char* item;
        const char* key;
        std::string_view text;
    };
    const Case cases[] = {
        {"RocketUpgradeItem", "lv0", "初始火箭，升级增加飞行速度，追赶嫦娥不是梦哦！"},
        {"HelmUpgradeItem", "lv3", "三级盔甲，血量+100%！合金打造，磐石品质"},
        {"ShoesUpgradeItem", "lv6", "终级战靴，攻击速度+60%！ 未知材料制作..... "},
        {"ArmsUpgradeItem", "lv5", "盘古剑，攻击力+250%！盘古神兵!!!!"},
        {"ArmsUpgradeItem", "lv7", "Morvask剑，攻击力+400%！【神剑】"},
        {"LuckUpgradeItem", "lv5", "幸运草Lv5，幸运指数+80%！500W，不是事儿！"},
        {"SpeedBonusUpgradeItem", "lv6", "杀敌奖励Lv6，上升速度+6！您以满级！不要沉迷哦！"},
        {"OilUpgradeItem", "lv4", "空中润滑油Lv4，上身速度+60%！好滋润呐i！"},
        {"ExtraSpeedBonusUpgradeItem", "lv6", "连杀Lv6，连杀奖励+100%！~~~吐了接着玩！"},
        {"PotionUpgradeItem", "lv0", "红X牛！升级不掉落不受伤！"},
    };
    for (const Case& c : cases) {
        const LocalizedString::Item* item = LocalizedString::byName(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->find(c.key), c.text) << c.item << " " << c.key;
    }
    // The full-width exclamation mark and the trailing space are part of the text.
    const std::string_view shoes = LocalizedString::ShoesUpgradeItem.find("lv6");
    EXPECT_EQ(shoes.substr(shoes.size() - 1), " ");
    EXPECT_NE(shoes.find("！ "), std::string_view::npos);
}

TEST(LocalizedString, LevelsAndKeys) {
    // Levels count from 0, so eight texts end at "lv7"; the other items have seven and end at
    // "lv6".
    EXPECT_EQ(LocalizedString::ArmsUpgradeItem.levels.size(), 8u);
    for (const auto* item : {&LocalizedString::RocketUpgradeItem, &LocalizedString::HelmUpgradeItem,
                             &LocalizedString::ShoesUpgradeItem, &LocalizedString::LuckUpgradeItem,
                             &LocalizedString::SpeedBonusUpgradeItem, &LocalizedString::OilUpgradeItem,
                             &LocalizedString::ExtraSpeedBonusUpgradeItem, &LocalizedString::PotionUpgradeItem}) {
        EXPECT_EQ(item->levels.size(), 7u) << item->name;
        EXPECT_TRUE(item->find("lv7").empty()) << item->name;
    }
    // Only the exact form is a key: other case, a leading zero, a sign or trailing characters find
    // nothing, and the answer is an empty text, not an error.
    for (const char* key : {"lv", "lv-1", "lv01", "LV1", "lv1x", ""})
        EXPECT_TRUE(LocalizedString::RocketUpgradeItem.find(key).empty()) << key;
}

TEST(LocalizedString, LevelBeyondTheTableTakesTheLastText) {
    const auto& potion = LocalizedString::PotionUpgradeItem;
    // The seven potion texts end at level 6, so level 7 is brought back to 6. In the same way 9
    // becomes 7 for the arms, and -2 becomes 0 for the helm.
    EXPECT_EQ(potion.forLevel(7), "红X牛Lv6！增加50%的持续时间！");
    EXPECT_EQ(potion.forLevel(7), potion.forLevel(6));
    EXPECT_EQ(LocalizedString::text("ArmsUpgradeItem", 9), "Morvask剑，攻击力+400%！【神剑】");
    EXPECT_EQ(LocalizedString::text("HelmUpgradeItem", -2), LocalizedString::HelmUpgradeItem.find("lv0"));
    EXPECT_EQ(LocalizedString::text("OilUpgradeItem", 2), "空中润滑油Lv2，上身速度+30%！摸了二斤粉向前冲！");
}

TEST(LocalizedString, RowsFindTheirItemByClassName) {
    // Whatever stands before "::" is ignored, but the rest must match the whole name, so a longer
    // name that merely begins with an item's finds nothing. The pointer returned is to the static
    // item itself, not to a copy.
    EXPECT_EQ(LocalizedString::byName("swc.ui.equip::ArmsUpgradeItem"), &LocalizedString::ArmsUpgradeItem);
    EXPECT_EQ(LocalizedString::byName("varnholt::LuckUpgradeItem"), &LocalizedString::LuckUpgradeItem);
    EXPECT_EQ(LocalizedString::byName("ArmsUpgradeItemParent"), nullptr);
    EXPECT_EQ(LocalizedString::byName(""), nullptr);
    EXPECT_TRUE(LocalizedString::text("NoSuchItem", 1).empty());
}

// Every text of the table at once, byte for byte: each item's name and then its texts, level
// 0 first, one per line. The digest was taken of the texts as the designers wrote them.
TEST(LocalizedString, TheWholeTableByteForByte) {
    // The digest depends on the order of the names and on each line break, so a new item or level
    // changes all three figures below.
    std::string all;
    std::size_t texts = 0;
    for (const char* name : {"RocketUpgradeItem", "HelmUpgradeItem", "ShoesUpgradeItem", "ArmsUpgradeItem",
                             "LuckUpgradeItem", "SpeedBonusUpgradeItem", "OilUpgradeItem",
                             "ExtraSpeedBonusUpgradeItem", "PotionUpgradeItem"}) {
        const LocalizedString::Item* item = LocalizedString::byName(name);
        ASSERT_NE(item, nullptr) << name;
        all.append(name).append("\n");
        for (std::size_t level = 0; level < item->levels.size(); ++level) {
            EXPECT_EQ(item->find("lv" + std::to_string(level)), item->levels[level]);
            all.append(item->levels[level]).append("\n");
            ++texts;
        }
    }
    // Eight texts for the arms and seven for each of the other eight items: 8 + 8 x 7 = 64.
    EXPECT_EQ(texts, 64u);
    EXPECT_EQ(all.size(), 3870u);
    EXPECT_EQ(SHA1::hex_sha1(all), "7efaa026ba734d72774e84a343d827d48806dd0d");
}
