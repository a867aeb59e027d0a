/*
 * Turns one spawn description into a started monster, using a parked one when there is one and the
 * asset registry otherwise. Two tables outlive each call: the pool, from which entries are only
 * taken here, and the set of class names that failed, which saves repeated creation attempts. The
 * kind is drawn before the launch is resolved, so a skipped kind uses none of the launch's random
 * draws. Position and velocity are set and the monster is in the layer before its init runs.
 */
#include "game/gameplay/spawning/MonsterMaker.h"

#include <cstdio>
#include <unordered_set>

#include "game/SwcDefine.h"
#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/SpawnedMonster.h"
#include "game/management/GameplayMain.h"
#include "game/platformerBasics/beings/PhysicalBeign.h"
#include "game/visual/LevelSprite.h"

namespace varnholt {

namespace {

std::unordered_set<std::string, TextKeyHash, std::equal_to<>>& missingKinds() {
    static std::unordered_set<std::string, TextKeyHash, std::equal_to<>> names;
    return names;
}

// A pooled monster of the class, taken off its list, or null.
vh::Ref<PhysicalBeign> takeParked(const std::string& className) {
    auto it = SpawnedMonster::cache.find(className);
    if (it == SpawnedMonster::cache.end() || it->second.empty()) return nullptr;
    // The last monster parked is the first reused. Moving the reference out before the pop leaves
    // the pool no share in it, so it cannot be handed out twice.
    vh::Ref<PhysicalBeign> monster = std::move(it->second.back());
    it->second.pop_back();
    return monster;
}

vh::Ref<PhysicalBeign> makeNew(const std::string& className) {
    // A name that failed once is refused without asking the registry again; registering its class
    // later changes nothing here until resetReports() runs.
    if (missingKinds().count(className)) return nullptr;
    vh::Ref<vh::DisplayObject> made = SwcDefine::has(className) ? SwcDefine::create(className) : nullptr;
    // Casting a null reference gives null, so a missing class and a symbol of another type end in
    // the same branch; only the message tells them apart.
    auto monster = std::dynamic_pointer_cast<PhysicalBeign>(made);
    if (!monster) {
        missingKinds().insert(className);
        std::fprintf(stderr, "spawn: \"%s\" %s; its spawns are skipped\n", className.c_str(),
                     made ? "is no monster" : "has no class");
    }
    return monster;
}

}  // namespace

vh::Ref<PhysicalBeign> MonsterMaker::spawn(const SVO& description, SpawnResolver::Column column) {
    LevelSprite* level = GameplayMain::levelContent.get();
    if (!level || !level->gameLayer) return nullptr;
    // One buffer for every spawn's class name: no allocation once it has grown.
    static std::string className;
    className.assign(ENEMY_PREFIX);
    className += description.drawKind();
    vh::Ref<PhysicalBeign> monster = takeParked(className);
    const bool revived = monster != nullptr;
    if (!monster) monster = makeNew(className);
    if (!monster) return nullptr;

    const SpawnResolver::Launch launch = SpawnResolver::resolve(column, description);
    monster->setY(launch.y);
    monster->setX(launch.x);
    monster->vX = launch.vX;
    monster->vY = launch.vY;
    // A pooled monster is not a fresh object, so its secondary velocity is cleared rather than
    // assumed to be 0.
    monster->vX2 = 0;
    monster->vY2 = 0;
    // The stored name is the same key by which takeParked() searches the cache.
    if (auto* spawned = dynamic_cast<SpawnedMonster*>(monster.get())) spawned->assetClassName = className;
    level->gameLayer->addChildAt(monster, 0);
    if (revived)
        monster->similiInit();
    else
        monster->init();
    return monster;
}

// Besides allowing the messages again, this lets makeNew() retry the classes that failed.
void MonsterMaker::resetReports() { missingKinds().clear(); }

}  // namespace varnholt
