#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varnholt {

// A spawn description: when a monster comes (a delay in frames from the start of its bulk),
// which kind comes (a name, or a list to draw from) and how it enters the screen (start x and
// y, launch speed, angle and direction, and an optional fixed side).
//
// The descriptive fields hold the texts as the level data wrote them: keywords of their field
// (the constants below) or range texts "a-b" of two whole numbers, drawn anew at every use.
// The constructor parses the range texts at once into the bounds below; the spawners resolve
// everything else at the moment of spawning through SpawnResolver, and write `delay` each
// time they take up the bulk that holds the description. Nothing else changes a description
// after construction, so one record may be shared by many bulks and used many times a run.
//
// Malformed texts never stop the game: they read as SpawnText describes and are named once
// on stderr.
class SVO {
public:
    // Keywords of the x field.
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view BOTTOM = "bottom";
    static constexpr std::string_view BOTTOM_SIDES = "bottomSides";
    static constexpr std::string_view CORNERS = "corners";
    static constexpr std::string_view SIDES = "sides";
    // Of x, angle and direction.
    static constexpr std::string_view RANDOM = "random";
    // Of y.
    static constexpr std::string_view AUTO = "auto";
    // Of y and speed.
    static constexpr std::string_view OVER = "over";
    static constexpr std::string_view HIGH = "high";
    static constexpr std::string_view MID = "mid";
    static constexpr std::string_view LOW = "low";
    // Of speed.
    static constexpr std::string_view SOLOW = "solow";
    static constexpr std::string_view AVER = "aver";
    // Of angle.
    static constexpr std::string_view ANGLE_ALMOST_NULL = "almostNullAngle";
    static constexpr std::string_view ANGLE_VERY_LIGHT = "veryLightAngle";
    static constexpr std::string_view ANGLE_LIGHT = "lightAngle";
    static constexpr std::string_view ANGLE = "angle";
    static constexpr std::string_view ANGLE_HEAVY = "heavyAngle";
    // A number, not a word: straight up (read as the range "0").
    static constexpr int STRAIGHT = 0;
    // Of direction.
    static constexpr std::string_view OUTWARD = "outward";
    static constexpr std::string_view INWARD = "inward";
    static constexpr std::string_view LEFT = "left";
    // Of direction and fixed side.
    static constexpr std::string_view RIGHT = "right";

    // A descriptive field as level data writes it: a keyword, a range text, or a whole number,
    // which is kept as its decimal text (so STRAIGHT reads as the range "0").
    class Text {
    public:
        Text(const char* text) : value(text ? text : "") {}
        Text(std::string text) : value(std::move(text)) {}
        Text(std::string_view text) : value(text) {}
        Text(int number) : value(std::to_string(number)) {}
        std::string value;
    };

    // The kind to spawn: one name, or a list drawn from uniformly at each spawn (a name listed
    // twice is twice as likely). A braced list, even of one name, is a list.
    class Kinds {
    public:
        Kinds(const char* name) : names{name ? name : ""} {}
        Kinds(std::string name) : names{std::move(name)} {}
        Kinds(std::string_view name) : names{std::string(name)} {}
        Kinds(std::initializer_list<std::string> list) : names(list), isList(true) {}
        Kinds(std::vector<std::string> list) : names(std::move(list)), isList(true) {}
        std::vector<std::string> names;
        bool isList = false;
    };

    // A delay: a whole number of frames, used unchanged, or a range text.
    using DelayBase = std::variant<std::int32_t, std::string>;

    SVO(DelayBase delayBase, Kinds classToSpawn, Text spawnX = BOTTOM, Text jumpSpeed = HIGH, Text jumpAngle = ANGLE,
        Text jumpDirection = RANDOM, Text fixedSide = "", Text spawnY = AUTO);

    DelayBase delayBase;
    Kinds classToSpawn;
    std::string spawnX;
    std::string jumpSpeed;
    std::string jumpAngle;
    std::string jumpDirection;
    // Empty: no fixed side; "right": the right side; any other text: the left side.
    std::string fixedSide;
    std::string spawnY;

    // The delay resolved for the current use of the bulk; written by the spawners.
    std::int32_t delay = 0;

    // Parsed range bounds: for a range a-b the first of a pair holds a and the second b - a.
    // Both stay -1 for a field given as a keyword, and for a delay given as a number.
    std::int32_t minDelayBase = -1;
    std::int32_t delayBaseAdd = -1;
    std::int32_t minSpawnX = -1;
    std::int32_t spawnXAdd = -1;
    std::int32_t minSpawnY = -1;
    std::int32_t spawnYAdd = -1;
    std::int32_t minJumpSpeed = -1;
    std::int32_t jumpSpeedAdd = -1;
    std::int32_t minJumpAngle = -1;
    std::int32_t jumpAngleAdd = -1;

    // A fresh delay: the number unchanged, or a draw of the range (one random draw).
    std::int32_t drawDelay() const;
    // delay = drawDelay(); the spawners call it for every description of a bulk they take up.
    void resolveDelay() { delay = drawDelay(); }

    // The kind for one spawn: the name, or a uniform draw from the list (one random draw). An
    // empty list or name gives the empty text, named on stderr; the caller then finds no class.
    const std::string& drawKind() const;
};

}  // namespace varnholt
