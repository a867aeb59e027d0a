#pragma once

#include <string_view>

namespace varnholt {

class SVO;

// Turns the position and launch words of a spawn description into numbers at the moment of a
// spawn, for both spawners. The timeline spawner and the independent spawner resolve most
// words alike and differ on purpose in a few: "auto" y away from the side walls (560 against
// 500), "lightAngle" (3 + 8r against 1 + 10r), "angle" (10 + 15r against 10 + 5r) and the
// "random" direction (by the x on the timeline, a plain coin otherwise). Each spawner passes
// its own Column.
//
// Stage coordinates (800 by 480, y downward), speeds in units per frame, angles in degrees
// measured from straight up, a positive angle tilting toward +x. Every r below is a fresh draw
// of the game's one generator; draws happen in the order x, y, angle, direction, speed, and a
// word draws only what its formula needs. A word that is neither a keyword of its field nor a
// range resolves to 0 (for the direction: leaves the angle unmirrored), and is named once on
// stderr. Cheap and allocation-free; game thread only.
class SpawnResolver {
public:
    enum class Column { Timeline, Independent };

    // The x of a wall spawn; any x equal to one of them, however reached, is a side spawn.
    static constexpr double RIGHT_WALL_X = 742;
    static constexpr double LEFT_WALL_X = -22;

    // Where and how one monster enters; the spawner sets x, y, vX and vY on the monster, and
    // its secondary velocity (vX2, vY2) to 0.
    struct Launch {
        double x = 0;
        double y = 0;
        // The angle in degrees after its direction, before the side turn.
        double angleDegrees = 0;
        // The launch angle in radians, side turn included.
        double angle = 0;
        double speed = 0;
        double vX = 0;
        double vY = 0;
        bool sideSpawn = false;
    };

    // The whole resolution of a description: x, y, angle, direction, side turn, speed.
    static Launch resolve(Column column, const SVO& description);

    // "center", "bottom", "bottomSides", "corners", "sides", "random" or a range.
    static double getXtoSpawn(Column column, std::string_view word, std::string_view fixedSide);
    // "auto", "over", "high", "mid", "low" or a range; "auto" depends on the x already drawn.
    static double getYtoSpawn(Column column, std::string_view word, double x);
    // "almostNullAngle", "veryLightAngle", "lightAngle", "angle", "heavyAngle", "random" or a
    // range.
    static double getAngleToSpawn(Column column, std::string_view word);
    // Mirrors the angle by "outward", "inward", "left", "right" or "random", judged by x.
    static double getDirectionToSpawn(Column column, double angle, std::string_view word, double x);
    // "solow", "low", "mid", "high", "over", "aver" or a range.
    static double getSpeedToSpawn(Column column, std::string_view word);

    static bool isSideSpawn(double x) { return x == RIGHT_WALL_X || x == LEFT_WALL_X; }
    // (d - 90) / 180 * 3.14159, turned a quarter turn toward the screen for a side spawn.
    static double launchAngle(double angleDegrees, double x);
    // The side a side-choosing word takes: the fixed side when one is given, else a draw.
    static bool chooseRightSide(std::string_view fixedSide);
};

}  // namespace varnholt
