#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/spawning/SVO.h"

namespace varnholt {

// The row shapes of the level data: each writes every field of a spawn description but the
// ones a level varies (the delay, the kinds and, for some shapes, the side, speed and angle),
// so the lists read as the design lays them out and no row can get a field of its shape wrong.
//
// Delays are range texts ("15-45"). All of this runs while a level is built, never per frame.
class SpawnRows {
public:
    // A name of a kind list with its count: {"basicLv3", 2} puts the name in twice, making it
    // twice as likely as a name listed once.
    struct KindCount {
        std::string name;
        int count = 1;
    };
    // The kinds of a row: a lone name counted once is that name; anything else is a list drawn
    // from at each spawn, the names in the order given, each repeated by its count.
    static SVO::Kinds kinds(const std::vector<KindCount>& list);

    // Ground jumper: leaps up from below the bottom edge at x 120 to 600, fast and close to the
    // vertical, leaning inward near the side walls.
    static SVO ground(std::string delay, SVO::Kinds kinds, std::string_view angle = SVO::ANGLE_LIGHT);
    // Side flyer: comes in at a side wall at a height of 150 to 300 and flies inward, slightly
    // downward; side "" (either side at random), "right" or "left".
    static SVO flyer(std::string delay, SVO::Kinds kinds, std::string_view side);
    // Shooter from a side wall, flying inward, at the height given.
    static SVO shooter(std::string delay, std::string kind, std::string_view side, std::string_view speed,
                       std::string_view angle, std::string_view y = "200-400");
    // Side shooter from a bottom corner.
    static SVO corner(std::string delay, std::string kind);
    // Follow shooter from a side wall, low on the screen.
    static SVO follow(std::string delay, std::string kind);
    // Dasher, launched hard from below.
    static SVO dash(std::string delay, std::string kind);
    // Wizard: it places itself on the screen when it starts, so its launch speed and direction
    // have no effect and keep the description's defaults.
    static SVO wizard(std::string delay, std::string kind);
};

}  // namespace varnholt
