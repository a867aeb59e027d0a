/*
 * Holds the table of registered names against a hand-written list of the names the game puts
 * together while running, and checks the table's own form: no name twice and a known prefix on
 * each. A name that is missing from the table makes create return null, so the list catches here
 * what would otherwise show up as an absent object during play. The last test follows create
 * through its two stages, first the table and then the installed maker, which is asked only for
 * names the table holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/SwcDefine.h"

using namespace varnholt;

namespace {

// Both ends are included and the number is not padded: "Killed" from 1 to 9 gives nine names. A
// stem ending in 0, such as "sword_slash_0", yields two-digit names only up to 9; 10 would give
// "sword_slash_010".
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

void append(std::vector<std::string>& to, const std::string& prefix, const std::vector<std::string>& names) {
    for (const auto& n : names) to.push_back(prefix + n);
}

// Every name the game forms at run time: the kinds of the spawn descriptions and the balance
// tables, the projectiles the shooters fire, the drop tables' pickups, the font clips, the
// sounds the game starts (random picks included) and the screens the shell opens.
std::vector<std::string> namesTheGameForms() {
    // Written out by hand and not taken from the table, since a list derived from the table could
    // never find a gap in it.
    std::vector<std::string> names;
    append(names, "enemy.", {"Boss2", "Boss3", "Boss4", "Boss5", "Boss6", "Boss7", "Boss8", "Boss9", "Boss10",
                             "BossCiTou", "bouncingEnemy", "goodies_filled", "shooterLv1_0", "shooterLv1_1",
                             "shooterLv2_0", "shooterLv2_1", "shooterLv3", "shooterLvX"});
    // Each kind has the levels 1 to 6 and an extra X level, which makes 7 names per kind, from
    // basicLv1 to basicLvX. The two groups below follow the same pattern with 3 and 2 numbered
    // levels.
    for (const char* kind : {"basicLv", "flyingLv"}) {
        append(names, "enemy.", numbered(kind, 1, 6));
        names.push_back(std::string("enemy.") + kind + "X");
    }
    for (const char* kind : {"flyingSpikeLv", "spikeBallLv", "sideShooterLv"}) {
        append(names, "enemy.", numbered(kind, 1, 3));
        names.push_back(std::string("enemy.") + kind + "X");
    }
    for (const char* kind : {"dasherLv", "followShooterLv", "wizardLv"}) {
        append(names, "enemy.", numbered(kind, 1, 2));
        names.push_back(std::string("enemy.") + kind + "X");
    }
    append(names, "enemy.", {"wizardProj", "wizardLv2Proj", "wizardLvXProj", "Shuriken", "Shuriken2", "Shuriken3",
                             "ShurikenBig", "ShurikenBoss", "FollowShotProj", "FollowShotBossProj", "SkullBalls",
                             "SkullBalls2"});
    append(names, "objects.", {"potionClip", "goldBagClip", "bomb", "LifeUp", "frenchHornClip", "AttackCol",
                               "EnemAttackCol", "EnemWeakCol", "WeakCol", "speedAddClip", "ptsClipCashClip",
                               "ptsClipLives", "lifeBar", "outOfScreenArrow", "it_font0", "it_font6"});
    append(names, "swc.sound.", numbered("sword_slash_0", 0, 6));
    append(names, "swc.sound.", numbered("player_hurt_0", 0, 1));
    append(names, "swc.sound.", numbered("Hurted", 0, 1));
    append(names, "swc.sound.", numbered("monster_hit_0", 0, 3));
    append(names, "swc.sound.", numbered("Killed", 1, 9));
    append(names, "swc.sound.", numbered("enemy_projectile_0", 0, 3));
    append(names, "swc.sound.", {"title", "level1Calm", "level2Calm", "heartbeat_02", "rocket_00", "rocket_03",
                                 "lava_01", "turnTotomb", "end_game_00", "relive", "boom_generic",
                                 "perfect_launch_chime", "potion_00", "bubble_pop", "life_up_01", "monster_horn_01",
                                 "bomb_boom", "ingame_loot_00", "cannon_shoot", "laser_beam", "fireball_02",
                                 "wizard_appears", "wizard_disappears", "magic_balls_appears", "magic_balls",
                                 "spikes_in", "spikes_out", "save_princess_00", "princess_card_flip_00",
                                 "screen_swap_00", "metallic_button_click_03", "score_tick_00", "lotteryBG",
                                 "cheer1", "cheer2", "regrettable1", "lotterySelect"});
    append(names, "ui.", {"HomePanel", "DetailPanel", "SettingPanel", "AchievementPanel", "GameOverPanel",
                          "PausePanel", "GameOverMissionPanel", "UnLockContentPanel", "PanelAlertPrompt",
                          "PanelPrompt", "PanelRelive", "PanelPowerShop", "PanelRegister", "PanelLoginReward",
                          "AllClearedUI", "ActivateFinalWeaponUI", "HelpContentMC", "HandClickMC", "CinematicsUI",
                          "LogoMC"});
    return names;
}

}  // namespace

TEST(SwcDefine, EveryNameTheGameFormsIsRegistered) {
    // EXPECT and not ASSERT, so one run names each missing entry.
    for (const std::string& name : namesTheGameForms()) EXPECT_TRUE(SwcDefine::has(name)) << name;
}

TEST(SwcDefine, TableHoldsEachNameOnceUnderAKnownPrefix) {
    // The set keeps views and not copies, so the table's text must stay alive until the loop is
    // done.
    std::set<std::string_view> seen;
    int sounds = 0;
    for (std::string_view name : SwcDefine::names()) {
        // insert reports false in second when the name is already there, which is how a duplicate
        // shows.
        EXPECT_TRUE(seen.insert(name).second) << name;
        const bool known = name.starts_with("enemy.") || name.starts_with("objects.") ||
                           name.starts_with("swc.sound.") || name.starts_with("ui.");
        EXPECT_TRUE(known) << name;
        sounds += name.starts_with("swc.sound.");
    }
    // Adding a sound to the table or taking one out means changing this number too.
    EXPECT_EQ(sounds, 80);
    // The basicLv levels end at 6, and a name without its prefix is not found, so lookup takes the
    // full name only.
    EXPECT_FALSE(SwcDefine::has("enemy.basicLv7"));
    EXPECT_FALSE(SwcDefine::has("basicLv1"));
    EXPECT_FALSE(SwcDefine::has(""));
}

TEST(SwcDefine, UnknownNameMakesNothingAndAsksNoLibrary) {
    std::vector<std::string> asked;
    // The maker notes each request and makes nothing, which tells a name stopped at the table from
    // one that the maker could not serve.
    SwcDefine::setMaker([&](const std::string& name) {
        asked.push_back(name);
        return vh::Ref<vh::DisplayObject>();
    });
    EXPECT_EQ(SwcDefine::create("enemy.noSuchKind"), nullptr);
    EXPECT_TRUE(asked.empty());
    // A registered name goes to the library; a library that cannot make it gives null too.
    EXPECT_EQ(SwcDefine::create("objects.bomb"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"objects.bomb"}));
    // This takes away the lambda that refers to the local list before that list goes out of scope,
    // and shows that create gives null for a registered name when no maker is installed.
    SwcDefine::setMaker(nullptr);
    EXPECT_EQ(SwcDefine::create("objects.bomb"), nullptr);
}
