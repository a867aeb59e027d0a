/*
 * Builds a spawn description and makes the draws that belong to it. The constructor parses the
 * numeric fields into bounds and checks the direction, side and kind, so malformed data is named
 * when the description is built rather than at its first spawn. After that drawDelay() works from
 * the stored bounds and drawKind() from the list of names, both through the game's shared
 * generator. SpawnResolver reads the remaining fields from their texts.
 */
#include "game/gameplay/spawning/SVO.h"

#include <algorithm>

#include "game/gameplay/spawning/SpawnText.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {

// Keywords keep the bounds at -1; any other text is read as a range.
void parseField(SpawnText::Field field, const std::string& text, std::int32_t& min, std::int32_t& add) {
    if (SpawnText::isKeyword(field, text)) return;
    const SpawnText::Range range = SpawnText::parseRange(field, text);
    // "30-50" gives a min of 30 and an add of 20.
    min = range.min;
    add = range.add;
}

// The kinds as level data wrote them: the name, or the list in brackets.
std::string kindsText(const SVO::Kinds& kinds) {
    if (!kinds.isList) return kinds.names.empty() ? std::string() : kinds.names.front();
    std::string text = "[";
    for (std::size_t i = 0; i < kinds.names.size(); ++i) text += (i ? ", " : "") + kinds.names[i];
    return text + "]";
}

// drawKind() returns a reference, so the empty text must outlive the call.
const std::string& noKind() {
    static const std::string empty;
    return empty;
}

}  // namespace

SVO::SVO(DelayBase delayBase, Kinds classToSpawn, Text spawnX, Text jumpSpeed, Text jumpAngle, Text jumpDirection,
         Text fixedSide, Text spawnY)
    : delayBase(std::move(delayBase)),
      classToSpawn(std::move(classToSpawn)),
      spawnX(std::move(spawnX.value)),
      jumpSpeed(std::move(jumpSpeed.value)),
      jumpAngle(std::move(jumpAngle.value)),
      jumpDirection(std::move(jumpDirection.value)),
      fixedSide(std::move(fixedSide.value)),
      spawnY(std::move(spawnY.value)) {
    // The parameters share the members' names and have been moved from by now, so every read here
    // must go through this->. A delay given as a number has nothing to parse.
    if (const auto* text = std::get_if<std::string>(&this->delayBase))
        parseField(SpawnText::Field::Delay, *text, minDelayBase, delayBaseAdd);
    parseField(SpawnText::Field::X, this->spawnX, minSpawnX, spawnXAdd);
    parseField(SpawnText::Field::Y, this->spawnY, minSpawnY, spawnYAdd);
    parseField(SpawnText::Field::Speed, this->jumpSpeed, minJumpSpeed, jumpSpeedAdd);
    parseField(SpawnText::Field::Angle, this->jumpAngle, minJumpAngle, jumpAngleAdd);
    // A bad text is reported but kept. When the resolver meets it again at a spawn, reportOnce()
    // recognises it and stays silent.
    if (!SpawnText::isKeyword(SpawnText::Field::Direction, this->jumpDirection))
        SpawnText::reportOnce(SpawnText::Field::Direction, this->jumpDirection,
                              "is no direction keyword; the angle stays unmirrored");
    if (!SpawnText::isKeyword(SpawnText::Field::Side, this->fixedSide))
        SpawnText::reportOnce(SpawnText::Field::Side, this->fixedSide, "is neither \"right\" nor \"left\"; it means left");
    const bool noName = this->classToSpawn.names.empty() ||
                        std::any_of(this->classToSpawn.names.begin(), this->classToSpawn.names.end(),
                                    [](const std::string& n) { return n.empty(); });
    // One empty name does not discard the list: draws that land on the other names still work.
    if (noName)
        SpawnText::reportOnce(SpawnText::Field::Kind, kindsText(this->classToSpawn),
                              "misses a kind to spawn or holds an empty one; such a draw spawns nothing");
}

std::int32_t SVO::drawDelay() const {
    // A fixed delay uses no random draw, while a range text uses one even when both its bounds are
    // equal.
    if (const auto* number = std::get_if<std::int32_t>(&delayBase)) return *number;
    return SpawnText::drawRange(minDelayBase, delayBaseAdd);
}

const std::string& SVO::drawKind() const {
    const auto& names = classToSpawn.names;
    if (!classToSpawn.isList) return names.empty() ? noKind() : names.front();
    // The draw comes before the test for an empty list, so a list moves the shared generator on by
    // one step whatever it holds.
    const double r = vh::Rng::next();
    if (names.empty()) return noKind();
    // With three names, r = 0.5 gives 1.5 and so index 1. The min holds the index to the last name
    // should the product round up to the size; it needs a list that is not empty, which the return
    // above ensures.
    const auto index = std::min(static_cast<std::size_t>(r * static_cast<double>(names.size())), names.size() - 1);
    return names[index];
}

}  // namespace varnholt
