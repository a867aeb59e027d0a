/*
 * Completes a spawn description from the few values a level varies. Each shape hands its fixed
 * texts to the SVO constructor, whose order is delay, kinds, x, speed, angle, direction, side, y;
 * since most of these are plain texts, swapped arguments would still compile. No function here
 * keeps state, so rows can be built in any order.
 */
#include "game/gameplay/levels/SpawnRows.h"

namespace varnholt {

namespace {

// Shared by the ground, dash and wizard rows, so a change moves all three. The endless level's own
// shooter row writes the same range itself and would not follow.
constexpr std::string_view GROUND_X = "120-600";
constexpr std::string_view NO_SIDE = "";

}  // namespace

// {{"a", 2}, {"b", 1}} becomes a, a, b, so a fills two of three places. Counts of zero or less add
// nothing.
SVO::Kinds SpawnRows::kinds(const std::vector<KindCount>& list) {
    if (list.size() == 1 && list.front().count == 1) return SVO::Kinds(list.front().name);
    std::vector<std::string> names;
    for (const KindCount& kind : list)
        for (int i = 0; i < kind.count; ++i) names.push_back(kind.name);
    return SVO::Kinds(std::move(names));
}

SVO SpawnRows::ground(std::string delay, SVO::Kinds kinds, std::string_view angle) {
    return SVO(std::move(delay), std::move(kinds), GROUND_X, SVO::AVER, angle, SVO::RANDOM, NO_SIDE, SVO::AUTO);
}

SVO SpawnRows::flyer(std::string delay, SVO::Kinds kinds, std::string_view side) {
    return SVO(std::move(delay), std::move(kinds), SVO::SIDES, "6-9", "1-10", SVO::INWARD, side, "150-300");
}

SVO SpawnRows::shooter(std::string delay, std::string kind, std::string_view side, std::string_view speed,
                       std::string_view angle, std::string_view y) {
    return SVO(std::move(delay), std::move(kind), SVO::SIDES, speed, angle, SVO::INWARD, side, y);
}

SVO SpawnRows::corner(std::string delay, std::string kind) {
    return SVO(std::move(delay), std::move(kind), SVO::CORNERS, "20-30", SVO::ANGLE_ALMOST_NULL, SVO::RANDOM, NO_SIDE,
               SVO::AUTO);
}

SVO SpawnRows::follow(std::string delay, std::string kind) {
    return SVO(std::move(delay), std::move(kind), SVO::SIDES, SVO::LOW, SVO::ANGLE_LIGHT, SVO::RANDOM, NO_SIDE,
               "355-475");
}

SVO SpawnRows::dash(std::string delay, std::string kind) {
    return SVO(std::move(delay), std::move(kind), GROUND_X, SVO::OVER, SVO::ANGLE_LIGHT, SVO::RANDOM, NO_SIDE,
               SVO::AUTO);
}

SVO SpawnRows::wizard(std::string delay, std::string kind) {
    return SVO(std::move(delay), std::move(kind), GROUND_X, SVO::HIGH, SVO::ANGLE_LIGHT, SVO::RANDOM, NO_SIDE,
               SVO::AUTO);
}

}  // namespace varnholt
