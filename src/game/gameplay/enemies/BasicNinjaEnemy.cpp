/*
 * Runs a monster from spawn to removal: stats, falling and hovering, hits, life bar, drops and
 * rewards. init names the kind, copies its stat record and calls commonInit, which similiInit also
 * uses to reset the state. ffUpdate settles the contact flags, runs the base step and then, except
 * for bosses, moveRules. Weak-zone touches go to a MonsterHitter or are queued with the knight;
 * damage comes in through hurt, which leads to die and dieFeedback. Death, retreat and leaving the
 * screen meet in destroyAndPutIntoCache. The wave count, pending drops, global speed and lava
 * speed are shared by the monsters.
 */
#include "game/gameplay/enemies/BasicNinjaEnemy.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "game/display/effects/FlashWhenHit.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/display/visualHelper/LifeBar.h"
#include "game/display/visualHelper/PtsClip.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/MonsterHitter.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/gameplay/ui/HudController.h"
#include "game/management/GameplayMain.h"
#include "game/management/StatFieldTable.h"
#include "game/management/StatsTable.h"
#include "game/objects/Powerup.h"
#include "game/particles/ParticlesCast.h"
#include "game/visual/LevelSprite.h"
#include "platform/core/Rng.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

namespace {

constexpr const char* PLAYING = "playing";
constexpr const char* WEAK = "weak";
constexpr const char* E_SPAWN_SPECIAL = "spawnSpecial";
constexpr const char* E_DESTROYED = "destroyed";
constexpr double WIGGLE_MIN_X = 30;
constexpr double WIGGLE_MAX_X = 690;
constexpr double LINEAR_TURN_RIGHT = 740;
constexpr double LINEAR_TURN_LEFT = 60;
constexpr double EDGE_LEFT = 120;
constexpr double EDGE_RIGHT = 600;
constexpr double EDGE_DAMPING = 0.00016;
constexpr double LAVA_PUSH = 0.5;
// A gate, not a ceiling: spillCash tests the lava speed before adding the push, so 1.4 still
// becomes 1.9, while 1.5 gets nothing.
constexpr double LAVA_PUSH_CAP = 1.5;
// The gold-bag level by the draw of the bonus timer's bag.
constexpr int GOLD_BAG_LEVELS[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
constexpr int GOLD_BAG_LEVEL_COUNT = 11;
// Floors reached that the drop rolls distinguish (the stored value is 0 to 10).
constexpr int MAX_FLOOR = 10;

// Says a fault of a kind's art or data once per kind and fault.
void reportOnce(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) std::cerr << "monster: " << what << "\n";
}

// Maps record keys to members and is built once, on first use. "damage" is absent because setStat
// sends it through setDamage.
const StatFieldTable<BasicNinjaEnemy>& fields() {
    static const StatFieldTable<BasicNinjaEnemy> table{
        {"health", &BasicNinjaEnemy::health},
        {"defense", &BasicNinjaEnemy::defense},
        {"cashToGive", &BasicNinjaEnemy::cashToGive},
        {"ptsToGive", &BasicNinjaEnemy::ptsToGive},
        {"floating", &BasicNinjaEnemy::floating},
        {"sustain", &BasicNinjaEnemy::sustain},
        {"sustainLateralMove", &BasicNinjaEnemy::sustainLateralMove},
        {"sustainLateralMoveSpeed", &BasicNinjaEnemy::sustainLateralMoveSpeed},
        {"myWiggle", &BasicNinjaEnemy::myWiggle},
        {"barDiffX", &BasicNinjaEnemy::barDiffX},
        {"barDiffY", &BasicNinjaEnemy::barDiffY},
    };
    return table;
}

// Without game stats the floor counts as 0, which switches off the rare drop rolls in die.
int clampedFloor() {
    if (!Global::gameStats) return 0;
    return std::clamp(Global::gameStats->lastFloor, 0, MAX_FLOOR);
}

}  // namespace

BasicNinjaEnemy::BasicNinjaEnemy() {
    setScaleX(SCALE);
    setScaleY(SCALE);
    addCollisionListener(WEAK, &BasicNinjaEnemy::onWeakTouched);
    stop();
}

BasicNinjaEnemy::~BasicNinjaEnemy() {
    // A monster freed without its final removal (a test's) still leaves the wave count.
    leaveWaveCount();
}

// --- stat copy ---------------------------------------------------------------------------

bool BasicNinjaEnemy::setStat(std::string_view key, double value) {
    if (key == "damage") {
        const double whole = std::trunc(value);
        // Written as a negated range test so that NaN fails it too; the cast to int below is then
        // always in range.
        if (!(whole >= -1e9 && whole <= 1e9)) return false;
        setDamage(static_cast<int>(whole));
        return true;
    }
    return fields().set(*this, key, value);
}

bool BasicNinjaEnemy::setStat(std::string_view key, std::string_view text) { return fields().set(*this, key, text); }

void BasicNinjaEnemy::getStats() {
    if (tag.empty()) {
        reportOnce("a monster without a class name keeps its class defaults");
        return;
    }
    // A kind without a record keeps its class defaults silently.
    if (const StatRecord* record = StatsTable::record(tag)) record->applyTo(*this);
}

// --- life cycle ----------------------------------------------------------------------------

void BasicNinjaEnemy::init() {
    if (tag.empty() && !assetClassName.empty()) tag = std::string(StatsTable::kindName(assetClassName));
    BasicNinja::init();
    // The order matters: the record needs the tag, maxHealth and basicDefense are taken from the
    // copied stats, and commonInit then refills health from maxHealth.
    getStats();
    maxHealth = health;
    basicDefense = static_cast<int>(std::trunc(defense));
    commonInit();
    listenToRun(true);
}

void BasicNinjaEnemy::listenToRun(bool on) {
    // Makes repeated calls harmless: similiDestroy and destroy both switch the listeners off, and
    // similiInit may switch them on when they already are.
    if (on == listening_) return;
    listening_ = on;
    EvntMed& bus = EvntMed::inst();
    if (on) {
        bus.addEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &BasicNinjaEnemy::retreatOnFloor);
        bus.addEventListener(E_SPAWN_SPECIAL, this, &BasicNinjaEnemy::retreatOnFloor);
        bus.addEventListener(BusEvents::POTION_TAKEN, this, &BasicNinjaEnemy::onPotionTaken);
        bus.addEventListener(BusEvents::DIE_BEGIN, this, &BasicNinjaEnemy::onMainDied);
    } else {
        bus.removeEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &BasicNinjaEnemy::retreatOnFloor);
        bus.removeEventListener(E_SPAWN_SPECIAL, this, &BasicNinjaEnemy::retreatOnFloor);
        bus.removeEventListener(BusEvents::POTION_TAKEN, this, &BasicNinjaEnemy::onPotionTaken);
        bus.removeEventListener(BusEvents::DIE_BEGIN, this, &BasicNinjaEnemy::onMainDied);
    }
}

// Sets the state that a new and a reused monster must share. Stats from the record stay; values
// that wear down in play (health, sustain2, gravity, flags) are restored from them.
void BasicNinjaEnemy::commonInit() {
    onGround = false;
    wasOnGround = false;
    stopAt(1);
    ptsLeft = ptsToGive;
    health = maxHealth;
    if (!myForce) myForce = vh::Point(0, GRAVITY);
    myForce->y = GRAVITY;
    basicGravity = GRAVITY;
    myAirFrictionY = 0.975;
    vY *= 0.85;
    isCombo = true;
    myAirFrictionX = 1;
    sustain2 = sustain;
    sustaining = false;
    isDead = false;
    isInCache = false;
    // Built from basicDefense, not from the current defense, so reuse does not pile up the bonus:
    // a base of 2 after 3 doors gives 5 each time.
    if (Global::infiniteMode && !keepsDefenseInEndless()) defense = basicDefense + LevelEventMonitor::numDoors;
    // Must follow the clearing of isDead and isInCache and the setting of defense and health,
    // since it returns early on the first two and computes from the others.
    updateLifeBarOnPotion();
    justSpawned = 0;
}

void BasicNinjaEnemy::similiInit() {
    BasicNinja::similiInit();
    touched = false;
    destroyedForCache = false;
    commonInit();
    // A retreat swaps the step for ffRetreat, so the normal one has to be put back.
    if (ftUpdate) ftUpdate->ts = [this] { ffUpdate(); };
    sustaining = false;
    listenToRun(true);
}

void BasicNinjaEnemy::timelineSpawn() {
    if (timelineSpawned) return;
    timelineSpawned = true;
    ++numDangerous;
}

// die, commonDestroy and the destructor all come here; the flag ensures that a monster counted by
// timelineSpawn is subtracted once, and one never counted not at all.
void BasicNinjaEnemy::leaveWaveCount() {
    if (!timelineSpawned) return;
    timelineSpawned = false;
    --numDangerous;
}

// Ends everything that could still write the position or gravity: the release delay, the bob, and
// gtSustain2, which holds either the sideways wander or the gravity's return.
void BasicNinjaEnemy::stopHover() {
    if (dtReleaseSustain) {
        dtReleaseSustain->setEnabled(false);
        dtReleaseSustain.reset();
    }
    if (gtSustain) gtSustain->kill();
    if (gtSustain2) gtSustain2->kill();
    gtSustain.reset();
    gtSustain2.reset();
}

void BasicNinjaEnemy::commonDestroy() {
    leaveWaveCount();
    stopHover();
}

void BasicNinjaEnemy::destroyAndPutIntoCache() {
    if (destroyedForCache) return;
    destroyedForCache = true;
    similiDestroy();
    // Never revived: ended now, freed at the end of the frame.
    destroy();
}

void BasicNinjaEnemy::similiDestroy() {
    // Lets "destroyed" go out once per life; similiInit clears the flag again.
    if (touched) return;
    BasicNinja::similiDestroy();
    touched = true;
    dispatchEvent(EventCache::event(E_DESTROYED));
    listenToRun(false);
    commonDestroy();
    hideLifeBar();
}

void BasicNinjaEnemy::destroy() {
    if (myLifeBar) {
        myLifeBar->destroy();
        myLifeBar.reset();
    }
    listenToRun(false);
    commonDestroy();
    BasicNinja::destroy();
}

void BasicNinjaEnemy::destroyOnEvent(vh::Event& event) {
    // This event ends the monster directly through destroy; any other takes the cache path, which
    // sends "destroyed" first.
    if (event.type() == BusEvents::DESTROY_ALL_CORE_CLIPS) {
        destroy();
        return;
    }
    if (ended()) return;
    destroyAndPutIntoCache();
}

void BasicNinjaEnemy::outOfScreen() { destroyAndPutIntoCache(); }

// --- frame step ----------------------------------------------------------------------------

void BasicNinjaEnemy::ffUpdate() {
    // Contact flags from the previous step are settled before the base step, which may itself end
    // the monster; hence the test that follows it.
    checkTouched();
    BasicNinja::ffUpdate();
    if (isInCache || ended()) return;
    if (!isBoss) moveRules();
}

// Shapes the fall. Once the downward speed passes sustainTreshold, the monster hovers a single
// time, because sustain2 is then zeroed; sustain keeps the original value for the later tests.
void BasicNinjaEnemy::moveRules() {
    vY *= 0.99;
    if (sustain2 != 0 && vY > sustainTreshold) {
        // The light hover: with sustain2 at 20, gravity drops to a twentieth and a delay of 20
        // precedes its return. Values outside this range stop gravity altogether, and -1 sets no
        // release, so that hover lasts until something else ends it.
        if (sustain2 >= 1 && sustain2 < FULL_HOVER) {
            myForce->y /= sustain2;
            dtReleaseSustain = makeDelay([this] { dfReleaseSustain(); }, sustain2);
        } else {
            sustaining = true;
            myForce->y = 0;
            enterSustain();
            if (sustain2 != -1) dtReleaseSustain = makeDelay([this] { endFullHover(); }, std::max(1, sustain2));
        }
        sustain2 = 0;
    }
    if (sustaining) sustainRefresh();
    if (vY > 0) vY *= floating;
    // Slows outward movement near the sides, for kinds whose floating is exactly 0.98. At x 20
    // moving left, vX is multiplied by 1 - 100 * 0.00016 = 0.984 per step; movement back towards
    // the middle is untouched.
    if (sustain >= 0 && sustain < FULL_HOVER && floating == 0.98) {
        if (x() < EDGE_LEFT && vX < 0)
            vX *= 1 - (EDGE_LEFT - x()) * EDGE_DAMPING;
        else if (x() > EDGE_RIGHT && vX > 0)
            vX *= 1 - (x() - EDGE_RIGHT) * EDGE_DAMPING;
    }
}

// With gravity at zero, a tween bobs y between the current height and BOB_HEIGHT below it. The
// direction of vX at this moment becomes polar, which the "linear" movement follows; a still
// monster starts to the left.
void BasicNinjaEnemy::enterSustain() {
    polar = vX > 0 ? 1 : -1;
    myAirFrictionX = 1;
    gtSustain = vh::FrameTweens::to([this] { return y(); }, [this](double v) { setY(v); }, BOB_FRAMES,
                                    y() + BOB_HEIGHT,
                                    vh::FrameTweenOptions().mode(PLAYING).ease(vh::Easing::cubicInOut).reflect().repeat(0),
                                    this);
    // Despite its name, "none" is the setting that starts the random sideways wander.
    if (sustainLateralMove == "none") changeX();
}

// Wanders to a random x within myWiggle of the present one, kept between 30 and 690, and starts
// again on completion. From x 100 with a wiggle of 100, the target lies between 30 and 200. The
// chain runs until gtSustain2 is killed or paused.
void BasicNinjaEnemy::changeX() {
    const double target = std::clamp(x() - myWiggle + vh::Rng::next() * 2 * myWiggle, WIGGLE_MIN_X, WIGGLE_MAX_X);
    const double frames = 50 + vh::Rng::next() * 50;
    gtSustain2 = vh::FrameTweens::to([this] { return x(); }, [this](double v) { setX(v); }, frames, target,
                                     vh::FrameTweenOptions().mode(PLAYING).ease(vh::Easing::sineInOut).onComplete(
                                         [this] { changeX(); }),
                                     this);
}

void BasicNinjaEnemy::sustainRefresh() {
    if (sustainLateralMove == "linear") {
        const double s = sustainLateralMoveSpeed;
        // Closes 4% of the gap to a target speed redrawn at each step, between 0.4 and 1 times the
        // set speed: 2 to 5 for a speed of 5. Flipping polar at the sides therefore turns the
        // monster gradually, and it drifts past the limit first.
        vX -= (vX - (vh::Rng::next() * s * 0.6 + s * 0.4) * polar) * 0.04;
        if (x() > LINEAR_TURN_RIGHT)
            polar = -1;
        else if (x() < LINEAR_TURN_LEFT)
            polar = 1;
        return;
    }
    vX *= 0.97;
    if (sustain == -1) vY *= 0.95;
}

// Brings gravity back by a tween instead of at once, so the fall resumes softly. The tween takes
// over the gtSustain2 slot, so a wander held there must be killed beforehand, as endFullHover
// does.
void BasicNinjaEnemy::dfReleaseSustain() {
    dtReleaseSustain.reset();
    const double gravity = basicGravity;
    gtSustain2 = vh::FrameTweens::to([this] { return myForce ? myForce->y : 0.0; },
                                     [this](double v) {
                                         if (myForce) myForce->y = v;
                                     },
                                     BOB_FRAMES, gravity, vh::FrameTweenOptions().mode(PLAYING), this);
    sustaining = false;
}

// The bob and wander tweens write x and y directly, so they have to end before gravity can move
// the monster again.
void BasicNinjaEnemy::endFullHover() {
    if (gtSustain) gtSustain->kill();
    if (gtSustain2) gtSustain2->kill();
    gtSustain.reset();
    gtSustain2.reset();
    dfReleaseSustain();
}

void BasicNinjaEnemy::retreatOnFloor(vh::Event&) {
    if (isDead || isInCache || ended()) return;
    // Marked dead without going through die, so a retreat gives no drops, cash or mission
    // progress. The wave count is left later, when ffRetreat reaches the removal.
    isDead = true;
    if (ftUpdate) {
        // Replaces the normal step, so hover and fall rules no longer run; enabling it covers a
        // monster whose step was switched off.
        ftUpdate->ts = [this] { ffRetreat(); };
        ftUpdate->setEnabled(true);
    }
    // Left running, these tweens would overwrite the positions that ffRetreat sets.
    if (gtSustain) gtSustain->pause();
    if (gtSustain2) gtSustain2->pause();
    if (dtReleaseSustain) {
        dtReleaseSustain->setEnabled(false);
        dtReleaseSustain.reset();
    }
    vY = 5;
}

// Drops the monster ever faster, by 5, 7, 9 and so on per step, until it is below the screen.
void BasicNinjaEnemy::ffRetreat() {
    setY(y() + vY);
    vY += 2;
    if (y() > RETREAT_BOTTOM) destroyAndPutIntoCache();
}

void BasicNinjaEnemy::onMainDied(vh::Event&) { hideLifeBar(); }

// --- hits ------------------------------------------------------------------------------------

void BasicNinjaEnemy::onWeakTouched(TouchEvent& event) {
    if (!event.touchClip) return;
    vh::Ref<vh::DisplayObject> owner = event.touchClip->mediator();
    if (!owner) return;
    if (auto* hitter = dynamic_cast<MonsterHitter*>(owner.get())) {
        if (!hitter->hitsOncePerContact()) {
            hitter->hurtThis(*this);
        } else if (!lastTouched) {
            hitter->hurtThis(*this);
            lastTouched = true;
        }
        touchedThisFrame = true;
        return;
    }
    if (auto* knight = dynamic_cast<MainChar*>(owner.get())) {
        if (knight->vY > 0) {
            knight->touchEnem(*this, self());
            touchedThisFrame = true;
        }
    }
}

void BasicNinjaEnemy::checkTouched() {
    --justSpawned;
    // Must be tested before touchedThisFrame is cleared, or every contact would look finished.
    if (lastTouched && !touchedThisFrame) lastTouched = false;
    touchedThisFrame = false;
    // After a survived hit hurtFrames is 1; the next call makes it 2 and the one after makes it 0,
    // so the monster can be hurt again from the second step on.
    if (hurtThisFrame) {
        hurtThisFrame = false;
        ++hurtFrames;
    } else {
        hurtFrames = 0;
    }
}

void BasicNinjaEnemy::emitHitSound() {
    SoundManager::addSound("monster_hit_0" + std::to_string(static_cast<int>(vh::Rng::next() * 4)));
}

// Without an attacker the current knight's damage counts, and without a knight 1, so the life bar
// can be judged before a strike happens.
int BasicNinjaEnemy::knightDamage(const MainChar* attacker) {
    if (!attacker) attacker = MainChar::instance;
    return attacker ? attacker->damage : 1;
}

// Defense 3 against damage 1 gives 3; damage 3 or more gives 1, the lower limit, so the division
// by it never meets zero.
double BasicNinjaEnemy::strikeDivisor(double defense, int damage) { return std::max(1.0, defense - damage + 1); }

void BasicNinjaEnemy::hurt(double amount, MainChar* attacker, bool force, bool fromBomb) {
    if (isInCache) return;
    touchedThisFrame = true;
    // force gets past a monster that is not vulnerable, but not past the pause after a hit. While
    // justSpawned is positive, forced hits and bombs are refused and ordinary ones still count.
    const bool accepted = hurtFrames == 0 && (vulnerable() || force) && (justSpawned <= 0 || (!force && !fromBomb));
    if (accepted) {
        emitHitSound();
        health -= amount;
        if (!fromBomb) showSlash();
        if (health <= DEATH_THRESHOLD) {
            // Set before die, because dieFeedback reads it to choose between explosion and
            // particles.
            dieFromExplosion = fromBomb;
            die(attacker, fromBomb);
        } else {
            if (Global::gameStats && !Global::gameStats->firstShowUpgradeWeapon) {
                RunLinks::call(RunLinks::showPromptPanel, std::string(UPGRADE_TIP));
                Global::gameStats->firstShowUpgradeWeapon = true;
            }
            hurtFeedback(attacker);
            const double d = strikeDivisor(defense, knightDamage(attacker));
            // The bar turns critical when the health left is at most 1/d, with a small margin for
            // rounding: at d = 3, a health of 0.34 qualifies and 0.67 does not.
            updateLifeBar(health / maxHealth, health <= 1 / d + 0.01);
            hurtThisFrame = true;
        }
    }
    // Set for refused hits too, so a refused hit also blocks further ones until checkTouched
    // resets the count.
    hurtFrames = 1;
}

// Runs before updateLifeBar, so a monster whose bar is first made by this hit does not flash.
void BasicNinjaEnemy::hurtFeedback(MainChar*) {
    if (myLifeBar) FlashWhenHit::create(myLifeBar);
}

void BasicNinjaEnemy::showSlash() {
    vh::DisplayObjectContainer* layer = effectsLayer();
    if (!layer) return;
    auto slash = std::dynamic_pointer_cast<vh::TimelineClip>(SwcDefine::makeDrawnClass(SLASH_SYMBOL));
    // Both draws come before the null test, so a missing slash symbol does not shift the random
    // sequence.
    const double flip = vh::Rng::next();
    const double turn = vh::Rng::next();
    if (!slash) return;
    slash->setX(x());
    slash->setY(y());
    if (flip > 0.5) slash->setScaleY(-1);
    slash->setRotation(45 + turn * 90);
    vh::TimelineClip* raw = slash.get();
    // The script belongs to the clip, so a strong reference in it would keep the clip alive for
    // ever; the weak one also lets the delayed removal find the clip already gone.
    vh::WeakRef<vh::TimelineClip> weak = slash;
    // Taken off after the frame: the clip may not free itself inside its own frame script.
    slash->setFrameScript(SLASH_LAST_FRAME, [raw, weak] {
        raw->stop();
        raw->setVisible(false);
        DelayedTask::create(
            [weak] {
                if (auto clip = weak.lock())
                    if (clip->parent()) clip->parent()->removeChild(clip.get());
            },
            0);
    });
    layer->addChild(slash);
    slash->playFrom(1);
}

vh::DisplayObjectContainer* BasicNinjaEnemy::effectsLayer() {
    if (!GameplayMain::levelContent || !GameplayMain::levelContent->effectsLayer) return nullptr;
    return GameplayMain::levelContent->effectsLayer.get();
}

// The bar is made on first need and afterwards only hidden and shown, until destroy ends it.
// Without an effects layer or symbol the monster simply has none, so callers must test myLifeBar.
void BasicNinjaEnemy::updateLifeBar(double ratio, bool critical) {
    if (!myLifeBar) {
        vh::DisplayObjectContainer* layer = effectsLayer();
        if (!layer) return;
        myLifeBar = std::dynamic_pointer_cast<LifeBar>(SwcDefine::create(LIFE_BAR_SYMBOL));
        if (!myLifeBar) {
            reportOnce("no life bar symbol \"objects.lifeBar\"");
            return;
        }
        myLifeBar->init2(self());
        myLifeBar->diffX = barDiffX;
        myLifeBar->diffY = barDiffY;
        layer->addChild(myLifeBar);
    }
    myLifeBar->setVisible(true);
    myLifeBar->update(ratio, critical);
}

void BasicNinjaEnemy::hideLifeBar() {
    if (myLifeBar) myLifeBar->setVisible(false);
}

void BasicNinjaEnemy::updateLifeBarOnPotion(vh::Event*) {
    if (isDead || isInCache) return;
    const double d = strikeDivisor(defense, knightDamage(nullptr));
    // Shows the bar only if the divisor is above 1: defense 3 against damage 1 shows it, while
    // damage 3 hides it. The bound 0.9999 stands in for an exact comparison with 1.
    if (1 / d < 0.9999) {
        updateLifeBar(health / maxHealth, false);
        if (myLifeBar) {
            myLifeBar->ffFollow();
            myLifeBar->setVisible(true);
        }
    } else {
        hideLifeBar();
    }
}

// --- death -----------------------------------------------------------------------------------

void BasicNinjaEnemy::die(MainChar* attacker, bool fromBomb) {
    if (isInCache) return;
    const bool pickup = isPickup();
    // Drops, missions and cash need an attacker; dieExternal passes none, so such a death just
    // removes the monster.
    if (attacker) {
        const int floor = clampedFloor();
        std::vector<StatsTable::Drop>& pending = MonsterLinks::pendingDrops();
        const int shieldLevel = Global::gameStats ? Global::gameStats->shield : 0;
        // Each successful roll replaces the whole pending list, so a bomb wins over gold, and gold
        // over a potion. The floor tests come first, so low floors draw fewer random numbers.
        if (floor >= 3 && vh::Rng::next() > 0.991) pending = {{"objects.potionClip", 1}};
        if (floor >= 1) {
            const double roll = vh::Rng::next() + StatsTable::goldLuckBonus[shieldLevel];
            if (roll > 0.996) pending = {{"objects.goldBagClip", 1 + static_cast<int>(vh::Rng::next() * 3)}};
        }
        if (floor >= 2 && vh::Rng::next() > 0.99) pending = {{"objects.bomb", floor < 6 ? 1 : floor < 10 ? 2 : 3}};
        // Has to run before dieFeedback, since dropPickup needs the monster's parent and its place
        // there.
        spawnLifePack();
        auto increment = [](const char* key) { RunLinks::call(RunLinks::incrementMission, std::string(key), 1.0); };
        if (!pickup)
            for (const char* key : {"monsters_q1_g1", "monsters_q1_g2", "monsters_q2_4", "monsters_q2_5"}) increment(key);
        if (fromBomb) {
            if (!pickup) {
                increment("bombs_q1");
                increment("bombs_q2");
                RunLinks::call(MonsterLinks::addBombKill);
            }
        } else if (!attacker->stomping && !pickup) {
            increment("survival_q1_2");
            increment("survival_q2_4");
        }
        RunLinks::call(MonsterLinks::showMonstersRowProgress);
        if (attacker->myPower != 0 && !pickup) {
            increment("potions_q1_g2");
            increment("potions_q2_g2");
        }
    }
    isDead = true;
    leaveWaveCount();
    // A kind with no cash gives nothing whatever the luck; otherwise cash 2 with luck 1.7 spills
    // 3.
    if (attacker && cashToGive != 0) spillCash(cashToGive + static_cast<int>(std::trunc(attacker->luck)));
    // hurt has already set the flag for its own deaths; this covers a direct call without an
    // attacker.
    if (!dieFromExplosion && !attacker) dieFromExplosion = fromBomb;
    const bool healthGone = health <= 0;
    dieFeedback();
    dieFromExplosion = false;
    hideLifeBar();
    if (healthGone && !pickup && !isBoss)
        SoundManager::addSound("Killed" + std::to_string(1 + static_cast<int>(vh::Rng::next() * 9)), true);
}

void BasicNinjaEnemy::dieExternal() { die(nullptr); }

void BasicNinjaEnemy::dropPickup(const std::string& className, int level) {
    vh::DisplayObjectContainer* container = parent();
    if (!container) return;
    auto pickup = std::dynamic_pointer_cast<Powerup>(SwcDefine::create(className));
    if (!pickup) {
        reportOnce("pickup \"" + className + "\" cannot be made; the drop is skipped");
        return;
    }
    pickup->lvl = level;
    pickup->assetClassName = className;
    pickup->setX(x());
    pickup->setY(y());
    // Inserted at the monster's own index, so the pickup lies just beneath it. Level, class name
    // and position are set before init starts the pickup.
    container->addChildAt(pickup, std::max(0, container->getChildIndex(this)));
    pickup->init();
}

void BasicNinjaEnemy::spawnLifePack() {
    std::vector<StatsTable::Drop>& pending = MonsterLinks::pendingDrops();
    // During a boss the list is kept, and a later death outside the boss drops it. It is walked
    // backwards, so its first entry is inserted last, nearest the monster.
    if (!pending.empty() && !GameplayMain::inBoss) {
        // Taken out first: a started pickup may not touch the list while it is read.
        std::vector<StatsTable::Drop> drops;
        drops.swap(pending);
        for (auto it = drops.rbegin(); it != drops.rend(); ++it)
            dropPickup(std::string(it->spawnClassName), it->level);
    }
    GameStats* stats = Global::gameStats.get();
    using Due = MonsterLinks::Due;
    // Serves one due pickup per death, in this order; the others keep their flags for later
    // deaths, and the heart roll is skipped.
    for (Due which : {Due::potion, Due::horn, Due::gold, Due::bomb}) {
        bool& flag = MonsterLinks::due(which);
        if (!flag) continue;
        flag = false;
        switch (which) {
            case Due::potion:
                dropPickup("objects.potionClip", stats ? stats->potion : 0);
                break;
            case Due::horn:
                dropPickup("objects.frenchHornClip", static_cast<int>(vh::Rng::next() * (stats ? stats->cor : 0) + 1));
                break;
            case Due::gold: {
                // A better shield moves the window along the bag table: k = 0 draws indices 0 to
                // 3, levels 1 or 2, and k = 6 draws 6 to 10, levels 4 or 5.
                const int k = std::clamp(static_cast<int>(StatsTable::shield[stats ? stats->shield : 0].val) - 1, 0, 6);
                const int index = static_cast<int>(k + vh::Rng::next() * (k < 6 ? 4 : 5));
                dropPickup("objects.goldBagClip", GOLD_BAG_LEVELS[std::clamp(index, 0, GOLD_BAG_LEVEL_COUNT - 1)]);
                break;
            }
            case Due::bomb:
                dropPickup("objects.bomb", stats ? stats->bomb : 0);
                break;
        }
        return;
    }
    const double r = vh::Rng::next();
    if (!stats || stats->heartLevel == 0) return;
    const MainChar* knight = MainChar::instance;
    if (!knight) return;
    // Fewer lives make a heart likelier. With a maximum of 3, the chance is about 3.3% at 3 lives,
    // 6.7% at 2 and 20% at the last one.
    const double threshold = knight->curLife() > 1
                                 ? 1 - (1 - (knight->curLife() - 1) / static_cast<double>(knight->maxLife)) * 0.1
                                 : 0.8;
    if (r > threshold) dropPickup("objects.LifeUp", stats->heartLevel == 2 && vh::Rng::next() > 0.666 ? 2 : 1);
}

// Pays at least 1. The amount raises the global speed, while the display's value grows by the
// combo instead.
void BasicNinjaEnemy::spillCash(int amount) {
    if (amount <= 0) amount = 1;
    if (auto label = addLabel<PtsClip>(SPEED_LABEL_SYMBOL)) label->init2(amount, Global::combo);
    RunLinks::writeGlobalSpeed(GameplayMain::globalSpeed + amount);
    HudController& hud = HudController::instance();
    hud.setCurrentValue(hud.currentValue() + Global::combo);
    const double lava = RunLinks::readLavaSpeed();
    if (lava < LAVA_PUSH_CAP) RunLinks::writeLavaSpeed(lava + LAVA_PUSH);
}

void BasicNinjaEnemy::dieFeedback() {
    if (isInCache) return;
    if (frameOfLabel("killed") > 0)
        stopAt("killed");
    else
        reportOnce("kind \"" + tag + "\" has no frame \"killed\"");
    // The effects use the monster's position and parent, so they have to be made before the
    // removal below.
    if (!dieFromExplosion) {
        ParticlesCast(*this, 0, -4, 3);
    } else if (parent()) {
        ExplosionVisX::instanciateOne(x(), y(), *parent());
    }
    destroyAndPutIntoCache();
}

// Returns null without a layer or a fitting symbol, so callers test the result. The label is
// placed and added before its init.
vh::Ref<CoreClip> BasicNinjaEnemy::addLabelObject(const char* symbol) {
    vh::DisplayObjectContainer* layer = effectsLayer();
    if (!layer) return nullptr;
    auto label = std::dynamic_pointer_cast<CoreClip>(SwcDefine::create(symbol));
    if (!label) return nullptr;
    label->setX(x());
    label->setY(y());
    layer->addChild(label);
    label->init();
    return label;
}

vh::Point BasicNinjaEnemy::getTarget() const { return getTarget(vh::Point(x(), y())); }

// Gives the offset from the point to the knight, not a position. Without a knight it is (0, 0), so
// a caller that divides by its length must allow for zero.
vh::Point BasicNinjaEnemy::getTarget(vh::Point from) const {
    if (!MainChar::instance) return vh::Point(0, 0);
    return vh::Point(MainChar::instance->x() - from.x, MainChar::instance->y() - from.y);
}

}  // namespace varnholt
