/*
 * Builds the fixed list of sound names and kinds once, on first use, and hands out references into
 * it. The list drives the export of the sound files, and each name must also have a recipe in the
 * renderer, or that export stops at it. Lookups return pointers into the same static list, so they
 * stay valid until the program exits.
 */
#include "SoundCatalog.h"

namespace vhtools {

namespace {

std::vector<SoundSpec> makeAll() {
    std::vector<SoundSpec> v;
    auto fx = [&](const std::string& n) { v.push_back({n, SoundKind::Effect}); };
    // Both ends are inclusive: series("Killed", 1, 9) adds Killed1 to Killed9. Keep the numbers to
    // one digit, because the effect renderer strips just the last digit to find the recipe of a
    // series.
    auto series = [&](const std::string& stem, int from, int to) {
        for (int i = from; i <= to; ++i) fx(stem + std::to_string(i));
    };
    for (const char* n : {"title", "level1Calm", "level2Calm"}) v.push_back({n, SoundKind::Music});
    for (const char* n : {"heartbeat_02", "lotteryBG"}) v.push_back({n, SoundKind::LoopingEffect});
    series("sword_slash_0", 0, 6);
    series("player_hurt_0", 0, 1);
    series("Hurted", 0, 1);
    series("monster_hit_0", 0, 3);
    series("Killed", 1, 9);
    series("enemy_projectile_0", 0, 3);
    series("monster_slay_0", 0, 3);
    for (const char* n : {"rocket_00", "rocket_01", "rocket_02", "rocket_03", "lava_01", "turnTotomb",
                          "end_game_00", "relive", "boom_generic", "perfect_launch_chime", "potion_00",
                          "bubble_pop", "life_up_01", "monster_horn_01", "bomb_boom", "ingame_loot_00", "loot_00",
                          "cannon_shoot", "cannon_hit", "laser_beam", "fireball_02", "wizard_appears",
                          "wizard_disappears", "magic_balls_appears", "magic_balls", "spikes_in", "spikes_out",
                          "save_princess_00", "princess_card_flip_00", "screen_swap_00", "metallic_button_click_03",
                          "score_tick_00", "cheer1", "cheer2", "regrettable1", "regrettable2", "lotterySelect",
                          "Boss", "ceiling_break_00", "complete_mission_00", "invincible",
                          "knight_equipment_upgrade_01", "unlock_key_01"})
        fx(n);
    return v;
}

}  // namespace

const std::vector<SoundSpec>& SoundCatalog::all() {
    static const std::vector<SoundSpec> v = makeAll();
    return v;
}

// Scans the list in order, comparing exact, case-sensitive names; an unknown name gives nullptr.
const SoundSpec* SoundCatalog::find(const std::string& name) {
    for (const auto& s : all())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace vhtools
