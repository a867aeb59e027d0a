/*
 * Flies, reflects and recycles the monsters' shots. A new shot starts through init() and a parked
 * one, fetched with take(), through similiInit(); both meet in commonInit(). Leaving the screen, a
 * touch, a bomb or a reflected hit leads to destroyAndPutIntoCache(), which files the shot in a
 * static map under tag plus rotation. getReturned() turns a shot against the monsters, and
 * commonDestroy() undoes that before the next use.
 */
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"

#include <algorithm>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

namespace {
constexpr const char* E_TOUCHED = "touched";
constexpr double RETREAT_BOTTOM = 1000;
}  // namespace

std::map<std::string, std::vector<vh::Ref<BasicProjectile>>> BasicProjectile::cache;

// Takes the most recently parked shot and passes the cache's reference to the caller. Class
// "enemy.ShurikenBoss" at 90 is sought as "enemy.ShurikenBoss90". Null means that the caller has
// to create one.
vh::Ref<BasicProjectile> BasicProjectile::take(const std::string& className, int rotation) {
    auto it = cache.find(className + std::to_string(rotation));
    if (it == cache.end() || it->second.empty()) return nullptr;
    vh::Ref<BasicProjectile> found = std::move(it->second.back());
    it->second.pop_back();
    found->filed_ = false;
    return found;
}

void BasicProjectile::emptyCache() {
    // Taken out first: ending a projectile must not touch the map being walked.
    auto parked = std::move(cache);
    cache.clear();
    for (auto& [key, list] : parked)
        for (auto& p : list) {
            p->filed_ = false;
            if (!p->ended()) p->destroy();
        }
}

BasicProjectile::BasicProjectile() {
    addEventListener(E_TOUCHED, this, &BasicProjectile::onTouched);
    stop();
}

void BasicProjectile::onSymbolBuilt() {
    AvatarizedDisplayedBeign::onSymbolBuilt();
    damageCol_ = getChildByName(DAMAGE_COL);
    enemCol_ = getChildByName(ENEM_COL);
    rotate_ = getChildByName(ROTATE);
    // Both zones stay off until the shot starts.
    if (auto z = damageCol_.lock()) z->setAlpha(ZONE_OFF);
    if (auto z = enemCol_.lock()) z->setAlpha(ZONE_OFF);
}

MainChar* BasicProjectile::myMaster() const {
    // Only the live knight is handed out: the one of an ended run is gone.
    return myMaster_ && myMaster_ == MainChar::instance ? myMaster_ : nullptr;
}

// Exactly one zone is on in flight: the damage zone against the knight, or the other against
// monsters once reflected. A drawing without a zone is tolerated.
void BasicProjectile::setZones(bool damageOn) {
    if (auto z = damageCol_.lock()) z->setAlpha(damageOn ? ZONE_ON : ZONE_OFF);
    if (auto z = enemCol_.lock()) z->setAlpha(damageOn ? ZONE_OFF : ZONE_ON);
}

void BasicProjectile::listenToRun(bool on) {
    // Makes repeated calls harmless, such as destroy() on a shot that stopped listening when it
    // was parked.
    if (on == listening_) return;
    listening_ = on;
    EvntMed& bus = EvntMed::inst();
    if (on) {
        bus.addEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &BasicProjectile::onFloorCutscene);
        bus.addEventListener(BusEvents::BOMB, this, &BasicProjectile::onBomb);
    } else {
        bus.removeEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &BasicProjectile::onFloorCutscene);
        bus.removeEventListener(BusEvents::BOMB, this, &BasicProjectile::onBomb);
    }
}

void BasicProjectile::init() {
    listenToRun(true);
    if (auto part = rotate_.lock()) part->setRotation(rotat);
    uniKey = std::to_string(rotat);
    AvatarizedDisplayedBeign::init();
    commonInit();
}

void BasicProjectile::commonInit() {
    playFrom(1);
    // Also replaces the retreat step that a shot may still carry if it was parked during a floor
    // cut-scene.
    if (ftUpdate) ftUpdate->ts = [this] { ffUpdate(); };
    setZones(true);
}

void BasicProjectile::similiInit() {
    AvatarizedDisplayedBeign::similiInit();
    listenToRun(true);
    commonInit();
}

void BasicProjectile::ffUpdate() {
    AvatarizedDisplayedBeign::ffUpdate();
    if (outsideBase()) outOfScreen();
}

// The limits themselves still count as inside: x = 800 stays, 801 is out.
bool BasicProjectile::outsideBase() const { return y() > 600 || y() < -120 || x() > 800 || x() < -80; }

void BasicProjectile::outOfScreen() { destroyAndPutIntoCache(); }

// Works once per flight; a second call would turn the shot back toward the knight. Flipping both
// scales turns the drawing half round.
void BasicProjectile::getReturned(MainChar& knight) {
    if (returned || isInCache) return;
    myMaster_ = &knight;
    setZones(false);
    vX *= REFLECT;
    vY *= REFLECT;
    returned = true;
    setScaleX(-scaleX());
    setScaleY(-scaleY());
}

void BasicProjectile::hurtThis(BasicNinjaEnemy& monster) {
    // Spent at the first monster it touches: the next one in the same pass finds it parked.
    if (isInCache || !returned) return;
    // Defense 3 against damage 1 gives d = 3 and a hit of 1/3; defense 1 against damage 4 gives
    // -2, raised to 1, for a hit of 1. The raise also keeps the division away from zero.
    double d = monster.defense - BasicNinjaEnemy::knightDamage(myMaster()) + 1;
    if (d <= 0) d = 1;
    monster.hurt(1 / d, myMaster(), true, false);
    // Comes after the hit because parking clears the knight that the hit is credited to.
    destroyAndPutIntoCache();
}

void BasicProjectile::onTouched(vh::Event&) { destroyAndPutIntoCache(); }

void BasicProjectile::onBomb(vh::Event&) {
    if (!isInCache) destroyAndPutIntoCache();
}

void BasicProjectile::onFloorCutscene(vh::Event&) {
    if (isInCache || !ftUpdate) return;
    // Swapping the step ends the normal flight and its screen-edge test, leaving only the fall.
    ftUpdate->ts = [this] { ffRetreat(); };
}

// Each update falls 2 further than the last: from y = 300 at rest, the shot passes 1000 on the
// 27th. A shot flying upward first slows down. Ending through similiDestroy() means it is not
// filed for reuse.
void BasicProjectile::ffRetreat() {
    setY(y() + vY);
    vY += 2;
    if (y() > RETREAT_BOTTOM) similiDestroy();
}

void BasicProjectile::destroyAndPutIntoCache() {
    if (isInCache || ended()) return;
    similiDestroy();
    // Guards against a second entry, which would let take() hand the same projectile to two shots.
    if (!filed_) {
        filed_ = true;
        cache[tag + std::to_string(rotat)].push_back(std::static_pointer_cast<BasicProjectile>(self()));
    }
}

void BasicProjectile::similiDestroy() {
    if (isInCache) return;
    // The zones and the avatar stay (switched off) for the next shot of this kind.
    if (auto z = damageCol_.lock()) z->setAlpha(ZONE_OFF);
    if (auto z = enemCol_.lock()) z->setAlpha(ZONE_OFF);
    listenToRun(false);
    AvatarizedDisplayedBeign::similiDestroy();
    commonDestroy();
}

void BasicProjectile::commonDestroy() {
    myMaster_ = nullptr;
    // Flips the scales back only after a reflection, then clears the flag, so that a later
    // destroy() of a parked shot does not flip them again.
    if (returned) {
        setScaleX(-scaleX());
        setScaleY(-scaleY());
    }
    returned = false;
}

void BasicProjectile::destroyOnEvent(vh::Event& event) {
    // This event ends the projectile for good; other events routed here merely park it.
    if (event.type() == BusEvents::DESTROY_ALL_CORE_CLIPS) {
        destroy();
        return;
    }
    if (!ended()) destroyAndPutIntoCache();
}

void BasicProjectile::destroy() {
    listenToRun(false);
    AvatarizedDisplayedBeign::destroy();
    commonDestroy();
}

}  // namespace varnholt
