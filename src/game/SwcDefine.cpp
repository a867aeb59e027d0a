/*
 * Holds the fixed table of symbol names and turns a name into a new display object through one
 * replaceable maker function. A request by text is first checked against the table and then passed
 * to the maker, while a request for a drawn class goes straight to the maker. Both end in null and
 * a line on stderr when nothing could be made, so callers have to test the result. The maker is
 * the only state here, and until it is set every request ends in null.
 */
#include "game/SwcDefine.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace varnholt {

namespace {

// Names are matched whole, prefix and letter case included, so a symbol has to be entered here
// exactly as the game spells it before create will make it. The order has no influence on lookups,
// but names() hands it out as it stands. The views point at string literals, so they stay valid
// for the whole run.
constexpr std::string_view NAMES[] = {
    // Bosses.
    "enemy.Boss2", "enemy.Boss3", "enemy.Boss4", "enemy.Boss5", "enemy.Boss6", "enemy.Boss7",
    "enemy.Boss8", "enemy.Boss9", "enemy.Boss10", "enemy.BossCiTou",
    // Monsters.
    "enemy.flyingLv1", "enemy.flyingLv2", "enemy.flyingLv3", "enemy.flyingLv4", "enemy.flyingLv5",
    "enemy.flyingLv6", "enemy.flyingLvX",
    "enemy.flyingSpikeLv1", "enemy.flyingSpikeLv2", "enemy.flyingSpikeLv3", "enemy.flyingSpikeLvX",
    "enemy.spikeBallLv1", "enemy.spikeBallLv2", "enemy.spikeBallLv3", "enemy.spikeBallLvX",
    "enemy.wizardLv1", "enemy.wizardLv2", "enemy.wizardLvX",
    "enemy.shooterLv2_1",
    "enemy.basicLv1", "enemy.basicLv2", "enemy.basicLv3", "enemy.basicLv4", "enemy.basicLv5",
    "enemy.basicLv6", "enemy.basicLvX",
    "enemy.dasherLv1", "enemy.dasherLv2", "enemy.dasherLvX",
    "enemy.followShooterLv1", "enemy.followShooterLv2", "enemy.followShooterLvX",
    "enemy.sideShooterLv1", "enemy.sideShooterLv2", "enemy.sideShooterLv3", "enemy.sideShooterLvX",
    "enemy.shooterLv1_0", "enemy.shooterLv1_1", "enemy.shooterLv2_0", "enemy.shooterLv3", "enemy.shooterLvX",
    "enemy.goodies_filled",
    // Kinds that the balance tables name although no level spawns them.
    "enemy.bouncingEnemy",
    // Projectiles.
    "enemy.wizardProj", "enemy.wizardLv2Proj", "enemy.wizardLvXProj",
    "enemy.Shuriken", "enemy.Shuriken2", "enemy.Shuriken3", "enemy.ShurikenBig", "enemy.ShurikenBoss",
    "enemy.FollowShotProj", "enemy.FollowShotBossProj", "enemy.SkullBalls", "enemy.SkullBalls2",
    // Hit zones.
    "objects.AttackCol", "objects.EnemAttackCol", "objects.EnemWeakCol", "objects.WeakCol",
    // Pickups.
    "objects.potionClip", "objects.goldBagClip", "objects.frenchHornClip", "objects.LifeUp", "objects.bomb",
    // Labels and displays.
    "objects.speedAddClip", "objects.ptsClipCashClip", "objects.ptsClipLives", "objects.lifeBar",
    "objects.outOfScreenArrow", "objects.lavaClip",
    // Font clips.
    "objects.it_font0", "objects.it_font6",
    // Music.
    "swc.sound.title", "swc.sound.level1Calm", "swc.sound.level2Calm",
    // Sound effects.
    "swc.sound.sword_slash_00", "swc.sound.sword_slash_01", "swc.sound.sword_slash_02",
    "swc.sound.sword_slash_03", "swc.sound.sword_slash_04", "swc.sound.sword_slash_05",
    "swc.sound.sword_slash_06",
    "swc.sound.player_hurt_00", "swc.sound.player_hurt_01", "swc.sound.Hurted0", "swc.sound.Hurted1",
    "swc.sound.heartbeat_02", "swc.sound.rocket_00", "swc.sound.rocket_03", "swc.sound.lava_01",
    "swc.sound.turnTotomb", "swc.sound.end_game_00", "swc.sound.relive", "swc.sound.boom_generic",
    "swc.sound.perfect_launch_chime", "swc.sound.potion_00", "swc.sound.bubble_pop", "swc.sound.life_up_01",
    "swc.sound.monster_horn_01", "swc.sound.bomb_boom", "swc.sound.ingame_loot_00",
    "swc.sound.monster_hit_00", "swc.sound.monster_hit_01", "swc.sound.monster_hit_02", "swc.sound.monster_hit_03",
    "swc.sound.Killed1", "swc.sound.Killed2", "swc.sound.Killed3", "swc.sound.Killed4", "swc.sound.Killed5",
    "swc.sound.Killed6", "swc.sound.Killed7", "swc.sound.Killed8", "swc.sound.Killed9",
    "swc.sound.enemy_projectile_00", "swc.sound.enemy_projectile_01", "swc.sound.enemy_projectile_02",
    "swc.sound.enemy_projectile_03",
    "swc.sound.cannon_shoot", "swc.sound.laser_beam", "swc.sound.fireball_02", "swc.sound.wizard_appears",
    "swc.sound.wizard_disappears", "swc.sound.magic_balls_appears", "swc.sound.magic_balls",
    "swc.sound.spikes_in", "swc.sound.spikes_out", "swc.sound.save_princess_00",
    "swc.sound.princess_card_flip_00", "swc.sound.screen_swap_00", "swc.sound.metallic_button_click_03",
    "swc.sound.score_tick_00", "swc.sound.lotteryBG", "swc.sound.cheer1", "swc.sound.cheer2",
    "swc.sound.regrettable1", "swc.sound.lotterySelect",
    // Sounds of the library that nothing plays.
    "swc.sound.Boss", "swc.sound.cannon_hit", "swc.sound.ceiling_break_00", "swc.sound.complete_mission_00",
    "swc.sound.invincible", "swc.sound.knight_equipment_upgrade_01", "swc.sound.loot_00",
    "swc.sound.monster_slay_00", "swc.sound.monster_slay_01", "swc.sound.monster_slay_02",
    "swc.sound.monster_slay_03", "swc.sound.regrettable2", "swc.sound.rocket_01", "swc.sound.rocket_02",
    "swc.sound.unlock_key_01",
    // Numbered screens.
    "ui.HomePanel", "ui.DetailPanel", "ui.SettingPanel", "ui.AchievementPanel", "ui.GameOverPanel",
    "ui.PausePanel", "ui.GameOverMissionPanel", "ui.UnLockContentPanel",
    // Pop-ups and overlays.
    "ui.PanelAlertPrompt", "ui.PanelPrompt", "ui.PanelRelive", "ui.PanelPowerShop", "ui.PanelRegister",
    "ui.PanelLoginReward", "ui.AllClearedUI", "ui.ActivateFinalWeaponUI", "ui.HelpContentMC",
    "ui.HandClickMC", "ui.CinematicsUI", "ui.LogoMC",
    // Parts of the menus that their code adds.
    "ui.AboutPanel", "ui.BtnInfinite", "ui.PanelLottery", "ui.LotteryResultMC",
    "ui.EquipContentPanel", "ui.PropertyContentPanel", "ui.MaxBtn", "ui.TaskContentPanel", "ui.MissionItem",
};

// Built on first use, so setMaker works even when called during static initialisation. It starts
// as an empty function, which is why both callers test it first: calling an empty std::function
// throws.
SwcDefine::Maker& maker() {
    static SwcDefine::Maker m;
    return m;
}

}  // namespace

// The span refers to the static table itself, so nothing is copied and it does not expire.
std::span<const std::string_view> SwcDefine::names() { return NAMES; }

// A linear search over the whole text: "enemy.Boss2" is found, while "Boss2" without its prefix
// and "enemy.boss2" in small letters are not.
bool SwcDefine::has(std::string_view qualifiedName) {
    return std::find(std::begin(NAMES), std::end(NAMES), qualifiedName) != std::end(NAMES);
}

// Replaces the earlier maker for all later requests; an empty function brings back the state in
// which nothing can be made. Objects already made are not touched.
void SwcDefine::setMaker(Maker m) { maker() = std::move(m); }

// The name goes to the maker as given: no prefix is added and the table is not consulted, so a
// class missing from NAMES can still be made here. Without a maker the result is null, with the
// same message as for a failed make.
vh::Ref<vh::DisplayObject> SwcDefine::makeDrawnClass(const std::string& className) {
    vh::Ref<vh::DisplayObject> made = maker() ? maker()(className) : nullptr;
    if (!made) std::fprintf(stderr, "assets: the drawn library could not make \"%s\"; nothing made\n", className.c_str());
    return made;
}

// The two messages tell two failures apart: a name that the table lacks, and a name that is listed
// but that the maker could not turn into an object. The message is repeated at each failing call,
// unlike the one in SoundManager::findSound, which comes once per name.
vh::Ref<vh::DisplayObject> SwcDefine::create(const std::string& qualifiedName) {
    if (!has(qualifiedName)) {
        std::fprintf(stderr, "assets: no symbol \"%s\" in the registry; nothing made\n", qualifiedName.c_str());
        return nullptr;
    }
    // Only registered names get this far, so the maker is not asked for a misspelt one.
    vh::Ref<vh::DisplayObject> made = maker() ? maker()(qualifiedName) : nullptr;
    if (!made)
        std::fprintf(stderr, "assets: the drawn library could not make \"%s\"; nothing made\n", qualifiedName.c_str());
    return made;
}

}  // namespace varnholt
