/*
 * Holds the Chinese descriptions of nine upgrade items, one text per level, and looks them up by
 * item name and level. Each table is wrapped in an Item that pairs it with its name; byName finds
 * the Item, and text passes the level on to it. The two lookups treat a bad level differently:
 * find takes a key such as "lv3" and gives an empty view for whatever does not fit, while forLevel
 * takes a number and clamps it to the table. The views point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/interfaceUtils/multiLang/LocalizedString.h"

#include <array>
#include <charconv>

namespace varnholt {

namespace {

// The index is the level, and entry 0 describes the item before its first upgrade. Order therefore
// matters in all these tables. With fewer texts than the array size the rest would be empty views,
// while too many do not compile.
constexpr std::array<std::string_view, 7> rocketUpgradeItemTexts{
    "初始火箭，升级增加飞行速度，追赶嫦娥不是梦哦！",
    "一级火箭，初始速度+10%；等同长征I型火箭！",
    "二级火箭，初始速度+20%；等同长征II型火箭！",
    "三级火箭，初始速度+30%；等同长征III型火箭！",
    "四级火箭，初始速度+40%；超越国产火箭推力！",
    "五级火箭，初始速度+50%；地球最强火箭！",
    "终极火箭，初始速度+70%；宇宙最快速度！",
};

// The percentages are part of the text and follow no even step (30, 80, 100, 130, 160, 200), so a
// changed bonus has to be edited here by hand.
constexpr std::array<std::string_view, 7> helmUpgradeItemTexts{
    "初级盔甲，防御力血量较低；升级增加血和防！",
    "一级盔甲，血量+30%！精工打造，小强品质！",
    "二级盔甲，血量+80%！精铁打造，卓越不凡！",
    "三级盔甲，血量+100%！合金打造，磐石品质",
    "四级盔甲，血量+130%！地精打造，传世佳品",
    "五级盔甲，血量+160%！大师作品，旷世绝品",
    "终级盔甲，血量+200%！神级盔甲！！！！！",
};

constexpr std::array<std::string_view, 7> shoesUpgradeItemTexts{
    "初级战靴，攻击速度较低！升级增加攻击速度！",
    "一级战靴，攻击速度+10%！巧娘缝制温暖牌！",
    "二级战靴，攻击速度+20%！裁缝缝制合脚耐用！",
    "三级战靴，攻击速度+30%！皮革制品经久耐磨！",
    "四级战靴，攻击速度+40%！幼龙皮制时尚有品位！",
    "五级战靴，攻击速度+50%！龙皮制作高端上档次！",
    "终级战靴，攻击速度+60%！ 未知材料制作..... ",
};

// One level more than the other tables: level 7 has its own text here, whereas forLevel(7) on a
// table of seven gives the text of level 6.
constexpr std::array<std::string_view, 8> armsUpgradeItemTexts{
    "柳叶剑，攻击力低！升级可增加攻击力！侍卫专用！",
    "青铜剑，攻击力+50%！青铜打造，勇士专用！",
    "巨剑，攻击力+100%！精铜打造，削铁如泥！",
    "骨灵剑，攻击力+150%！龙牙打造，大气磅礴！",
    "金刚剑，攻击力+200%！金刚石，上档次！",
    "盘古剑，攻击力+250%！盘古神兵!!!!",
    "水晶剑，攻击力+300%！传说中到刀刃！",
    "Morvask剑，攻击力+400%！【神剑】",
};

constexpr std::array<std::string_view, 7> luckUpgradeItemTexts{
    "幸运草，掉落少的可怜！升级可提升杀怪掉落几率！",
    "幸运草Lv1，幸运指数+10%！幸运草，带来惊喜！",
    "幸运草Lv2，幸运指数+30%！出门都能捡到钱！",
    "幸运草Lv3，幸运指数+40%！好多金币！",
    "幸运草Lv4，幸运指数+50%！天天中奖！",
    "幸运草Lv5，幸运指数+80%！500W，不是事儿！",
    "幸运草Lv6，幸运指数+100%！幸运女神你好！",
};

// These bonuses are plain amounts, +1 to +6, not percentages.
constexpr std::array<std::string_view, 7> speedBonusUpgradeItemTexts{
    "杀敌奖励！升级后杀小怪将额外获得更多上升速度！",
    "杀敌奖励Lv1，上升速度+1！杀的越多，飞的越高！",
    "杀敌奖励Lv2，上升速度+2！杀一个赚二！",
    "杀敌奖励Lv3，上升速度+3！杀杀杀，越杀越多！",
    "杀敌奖励Lv4，上升速度+4！我就要到月球了！",
    "杀敌奖励Lv5，上升速度+5！再多点，再多点！",
    "杀敌奖励Lv6，上升速度+6！您以满级！不要沉迷哦！",
};

constexpr std::array<std::string_view, 7> oilUpgradeItemTexts{
    "空中润滑油，身轻如燕！升级提升上升速度！",
    "空中润滑油Lv1，上身速度+10%！身轻如燕擦了油！",
    "空中润滑油Lv2，上身速度+30%！摸了二斤粉向前冲！",
    "空中润滑油Lv3，上身速度+40%！苍蝇踩上都滑到！",
    "空中润滑油Lv4，上身速度+60%！好滋润呐i！",
    "空中润滑油Lv5，上身速度+80%！纯进口，品质高！",
    "空中润滑油Lv6，上身速度+100%！有点晕，太快了！",
};

constexpr std::array<std::string_view, 7> extraSpeedBonusUpgradeItemTexts{
    "连杀，连续击杀有奖励！升级可获得更大加速力！",
    "连杀Lv1，连杀奖励+10%！杀多赠多！",
    "连杀Lv2，连杀奖励+20%！高屋建瓴，冲破房顶！",
    "连杀Lv3，连杀奖励+40%！飞的更高，看的更远！",
    "连杀Lv4，连杀奖励+60%！恐高拒入，勇者游戏！",
    "连杀Lv5，连杀奖励+80%！速度刚刚好，快吐了！",
    "连杀Lv6，连杀奖励+100%！~~~吐了接着玩！",
};

// The figures start one level late: level 1 names none, level 2 says 10% and level 6 says 50%.
constexpr std::array<std::string_view, 7> potionUpgradeItemTexts{
    "红X牛！升级不掉落不受伤！",
    "红X牛Lv1！不掉落不受伤哦！",
    "红X牛Lv2！增加10%的持续时间！",
    "红X牛Lv3！增加20%的持续时间！",
    "红X牛Lv4！增加30%的持续时间！",
    "红X牛Lv5！增加40%的持续时间！",
    "红X牛Lv6！增加50%的持续时间！",
};

}  // namespace

// The name is what byName compares, so it has to match the row class name letter for letter.
const LocalizedString::Item LocalizedString::RocketUpgradeItem{"RocketUpgradeItem", rocketUpgradeItemTexts};
const LocalizedString::Item LocalizedString::HelmUpgradeItem{"HelmUpgradeItem", helmUpgradeItemTexts};
const LocalizedString::Item LocalizedString::ShoesUpgradeItem{"ShoesUpgradeItem", shoesUpgradeItemTexts};
const LocalizedString::Item LocalizedString::ArmsUpgradeItem{"ArmsUpgradeItem", armsUpgradeItemTexts};
const LocalizedString::Item LocalizedString::LuckUpgradeItem{"LuckUpgradeItem", luckUpgradeItemTexts};
const LocalizedString::Item LocalizedString::SpeedBonusUpgradeItem{"SpeedBonusUpgradeItem", speedBonusUpgradeItemTexts};
const LocalizedString::Item LocalizedString::OilUpgradeItem{"OilUpgradeItem", oilUpgradeItemTexts};
const LocalizedString::Item LocalizedString::ExtraSpeedBonusUpgradeItem{"ExtraSpeedBonusUpgradeItem", extraSpeedBonusUpgradeItemTexts};
const LocalizedString::Item LocalizedString::PotionUpgradeItem{"PotionUpgradeItem", potionUpgradeItemTexts};

std::string_view LocalizedString::Item::find(std::string_view key) const {
    // At least one character must follow the lower-case "lv".
    if (key.size() < 3 || key.substr(0, 2) != "lv") return {};
    std::string_view digits = key.substr(2);
    unsigned level = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the rest of the key: "lv3x" stops early, "lv-1" does not parse as
    // unsigned, and a number too large for unsigned reports an error.
    if (err != std::errc() || end != digits.data() + digits.size()) return {};
    // One spelling per level: "lv0" passes, "lv03" does not.
    if (digits.size() > 1 && digits.front() == '0') return {};
    return level < levels.size() ? levels[level] : std::string_view();
}

std::string_view LocalizedString::Item::forLevel(int level) const {
    if (levels.empty()) return {};
    // Tested before the cast below, where -1 would turn into a huge index and give the last text
    // instead of the first.
    if (level < 0) return levels.front();
    if (static_cast<std::size_t>(level) >= levels.size()) return levels.back();
    return levels[static_cast<std::size_t>(level)];
}

const LocalizedString::Item* LocalizedString::byName(std::string_view rowClassName) {
    // Drops a qualifier up to the last colon, so "a::LuckUpgradeItem" and "LuckUpgradeItem" find
    // the same item.
    std::size_t cut = rowClassName.find_last_of(':');
    if (cut != std::string_view::npos) rowClassName.remove_prefix(cut + 1);
    // A new Item has to be listed here as well, or byName and text will not find it.
    static const Item* const all[] = {
        &RocketUpgradeItem,
        &HelmUpgradeItem,
        &ShoesUpgradeItem,
        &ArmsUpgradeItem,
        &LuckUpgradeItem,
        &SpeedBonusUpgradeItem,
        &OilUpgradeItem,
        &ExtraSpeedBonusUpgradeItem,
        &PotionUpgradeItem,
    };
    for (const Item* item : all)
        if (item->name == rowClassName) return item;
    return nullptr;
}

// An unknown item gives an empty view; a known one gets the nearest level, so 9 shows its last
// text.
std::string_view LocalizedString::text(std::string_view item, int level) {
    const Item* found = byName(item);
    return found ? found->forLevel(level) : std::string_view();
}

}  // namespace varnholt
