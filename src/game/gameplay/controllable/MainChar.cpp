/*
 * Drives the player's knight through a run: launch, tap dives, strikes that rebound, falls, potion
 * power, floor cutscenes, death and relive. Bus events and taps set flags such as stomping,
 * reappearing, reliving and invulnerable, and the per-frame step acts on them. Monsters queue
 * their touches, and the next step strikes one target and bounces. Height is moved either by
 * physics (vY and myForce) or by the single jumpTween, so a rebound or rise zeroes the physics and
 * its end callback brings gravity back. Setup must come before the launch event, and teardown must
 * unhook the listeners and the tap callback.
 */
#include "game/gameplay/controllable/MainChar.h"

#include <algorithm>
#include <cmath>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/display/advanced/ExtendedCam.h"
#include "game/display/effects/FlashFade.h"
#include "game/display/effects/FlashWhenHit2.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/visualHelper/FallingRocketContainer.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/RunMissionTrackers.h"
#include "game/gameplay/controllable/StrikeTarget.h"
#include "game/gameplay/enemies/iHurter.h"
#include "game/gameplay/ui/HudController.h"
#include "game/management/CurrentGameStats.h"
#include "game/management/GameplayMain.h"
#include "game/management/StatsTable.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/visual/LevelSprite.h"
#include "platform/core/Rng.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Stage.h"
#include "platform/tween/Easing.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

namespace {

constexpr const char* PLAYING = "playing";
constexpr const char* FIRST_FALL_PROMPT = "亲！坠落不可怕！不受伤哦！不减血哦！下次就不要了哦~~!";

// The death fall hangs for this many updates, then falls and spins.
constexpr int DEATH_HANG_UPDATES = 32;
// The potion's last frames blink the special layer.
constexpr int POWER_BLINK_FRAMES = 90;
// Frames of the hurt flash.
constexpr int HURT_FLASH_FRAMES = 38;
// Spare-rocket image: margins around the rocket's picture and its offset in the image.
constexpr int SPARE_MARGIN_W = 150, SPARE_MARGIN_H = 120;
// The picture is drawn this far inside its image so that parts left of or above its origin are
// kept; makeSpareRocket shifts the bitmap back by the same amounts.
constexpr double SPARE_OFFSET_X = 50, SPARE_OFFSET_Y = 100;
// Glow snapshot: margins, the knight's offset in it, and where it sits relative to him.
constexpr int GLOW_MARGIN_W = 150, GLOW_MARGIN_H = 120;
constexpr double GLOW_OFFSET_X = 150, GLOW_OFFSET_Y = 120;
// Across, the placement cancels the drawing offset exactly. Down, the origin is drawn at 120 but
// the image is placed at y - 110, so the copy sits 10 lower than the knight.
constexpr double GLOW_PLACE_X = 150, GLOW_PLACE_Y = 110;
constexpr double KNIGHT_SCALE = 0.7;
// Hit zones are switched by alpha: the collision pass skips a zone of 0.5 or less.
constexpr double ZONE_OFF = 0.2, ZONE_ON = 1;
// Y of the out-of-screen arrow in the effects layer.
constexpr double ARROW_Y = 550;
// The potion level whose power gives the helm-8 look.
constexpr int TOP_POTION_LEVEL = 7;
constexpr int TOP_HELM = 8;

// A stored level held to the entries of its table line, so a damaged record never reads
// past an end.
template <class Line>
int clampTo(int level, const Line& line) {
    // With 7 entries a stored 9 becomes 6 and a stored -2 becomes 0. An empty line gives last =
    // -1; the max keeps the clamp's bounds in order and the result is 0, which must not be used to
    // index that line.
    const int last = static_cast<int>(line.size()) - 1;
    return std::clamp(level, 0, std::max(0, last));
}

GameStats& record() {
    // One static record serves all calls made without a loaded record, so a flag written to it is
    // still seen by the next call.
    static GameStats fallback;
    return Global::gameStats ? *Global::gameStats : fallback;
}

void send(const char* name) { EvntMed::inst().dispatchEvent(EventCache::event(name)); }

}  // namespace

MainChar* MainChar::instance = nullptr;

MainChar::MainChar() {
    instance = this;
    RunKnight::current = this;
    avatarized = false;
    enemTouched.reserve(4);
    // Contacts reported for "weak" arrive in onHurted; strikes on monsters come in separately,
    // through touchEnem.
    addCollisionListener<MainChar>("weak", &MainChar::onHurted);
}

MainChar::~MainChar() {
    // A newer knight takes this slot in its constructor, so an older one may clear it only while
    // it still points to himself.
    if (instance == this) instance = nullptr;
    // A knight freed without his destroy leaves no dive callback behind.
    if (listening_) PlayerInterface::onMouseUpCB = nullptr;
}

void MainChar::onSymbolBuilt() {
    // A missing rocket is only reported: the later uses of rocket test for null, so the knight
    // plays on without the picture.
    rocket = std::dynamic_pointer_cast<vh::TimelineClip>(getChildByName("visual"));
    if (rocket) rocket->stop();
    else std::fprintf(stderr, "knight: the drawn clip has no rocket \"visual\"\n");
}

// fallCost uses this index on StatsTable::oldShield as well, so that line needs at least as many
// entries as launch.
int MainChar::rocketLevel() const { return clampTo(record().launch, StatsTable::launch); }

// --- start and end ----------------------------------------------------------------------

void MainChar::init() {
    BasicNinja::init();
    myAirFrictionY = AIR_FRICTION_Y;
    destroyed_ = false;

    EvntMed& bus = EvntMed::inst();
    bus.addEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &MainChar::onEnterFloorCutscene);
    bus.addEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &MainChar::onExitFloorCutscene);

    // Must come before the first playPose, because it sets the helmLevel that ends each pose
    // label.
    getStats();

    Global::startNewGame = false;
    playPose("rocket");
    const int level = rocketLevel();
    if (rocket) {
        // Levels count from 0 and frames from 1. The frame is set before "rotate" is looked up, so
        // the part found belongs to this level's rocket.
        rocket->stopAt(level + 1);
        rotate = std::dynamic_pointer_cast<vh::TimelineClip>(rocket->getChildByName("rotate"));
    }
    // Copies the rocket's picture, so the rocket must already stand on its level's frame.
    makeSpareRocket();
    if (rotate) {
        rotate->setVisible(false);
        rotate->stop();
    }
    bus.addEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &MainChar::onBeginMainGameplay);
    bus.addEventListener(BusEvents::LAUNCH_MAIN_CHAR, this, &MainChar::onLaunchMainChar);
    // Tells destroy and the destructor that there are run listeners and a tap callback to take
    // back.
    listening_ = true;
    PlayerInterface::disablePlayer();
    inGame = false;
    setX(START_X);
    static constexpr double START_Y[] = {270, 270, 270, 265, 260, 250, 250};
    // Launch levels 0 to 2 start at 270, level 3 at 265, level 4 at 260; anything from 5 up starts
    // at 250.
    setY(START_Y[std::min(level, 6)]);
    // The base init has just set a force of 0.2; clearing it keeps the knight in place until the
    // launch tween lifts him.
    myForce->y = 0;

    jetpackCutDoor = false;
    // Full life is read from the stored armor level, not from myStats, so a potion bonus cannot
    // change it.
    maxLife = static_cast<int>(StatsTable::armor[clampTo(record().armor, StatsTable::armor)].val);
    setCurLife(maxLife);

    myArrow = SwcDefine::create("objects.outOfScreenArrow");
    if (myArrow) {
        myArrow->setVisible(false);
        myArrow->setY(ARROW_Y);
    }

    const int glyphLevel = record().glyph;
    static constexpr const char* GROUPS[] = {"speed_bonus_level_q1_3", "speed_bonus_level_q1_2",
                                             "speed_bonus_level_q1_1"};
    // Glyph level 1 unlocks only the last group (i = 2), level 2 the last two, level 3 or more all
    // three; 0 or a negative level unlocks none.
    const int unlocked = glyphLevel >= 3 ? 3 : std::max(0, glyphLevel);
    for (int i = 3 - unlocked; i < 3; ++i) RunLinks::call(RunLinks::unlockGroup, GROUPS[i]);

    specialLayer = vh::make<vh::Sprite>();
    // Inserting at the knight's own index pushes him one place up, so the layer lies directly
    // behind him.
    if (auto* p = parent()) p->addChildAt(specialLayer, p->getChildIndex(this));

    // Holds through the launch; startPlay lifts it.
    invulnerable = true;
    HudController::instance().updateMax(maxLife);
    if (record().firstFight) RunLinks::call(RunLinks::showHandClickMC, 170.0, 230.0);
}

void MainChar::destroy() {
    // Detaching from the display list may drop the last other reference, so this one keeps the
    // object alive until the function ends.
    auto keep = self();
    if (specialLayer && specialLayer->parent()) specialLayer->parent()->removeChild(specialLayer.get());
    inGame = false;
    BasicNinja::destroy();
    destroyed_ = true;
    PlayerInterface::disablePlayer();
    if (listening_) {
        // The dive callback is the knight's: a later run must not call into an ended knight.
        PlayerInterface::onMouseUpCB = nullptr;
        EvntMed& bus = EvntMed::inst();
        bus.removeEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &MainChar::onBeginMainGameplay);
        bus.removeEventListener(BusEvents::LAUNCH_MAIN_CHAR, this, &MainChar::onLaunchMainChar);
        listening_ = false;
    }
    EvntMed& bus = EvntMed::inst();
    bus.removeEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &MainChar::onEnterFloorCutscene);
    bus.removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &MainChar::onExitFloorCutscene);
    // Every delayed task of the knight is made through makeDelay, which the base's destroy
    // switched off; every tween is owned by him and ends here.
    for (auto* slot : {&dtVarious, &dtRumble, &dtVarious2}) cancel(*slot);
    if (jumpTween) jumpTween->pause();
    if (gtGlowAnim) gtGlowAnim->pause();
    vh::FrameTweens::killTweensOf(static_cast<const vh::Object*>(this));
    jumpTween.reset();
    gtGlowAnim.reset();
    stopHeartbeat();
    // The arrow sits in the effects layer and the snapshot beside the knight in his parent, so
    // neither leaves along with his own children.
    if (myArrow && myArrow->parent()) myArrow->parent()->removeChild(myArrow.get());
    if (bitmap && bitmap->parent()) bitmap->parent()->removeChild(bitmap.get());
    enemTouched.clear();
    if (instance == this) instance = nullptr;
    if (RunKnight::current == this) RunKnight::current = nullptr;
}

// --- values ---------------------------------------------------------------------------

void MainChar::getStats(const StatBonus& bonus) {
    // Levels are assigned afresh from the record before the bonus is added. A repeated call
    // therefore never stacks bonuses, and a call without one, as in powerEnd, takes an earlier
    // bonus away.
    GameStats& gs = record();
    CurrentGameStats& st = *myStatsOrOwn();
    st.luck = clampTo(gs.luck, StatsTable::luck);
    st.damage = clampTo(gs.damage, StatsTable::damage);
    st.speed = clampTo(gs.speed, StatsTable::speed);
    st.armor = clampTo(gs.armor, StatsTable::armor);
    st.shield = clampTo(gs.shield, StatsTable::shield);
    st.glyph = clampTo(gs.glyph, StatsTable::glyph);

    // playPose appends this number to the pose word: armor 2 gives helm level 3, so "attack2" is
    // played as "attack23". The assignment also ends the helm-8 look that getPower may have set.
    helmLevel = st.armor + 1;
    if (auto sword = std::dynamic_pointer_cast<vh::TimelineClip>(getChildByName("sword"))) sword->stopAt(st.damage + 1);
    if (auto helm = std::dynamic_pointer_cast<vh::TimelineClip>(getChildByName("helm"))) helm->stopAt(st.armor + 1);

    // Added after the frames are chosen, so a bonus changes the values below but not the drawn
    // sword and helm.
    st.luck += bonus.luck;
    st.damage += bonus.damage;
    st.speed += bonus.speed;
    st.armor += bonus.armor;
    st.shield += bonus.shield;
    st.glyph += bonus.glyph;

    // A bonus can carry a level past the end of its line, so the levels are clamped a second time
    // before they index the tables.
    luck = StatsTable::luck2[clampTo(st.luck, StatsTable::luck2)].val;
    damage = static_cast<int>(StatsTable::damage2[clampTo(st.damage, StatsTable::damage2)].val);
    setSpeed(StatsTable::speed2[clampTo(st.speed, StatsTable::speed2)].val);
    glyph_ = static_cast<int>(StatsTable::glyph2[clampTo(st.glyph, StatsTable::glyph2)].val);
    // A glyph value of 0 still gives the display a maximum multiplier of 1.
    HudController::instance().setMaxMult(glyph_ + 1);
}

CurrentGameStats* MainChar::myStatsOrOwn() {
    // Stats assigned from elsewhere are used if present. The fallback is a member, so the pointer
    // lasts as long as the knight does.
    if (!myStats) myStats = &ownStats_;
    return myStats;
}

void MainChar::setSpeed(double value) {
    speed_ = value;
    // A speed of 10 gives 0.892 - 0.039 = 0.853. The same speed also shortens the wait for the
    // next dive, in bounce.
    myAirFrictionX = 0.892 - 0.0039 * value;
}

// Writes to life go through here so the display stays in step. Nothing is clamped: getLifePack
// applies the upper limit, and hurt tests for 0 afterwards.
void MainChar::setCurLife(int value) {
    curLife_ = value;
    HudController::instance().update(value);
}

// Each death costs one point of physical power, never going below 0. The callers test isDead_
// first, so one death is not charged twice.
void MainChar::setIsDead(bool value) {
    isDead_ = value;
    if (value) record().setCurPhysicalPower(std::max(0, record().curPhysicalPower() - 1));
}

void MainChar::getLifePack(int n) {
    // Full life takes nothing. Otherwise the gain is capped: life 1 of 3 with a pack of 5 ends at
    // 3. The heartbeat belongs to the last life, so it stops with the gain.
    if (curLife_ >= maxLife) return;
    setCurLife(std::min(maxLife, curLife_ + n));
    stopHeartbeat();
}

void MainChar::stopHeartbeat() {
    // An id of 0 means no heartbeat is playing, which makes repeated calls harmless.
    if (heartBeatSound != 0) SoundManager::stopSound(heartBeatSound);
    heartBeatSound = 0;
}

void MainChar::resetMission(const char* key) { RunLinks::call(RunLinks::resetMission, std::string(key)); }

// --- harm -----------------------------------------------------------------------------

void MainChar::onHurted(TouchEvent& event) {
    // A vulnerable knight is hurt and the other side is told with "touched"; an invincible one
    // sends a hurter that is no monster back. A monster contact then also makes him rebound,
    // whether or not it hurt.
    if (isDead_ || destroyed_ || !event.touchClip) return;
    vh::Ref<vh::DisplayObject> other = event.touchClip->mediator();
    auto* hurter = dynamic_cast<iHurter*>(other.get());
    const bool monster = hurter && hurter->hurterIsMonster();
    if (!isInvincible && !invulnerable) {
        // This return applies only to a vulnerable knight; a protected one still rebounds from a
        // dead monster.
        if (monster && hurter->hurterIsDead()) return;
        getHurt(hurter ? hurter->hurterDamage() : 0);
        if (other) other->dispatchEvent(EventCache::event("touched"));
    }
    if (isInvincible && hurter && !monster) hurter->getReturned(*this);
    // The hurt or a listener to "touched" may have ended the knight, so the flag is read again
    // before he rebounds.
    if (monster && !destroyed_) {
        if (!jumpTween) atkSpeed = CONTACT_COOLDOWN;
        bounce();
    }
}

// The damage passed in is not used: a hit costs one life, taken in hurt. An invincible knight
// loses nothing, but becomes invulnerable for SPIKE_INVULNERABILITY frames.
void MainChar::getHurt(double) {
    if (!isInvincible) {
        if (invulnerable || isDead_) return;
        resetMission("monsters_q1_g2");
        resetMission("monsters_q2_5");
        shake(5, 5, 5);
        hurt();
        if (!isDead_) FlashWhenHit2::create(self(), HURT_FLASH_FRAMES);
        SoundManager::addSound(vh::Rng::next() < 0.5 ? "player_hurt_00" : "player_hurt_01");
        return;
    }
    if (invulnerable) return;
    invulnerable = true;
    dtVarious = later(SPIKE_INVULNERABILITY, [this] { invulnerable = false; });
}

void MainChar::hurt() {
    // One death at a time: a knight already dying (or offered a relive) loses nothing more.
    if (invulnerable || storyCleared || isDead_ || reliving || GameplayMain::inRelivePanel) return;
    SoundManager::addSound(vh::Rng::next() < 0.5 ? "Hurted0" : "Hurted1");
    HudController::instance().removePoints(100);
    setCurLife(curLife_ - 1);
    RunMissionTrackers::monstersRowBroken();
    // Starts only on reaching exactly one life. The id is kept because the sound must be ended by
    // hand when life is gained or the knight dies.
    if (curLife_ == 1) heartBeatSound = SoundManager::addSound("heartbeat_02", false, true);
    if (curLife_ <= 0) {
        // The last hit does not set invulnerable; reliving, which die sets, blocks further harm
        // instead.
        die();
        return;
    }
    invulnerable = true;
    dtVarious = later(HURT_INVULNERABILITY, [this] { invulnerable = false; });
}

// --- the per-frame step -------------------------------------------------------------------

void MainChar::ffUpdate() {
    // The order matters: queued strikes are settled first, then side bounds, the tap memory, the
    // potion, the low line and steering. The base physics step comes last and applies the
    // velocities set here.
    --enemTouchCooldown;
    if (!enemTouched.empty()) strike();
    // The strike may have ended the knight, and the rest would then move a removed object.
    if (destroyed_ || ended()) return;

    // Past the left bound he is put at 0, past the right one at the bound itself. Only outward
    // velocity is cleared, so he can steer back at once.
    if (x() < LEFT_BOUND) {
        setX(0);
        if (vX < 0) vX = 0;
    } else if (x() > RIGHT_BOUND) {
        setX(RIGHT_BOUND);
        if (vX > 0) vX = 0;
    }
    // Scaled each update, the force changes as a fall goes on. A force of 0 stays 0, so no gravity
    // builds up while a tween holds him.
    myForce->y *= FORCE_GROWTH;

    // Remembers a tap made too early. If it comes with atkSpeed at 3, the press count restarts at
    // 0; three updates later atkSpeed is 0 and the count 3, and the dive follows if 3 is less than
    // TAP_MEMORY. At -1 both counters rest.
    if (atkSpeed >= 0) {
        --atkSpeed;
        ++timeSinceILastPressed;
        if (atkSpeed == 0 && timeSinceILastPressed < TAP_MEMORY) {
            stomp();
            // Set even when stomp turned the tap down and zeroed the count, so the remembered
            // press counts as used.
            timeSinceILastPressed = DIVE_COOLDOWN;
        }
    }
    if (myPower != 0) powerStep();
    if (destroyed_) return;

    // Below the line a levitating knight is caught at once and rebounds. Any other falls on,
    // marked by the arrow that follows his x, until the base step finds him outside the play area.
    if (y() < LOW_LINE) {
        if (myArrow && myArrow->visible()) myArrow->setVisible(false);
    } else {
        if (levitates) outOfScreen();
        else if (myArrow && !myArrow->visible()) myArrow->setVisible(true);
        if (myArrow) myArrow->setX(x());
    }

    if (PlayerInterface::isActive) {
        const double offset = PlayerInterface::offsetX();
        // NaN stands for no steering offset; added once, it would stay in vX and spread to x.
        if (!std::isnan(offset)) vX += STEERING * offset;
    }

    BasicNinja::ffUpdate();
    // After the move, so that the glowing copy shows this frame's position and not the last one.
    placeSnapshot();
}

void MainChar::placeSnapshot() {
    if (bitmap) {
        bitmap->setX(x() - GLOW_PLACE_X);
        bitmap->setY(y() - GLOW_PLACE_Y);
    }
}

// --- taps, dives, strikes and rebounds ---------------------------------------------------

void MainChar::stompMouse() {
    // Presses in the upper right corner are left to the pause control. The test sits here and not
    // in stomp, because a remembered tap has already passed it. Without a stage the tap counts.
    vh::Stage* stage = PlayerInterface::stage();
    if (stage && stage->pointerX() > PAUSE_CORNER_X && stage->pointerY() < PAUSE_CORNER_Y) return;
    stomp();
}

// A draw of 0.5 gives 2.5, cut to 2. Results start at 1 so that an attackNumber of 0 can mean no
// pose is chosen.
int MainChar::drawAttackNumber() { return static_cast<int>(1 + 3 * vh::Rng::next()); }

void MainChar::stomp() {
    // Starts a dive, or remembers the tap if one is running or the cooldown is not over. The
    // zeroed press count is what ffUpdate checks when the cooldown ends.
    if (reliving || !inGame || destroyed_) return;
    if (stomping || atkSpeed > 0) {
        timeSinceILastPressed = 0;
        return;
    }
    static const std::string SLASHES[] = {"sword_slash_00", "sword_slash_01", "sword_slash_02", "sword_slash_03",
                                          "sword_slash_04", "sword_slash_05", "sword_slash_06"};
    // The min keeps the index within the seven sounds even for a draw of exactly 1.
    SoundManager::addSound(SLASHES[std::min(6, static_cast<int>(7 * vh::Rng::next()))]);
    timeSinceILastPressed = DIVE_COOLDOWN;
    atkSpeed = DIVE_COOLDOWN;
    vY = DIVE_SPEED;
    stomping = true;
    GameplayMain::lastDashedTime = GameplayMain::elapsedTime;
    // A tween left running would keep writing y and cancel the dive's velocity.
    stopJumpTween();
    // The killed tween takes its reappearEnd with it, so the protection which that would have
    // lifted is lifted here. The reappear of a relive cannot reach this point, since reliving
    // blocks dives.
    if (reappearing) {
        reappearing = false;
        invulnerable = false;
    }
    // A rebound leaves 0 until nextAttackPose runs; a dive made before that picks its own pose.
    if (attackNumber == 0) {
        attackNumber = drawAttackNumber();
        playPose("prepare" + std::to_string(attackNumber));
        redrawEffect();
    }
    if (helmLevel == TOP_HELM && currentLabel().find("prepare") != std::string::npos) play();
}

void MainChar::touchEnem(StrikeTarget& monster, const vh::Ref<vh::DisplayObject>& owner) {
    // Accepts one touch per TOUCH_COOLDOWN updates. The monster is queued for the next ffUpdate; a
    // dead one that can no longer be touched is only pushed down by 10, with no strike or rebound.
    if (enemTouchCooldown > 0) return;
    enemTouchCooldown = TOUCH_COOLDOWN;
    if (isDead_) return;
    // The owner is stored weakly beside a plain target pointer, so strike must lock the owner
    // before it uses the pointer.
    if (!monster.strikeIsDead() || monster.strikeCanTouchWhenDead()) enemTouched.push_back({owner, &monster});
    else monster.strikePushDown(10);
}

void MainChar::strike() {
    // Picks one target, walking from the newest touch to the oldest and preferring the smaller y.
    // Once a combo target has been met, only a combo can replace the choice: a newer combo at y
    // 300 holds against an older plain monster at 200, but a newer plain monster at 200 also holds
    // against an older combo at 300.
    StrikeTarget* target = nullptr;
    vh::Ref<vh::DisplayObject> keep;
    double keptY = 100000;
    bool comboMet = false;
    for (auto it = enemTouched.rbegin(); it != enemTouched.rend(); ++it) {
        // A touch whose owner is gone is skipped, since its target pointer is no longer valid. The
        // chosen owner stays locked in keep through the strike.
        vh::Ref<vh::DisplayObject> owner = it->owner.lock();
        if (!owner) continue;
        StrikeTarget& m = *it->target;
        const bool replaces = m.strikeY() < keptY && (!comboMet || m.strikeIsCombo());
        if (replaces) {
            target = &m;
            keep = owner;
            keptY = m.strikeY();
        }
        if (m.strikeIsCombo()) comboMet = true;
    }
    if (target) {
        // Defense 5 against damage 3 gives a divisor of 3, so the strike deals 1/3. When damage
        // reaches the defense the divisor is 1 and the strike deals its full 1.
        double divisor = target->strikeDefense() - damage + 1;
        if (divisor <= 1) divisor = 1;
        // A knight still rising from a fall does no harm, though he rebounds all the same.
        if (!(reappearing && vY <= 0)) {
            // Only the change from alive to dead counts as a kill, so striking a dead body again
            // adds nothing.
            const bool wasDead = target->strikeIsDead();
            target->strikeHurt(1 / divisor, *this);
            if (!wasDead && target->strikeIsDead()) ++kills_;
        }
    }
    enemTouched.clear();
    if (destroyed_) return;
    if (!jumpTween) atkSpeed = CONTACT_COOLDOWN;
    bounce();
}

void MainChar::bounce(bool) {
    // Any running tween, be it launch, reappear or an earlier rebound, blocks a new one. Code that
    // wants a bounce regardless must call stopJumpTween first, as onExitFloorCutscene does.
    if (reliving || jumpTween || destroyed_) return;
    dtVarious = later(NEXT_POSE_DELAY, [this] { nextAttackPose(); });
    jumpTween = tweenY(REBOUND_Y, REBOUND_FRAMES, vh::Easing::expoOut, [this] { reboundEnd(); });
    myForce->y = 0;
    vY = 0;
    // The number from the dive is kept, so "prepare2" is followed by "attack2"; it is cleared
    // below so that the next pose is drawn anew.
    if (attackNumber == 0) attackNumber = drawAttackNumber();
    playPose("attack" + std::to_string(attackNumber));
    redrawEffect();
    showRocket(false, false);
    attackNumber = 0;
    // A hit shortens the wait for the next dive, more so at higher speed: with atkSpeed 10 and a
    // difference of 6.4, 6 is stored. A negative result leaves no cooldown at all.
    atkSpeed = static_cast<int>(std::trunc(std::min<double>(atkSpeed, REBOUND_BASE - speed_)));
    // Stays set for one more frame, so a tap in the same update as the contact is remembered
    // instead of starting a second dive.
    later(1, [this] { stomping = false; });
}

void MainChar::reboundEnd() {
    myForce->y = LIGHT_GRAVITY;
    vY = 0;
    // Clearing the slot is what lets the next contact rebound.
    jumpTween.reset();
}

void MainChar::nextAttackPose() {
    // A dive or a floor rocket has its own pose, which this delayed change must not replace.
    if (jetpackCutDoor || stomping) return;
    attackNumber = drawAttackNumber();
    playPose("prepare" + std::to_string(attackNumber));
    redrawEffect();
}

// --- falls and the reappear ----------------------------------------------------------------

void MainChar::outOfScreen() {
    if (!record().firstOutscreen) {
        RunLinks::call(RunLinks::showPromptPanel, std::string(FIRST_FALL_PROMPT));
        record().firstOutscreen = true;
    }
    // A relive already brings the knight back, so a second return is not started.
    if (reliving) return;
    if (!levitates) {
        vY = 0;
        attackNumber = 0;
        // Has to run before invulnerable is set below, because fallCost charges nothing to an
        // invulnerable knight.
        fallCost();
        reappear();
        invulnerable = true;
        GameplayMain::previousDistance = static_cast<int>(GameplayMain::distance);
        shake(5, 5, 5);
        return;
    }
    playPose("playing");
    redrawEffect();
    if (rocket) rocket->setVisible(false);
    bounce();
}

void MainChar::fallCost() {
    if (invulnerable || isDead_) return;
    const double share = StatsTable::oldShield[rocketLevel()].val;
    // The share grows with the doors passed. If it is 0.2 with 2 doors at 0.1 each, the loss is
    // 0.2 * 1.2 = 0.24, and a speed of 100 drops to 76.
    const double loss = share * (1 + FLOOR_COST_PER_DOOR * LevelEventMonitor::numDoors);
    RunLinks::writeGlobalSpeed(GameplayMain::globalSpeed - GameplayMain::globalSpeed * loss);
    const double lava = RunLinks::readLavaSpeed();
    // A lava speed above 3 is cut to 3 and one of 3 or less loses 3: 10 becomes 3, while 2 becomes
    // -1.
    RunLinks::writeLavaSpeed(lava <= 3 ? lava - 3 : 3);
    resetMission("distance_q1");
    resetMission("distance_q2");
}

void MainChar::reappear() {
    // Undisturbed, the return runs like this: placed low at 0, rising from frame 20, control and
    // dives back at 30, at the top at 50, full gravity at 80. Until frame 30 stomping is set to
    // hold off dives.
    reappearing = true;
    atkSpeed = 0;
    vY = 0;
    setY(REAPPEAR_Y);
    SoundManager::addSound("rocket_03");
    dtVarious = later(20, [this] { reappearRise(); });
    playPose("spawning");
    redrawEffect();
    showRocket(false, false);
    myForce->y = 0;
    stomping = true;
    attackNumber = 0;
}

void MainChar::reappearRise() {
    // A rebound tween still running would write y against the rise.
    stopJumpTween();
    playPose("spawning");
    redrawEffect();
    showRocket(true, true);
    // Undoes the spin of the death fall when this is a relive.
    setRotation(0);
    jumpTween = tweenY(REAPPEAR_TOP, 30, vh::Easing::quartOut, [this] { reappearEnd(); });
    myForce->y = 0;
    vY = 0;
    // Control comes back while he still rises, so a dive can cut the rise short.
    dtVarious2 = later(10, [this] {
        PlayerInterface::enablePlayer();
        stomping = false;
    });
}

void MainChar::reappearEnd() {
    jumpTween.reset();
    // A floor rocket or a dive may have begun during the rise; their pose and rocket are then left
    // alone, but the flags below are still cleared.
    if (!jetpackCutDoor && !stomping) {
        dropSpareRocket();
        playPose("ready");
        redrawEffect();
        if (rocket) rocket->setVisible(false);
    }
    dtVarious = later(30, [this] { reappearSettle(); });
    reappearing = false;
    invulnerable = false;
    myForce->y = LIGHT_GRAVITY;
    vY = 0;
    // Closes a relive that came back through reappear. Until here dives, rebounds and harm are
    // blocked, and the zones switched off at death come back with it.
    reliving = false;
    zonesOn(true);
}

void MainChar::reappearSettle() {
    if (!jetpackCutDoor && !stomping) {
        playPose("playing");
        redrawEffect();
        if (rocket) rocket->setVisible(false);
    }
    // Outside the test above, so a knight who has begun to dive also gets full gravity.
    myForce->y = FULL_GRAVITY;
}

void MainChar::dropSpareRocket() {
    if (rocket) rocket->setVisible(false);
    auto* p = parent();
    // Without an image, or off the display list, the rocket is only hidden. Otherwise the copy
    // goes in at the knight's index and falls behind him.
    if (!p || !spareRocketImage) return;
    auto falling = vh::make<FallingRocketContainer>();
    falling->addChild(spareRocketImage);
    falling->setX(x());
    falling->setY(y());
    p->addChildAt(falling, p->getChildIndex(this));
    if (stomping) falling->vY = -5;
    falling->init();
}

void MainChar::makeSpareRocket() {
    // The picture is the rocket's second child; with fewer children no image is made.
    if (!rocket || rocket->numChildren() < 2) return;
    vh::Ref<vh::DisplayObject> picture = rocket->getChildAt(1);
    const int w = static_cast<int>(picture->width()) + SPARE_MARGIN_W;
    const int h = static_cast<int>(picture->height()) + SPARE_MARGIN_H;
    spareRocket = std::make_shared<vh::PixelBuffer>(w, h, true, 0);
    spareRocket->draw(*picture, vh::Matrix(1, 0, 0, 1, SPARE_OFFSET_X, SPARE_OFFSET_Y));
    spareRocketImage = vh::make<vh::Bitmap>(spareRocket);
    spareRocketImage->setX(-SPARE_OFFSET_X);
    spareRocketImage->setY(-SPARE_OFFSET_Y);
}

// --- launch, play and the floor rocket --------------------------------------------------------

void MainChar::onLaunchMainChar(vh::Event&) {
    auto keep = self();
    PlayerInterface::enablePlayer();
    if (record().firstFight) RunLinks::call(RunLinks::hideHandClickMC);
    playPose("spawning");
    redrawEffect();
    showRocket(true, true);
    SoundManager::addSound("rocket_00");
    stomping = false;
    jumpTween = tweenY(LAUNCH_TOP, LAUNCH_FRAMES, vh::Easing::quartOut, [this] { launchEnd(); });
    myForce->y = 0;
    vY = 0;
    // The launch charge scales the rocket's value: 80 at 0.5 gives 40. Weak launches are raised to
    // MIN_LAUNCH_SPEED.
    const double v = std::max(MIN_LAUNCH_SPEED, StatsTable::launch[rocketLevel()].val * Global::launchPercent);
    RunLinks::writeGlobalSpeed(v);
    // The target is the speed just written, so the tween holds the run at v for the length of the
    // launch.
    gtGlowAnim = vh::FrameTweens::to([]() -> double { return GameplayMain::globalSpeed; },
                                     [](double s) { RunLinks::writeGlobalSpeed(s); }, LAUNCH_FRAMES, v,
                                     vh::FrameTweenOptions().mode(PLAYING).ease(vh::Easing::quartOut), this, v);
    if (GameplayMain::levelContent && GameplayMain::levelContent->effectsLayer && myArrow)
        GameplayMain::levelContent->effectsLayer->addChild(myArrow);
    shake(8, 30, 30);
    // Kept in its slot so that startPlay can still cancel it if play begins first.
    dtRumble = later(10, [this] { shake(100, 6, 6); });
    timeSinceILastPressed = DIVE_COOLDOWN;
}

void MainChar::launchEnd() {
    jumpTween.reset();
    if (record().firstFight && RunLinks::displayHelpContentPanel) {
        RunLinks::call(RunLinks::pauseGame);
        // The help panel may answer after the knight has gone. The weak reference covers a freed
        // knight, destroyed_ one that is ended but still referenced.
        vh::WeakRef<vh::DisplayObject> weak = self();
        RunLinks::displayHelpContentPanel([this, weak] {
            auto alive = weak.lock();
            if (alive && !destroyed_) startPlay();
        });
        return;
    }
    startPlay();
}

void MainChar::startPlay() {
    auto keep = self();
    // Sent before the knight's own state changes. His listener drops the rocket and sets the
    // playing pose, and another listener may end him, hence the test after it.
    send(BusEvents::BEGIN_MAIN_GAMEPLAY);
    if (destroyed_) return;
    inGame = true;
    cancel(dtRumble);
    dtRumble.reset();
    shake(1, 1, 1);
    // Holds a plain pointer to the knight, which is why destroy and the destructor must clear it.
    PlayerInterface::onMouseUpCB = [this] { stompMouse(); };
    invulnerable = false;
    timeSinceILastPressed = DIVE_COOLDOWN;
    myForce->y = LIGHT_GRAVITY;
    vY = 0;
    stopJumpTween();
}

void MainChar::onBeginMainGameplay(vh::Event&) {
    auto keep = self();
    dropSpareRocket();
    PlayerInterface::enablePlayer();
    playPose("playing");
    redrawEffect();
    if (rocket) rocket->setVisible(false);
    myForce->y = LIGHT_GRAVITY;
    stopJumpTween();
}

void MainChar::onEnterFloorCutscene(vh::Event&) {
    auto keep = self();
    // This slot may still hold the launch's speed tween. It is ended first because the slot is
    // reused for the lava below.
    if (gtGlowAnim) gtGlowAnim->kill();
    gtGlowAnim.reset();
    stopJumpTween();
    jumpTween = tweenY(REBOUND_Y, 60, vh::Easing::quartInOut, nullptr);
    // While set, it stops the potion's countdown and keeps the delayed pose changes from replacing
    // the rocket pose.
    jetpackCutDoor = true;
    RunLinks::call(RunLinks::enterJetPackCut);
    if (GameplayMain::globalSpeed < FLOOR_ROCKET_MIN_SPEED) RunLinks::writeGlobalSpeed(FLOOR_ROCKET_MIN_SPEED);
    inGame = false;
    playPose("spawning");
    redrawEffect();
    showRocket(true, true);
    myForce->y = 0;
    vY = 0;
    stomping = true;
    invulnerable = true;
    // Eases the lava speed to 0 over 30 frames, half the length of the cutscene.
    gtGlowAnim = vh::FrameTweens::to([] { return RunLinks::readLavaSpeed(); },
                                     [](double s) { RunLinks::writeLavaSpeed(s); }, 30, 0,
                                     vh::FrameTweenOptions().mode(PLAYING), this);
    RunLinks::call(RunLinks::lavaStopMe);
    SoundManager::addSound("rocket_03");
    shake(8, 30, 30);
    dtRumble = later(10, [this] { shake(100, 6, 6); });
    // The knight's own timer ends the cutscene for every listener, at the same length as the
    // 60-frame tween above.
    later(60, [] { send(BusEvents::EXIT_FLOOR_CUTSCENE); });
}

void MainChar::onExitFloorCutscene(vh::Event&) {
    auto keep = self();
    PlayerInterface::enablePlayer();
    inGame = true;
    if (gtGlowAnim) gtGlowAnim->kill();
    gtGlowAnim.reset();
    // Must precede bounce, which does nothing while a tween is set.
    stopJumpTween();
    vY = 0;
    timeSinceILastPressed = DIVE_COOLDOWN;
    bounce();
    // Cleared at once, ahead of the one-frame delay in bounce, so he can dive as soon as the
    // cooldown allows.
    stomping = false;
    jetpackCutDoor = false;
    invulnerable = false;
    RunLinks::call(RunLinks::lavaResumeMe);
    cancel(dtRumble);
    dtRumble.reset();
}

// --- the potion power ---------------------------------------------------------------------------

void MainChar::getPower() {
    // Here only zero or not zero is tested, to tell whether the power runs. A potion taken
    // meanwhile restarts powerTime and does not add to it.
    myPower = 6;
    const int potion = clampTo(record().potion, StatsTable::powerTimes);
    powerTime = StatsTable::powerTimes[potion];
    RunLinks::call(RunLinks::enterPower);
    isInvincible = true;
    levitates = true;
    StatBonus bonus;
    bonus.damage = 1;
    bonus.luck = 1;
    bonus.speed = 1;
    getStats(bonus);
    // After getStats, which would put helmLevel back to the armor's own.
    if (record().potion == TOP_POTION_LEVEL) {
        helmLevel = TOP_HELM;
        FlashFade::create(self());
    }
    send(BusEvents::POTION_TAKEN);
}

void MainChar::powerStep() {
    // Time stands still during a floor cutscene, so a rocket ride does not use up the potion.
    if (!jetpackCutDoor) --powerTime;
    if (powerTime <= 0) {
        powerEnd();
        return;
    }
    // visiblePower advances only in the last frames, because the first test cuts the rest off.
    // Toggling on every second count gives two frames shown, two hidden.
    if (powerTime < POWER_BLINK_FRAMES && ++visiblePower % 2 == 0 && specialLayer)
        specialLayer->setVisible(!specialLayer->visible());
}

void MainChar::powerEnd() {
    RunLinks::call(RunLinks::exitPower);
    isInvincible = false;
    levitates = false;
    myPower = 0;
    if (specialLayer) specialLayer->setVisible(true);
    getStats();
    // The same event marks the start and the end of the power, so a listener has to read the
    // knight's state to tell them apart.
    send(BusEvents::POTION_TAKEN);
}

void MainChar::redrawEffect() {
    // While the power runs, a glowing bitmap stands in for the hidden knight. It is a still
    // picture, so it has to be redrawn after each pose change; without power the knight himself is
    // shown again.
    auto* p = parent();
    if (bitmap && bitmap->parent()) bitmap->parent()->removeChild(bitmap.get());
    if (myPower == 0 || !p) {
        bitmap.reset();
        vh::DisplayObject::setVisible(true);
        return;
    }
    const bool rocketShown = rocket && rocket->visible();
    // A reference into the cache: the picture is drawn once for each frame and rocket state, then
    // reused. The rocket is part of the key because it can be on or off on the same frame.
    auto& snapshot = effectObj[{currentFrame(), rocketShown}];
    if (!snapshot) {
        vh::DisplayObject::setVisible(true);
        const int w = static_cast<int>(width()) + GLOW_MARGIN_W;
        const int h = static_cast<int>(height()) + GLOW_MARGIN_H;
        snapshot = std::make_shared<vh::PixelBuffer>(w, h, true, 0);
        snapshot->draw(*this, vh::Matrix(KNIGHT_SCALE, 0, 0, KNIGHT_SCALE, GLOW_OFFSET_X, GLOW_OFFSET_Y));
    }
    vh::DisplayObject::setVisible(false);
    bitmap = vh::make<vh::Bitmap>(snapshot);
    bitmap->setFilters({std::make_shared<vh::GlowFilter>(0x3EFEFF, 1, 14, 14, 6)});
    p->addChildAt(bitmap, p->getChildIndex(this));
    placeSnapshot();
}

// --- deaths and the relive ------------------------------------------------------------------------

void MainChar::die() {
    if (storyCleared || isDead_ || reliving || GameplayMain::inRelivePanel || destroyed_) return;
    PlayerInterface::disablePlayer();
    stopHeartbeat();
    // A pending pose change or end of invulnerability would otherwise still fire during the death.
    cancel(dtVarious);
    reliving = true;
    SoundManager::addSound("turnTotomb");
    playFrom("die");
    zonesOn(false);
    numFrames = 0;
    vY = 0;
    // Replaces the normal step, so steering, strikes and physics stop and only the death fall
    // moves him until restoreStep.
    if (ftUpdate) ftUpdate->ts = [this] { deathFallStep(); };
    RunLinks::writeGlobalSpeed(0);
    // Set before the offer is shown, so a second death cannot start during the delay.
    GameplayMain::inRelivePanel = true;
    later(RELIVE_OFFER_DELAY, [this] {
        RunLinks::call(RunLinks::pauseGameplay);
        offerRelive(&MainChar::livesCallback);
    });
}

void MainChar::dieLava() {
    if (storyCleared || isDead_ || reliving || GameplayMain::inRelivePanel || destroyed_) return;
    cancel(dtVarious);
    reliving = true;
    SoundManager::addSound("lava_01");
    zonesOn(false);
    RunLinks::writeGlobalSpeed(0);
    // vY is not zeroed here, so he sinks at the velocity he had on reaching the lava.
    if (ftUpdate) ftUpdate->ts = [this] { lavaSinkStep(); };
    stopHeartbeat();
    GameplayMain::inRelivePanel = true;
    later(RELIVE_OFFER_DELAY, [this] {
        RunLinks::call(RunLinks::pauseGameplay);
        offerRelive(&MainChar::lavaCallback);
    });
}

void MainChar::offerRelive(void (MainChar::*callback)(bool)) {
    vh::WeakRef<vh::DisplayObject> weak = self();
    auto answer = [this, weak, callback](bool taken) {
        // The screen may answer after the run has ended, so the callback runs only for a knight
        // still alive and not destroyed.
        auto alive = weak.lock();
        if (alive && !destroyed_) (this->*callback)(taken);
    };
    if (RunLinks::showRelive) RunLinks::showRelive(answer);
    else {
        // No offer screen: the death stands, as if declined.
        GameplayMain::inRelivePanel = false;
        answer(false);
    }
}

void MainChar::deathFallStep() {
    ++numFrames;
    // He hangs for 31 updates, then vY grows by 1 each time: ten updates later he has dropped 1 +
    // 2 + ... + 10 = 55 and turned 20 degrees.
    if (numFrames >= DEATH_HANG_UPDATES) {
        vY += 1;
        setRotation(rotation() + 2);
    }
    setY(y() + vY);
}

void MainChar::lavaSinkStep() { setY(y() + vY); }

void MainChar::restoreStep() {
    // Without this a relived knight would go on with the death fall or the sinking step.
    if (ftUpdate) ftUpdate->ts = [this] { ffUpdate(); };
}

void MainChar::livesCallback(bool taken) {
    if (taken) {
        PlayerInterface::enablePlayer();
        restoreStep();
        relive();
        return;
    }
    if (isDead_) return;
    // The waits add up: 1 + 1 + 4 + 26 = 32 frames to the closing sound and the resume, then 100
    // more to mainDied. DIE_BEGIN below is sent at once, well before that.
    dtVarious = later(1, [this] {
        cancel(dtVarious);
        later(1, [this] { later(4, [this] {
            redrawEffect();
            later(26, [this] {
                SoundManager::addSound("end_game_00");
                RunLinks::call(RunLinks::resumeGameplay);
                dtVarious = later(100, [] { RunLinks::call(RunLinks::mainDied); });
            });
        }); });
        if (jumpTween) jumpTween->pause();
        if (gtGlowAnim) gtGlowAnim->pause();
    });
    setIsDead(true);
    inGame = false;
    PlayerInterface::disablePlayer();
    RunLinks::writeGlobalSpeed(0);
    RunLinks::call(RunLinks::lavaStopMeOnDie);
    stop();
    send(BusEvents::DIE_BEGIN);
}

void MainChar::lavaCallback(bool taken) {
    // dieLava did not disable the player, so unlike livesCallback this branch does not enable him.
    if (taken) {
        restoreStep();
        relive();
        return;
    }
    if (isDead_) return;
    SoundManager::addSound("end_game_00");
    dtVarious = later(50, [] { RunLinks::call(RunLinks::mainDied); });
    setIsDead(true);
    inGame = false;
    PlayerInterface::disablePlayer();
    send(BusEvents::DIE_BEGIN);
}

void MainChar::relive() {
    RunLinks::call(RunLinks::resumeGameplay);
    SoundManager::addSound("relive");
    isInvincible = true;
    if (!levitates) {
        vY = 0;
        attackNumber = 0;
        // Before invulnerable is set, for the same reason as in outOfScreen.
        fallCost();
        reappear();
        CurrentGameStats& st = *myStatsOrOwn();
        if (auto sword = std::dynamic_pointer_cast<vh::TimelineClip>(getChildByName("sword")))
            sword->stopAt(clampTo(st.damage, StatsTable::damage2) + 1);
        if (auto helm = std::dynamic_pointer_cast<vh::TimelineClip>(getChildByName("helm")))
            helm->stopAt(clampTo(st.armor, StatsTable::armor) + 1);
        invulnerable = true;
        GameplayMain::previousDistance = static_cast<int>(GameplayMain::distance);
        shake(5, 5, 5);
    } else {
        // Levitating, the knight rebounds where he is: the relive ends here, since no
        // reappear will end it (a rebound does nothing while reliving).
        zonesOn(true);
        reliving = false;
        invulnerable = false;
        bounce();
        playPose("playing");
        redrawEffect();
        if (rocket) rocket->setVisible(false);
    }
    // Life is 0 after a fatal hit and may be higher after lava; a pack of maxLife fills it in both
    // cases.
    getLifePack(maxLife);
    // Both deaths wrote a speed of 0, so the gift is what the run starts again on. Written after
    // fallCost, it is not reduced, and the lava speed below replaces the one set there.
    RunLinks::writeGlobalSpeed(GameplayMain::globalSpeed + RELIVE_SPEED_GIFT);
    RunLinks::writeLavaSpeed(RELIVE_LAVA_SPEED);
    // The relive's protection ends; a potion power that runs keeps its own.
    later(RELIVE_INVINCIBILITY, [this] {
        if (myPower == 0) isInvincible = false;
    });
}

void MainChar::dieOnStopped() {
    // Ends the run with no relive offer. The step is switched off rather than swapped, so he stays
    // where he is, and mainDied follows after 20 + 50 frames.
    if (isDead_ || storyCleared) return;
    stopHeartbeat();
    cancel(dtVarious);
    setIsDead(true);
    inGame = false;
    PlayerInterface::disablePlayer();
    if (ftUpdate) ftUpdate->setEnabled(false);
    vY = 0;
    RunLinks::writeGlobalSpeed(0);
    RunLinks::call(RunLinks::lavaStopMeOnDie);
    stop();
    send(BusEvents::DIE_BEGIN);
    if (numChildren() > 0 && dynamic_cast<CollisionClip*>(getChildAt(0).get())) zonesOn(false);
    later(20, [this] {
        SoundManager::addSound("end_game_00");
        later(50, [] { RunLinks::call(RunLinks::mainDied); });
    });
}

void MainChar::finishedGame() {
    stopJumpTween();
    // With the step off, only the tween moves him; reappearEnd then sets the closing pose and
    // clears the flags.
    if (ftUpdate) ftUpdate->setEnabled(false);
    jumpTween = tweenY(REAPPEAR_TOP, 30, vh::Easing::quartOut, [this] { reappearEnd(); });
    PlayerInterface::disablePlayer();
}

void MainChar::prepareToReceiveRocket() {
    stomping = true;
    cancel(dtVarious);
    // This task would enable the player and clear stomping, undoing the hold set above.
    cancel(dtVarious2);
    // Paused, not killed: the slot stays filled, so bounce remains blocked until stopJumpTween
    // clears it.
    if (jumpTween) jumpTween->pause();
    if (reappearing) {
        stopAt("readyForRocket");
        redrawEffect();
    }
}

// --- helpers ----------------------------------------------------------------------------------------

void MainChar::playPose(const std::string& word) { playFrom(word + std::to_string(helmLevel)); }

void MainChar::zonesOn(bool on) {
    // The hit zones are the first two children. Alpha serves as their switch, so code that fades
    // them also changes what collides.
    for (int i = 0; i < std::min(2, numChildren()); ++i) getChildAt(i)->setAlpha(on ? ZONE_ON : ZONE_OFF);
}

void MainChar::showRocket(bool shown, bool spinning) {
    if (rocket) rocket->setVisible(shown);
    if (!rotate) return;
    rotate->setVisible(spinning);
    if (spinning) rotate->play();
    else rotate->stop();
}

void MainChar::stopJumpTween() {
    // Killing skips the completion callback, so a caller has to restore the gravity or flags that
    // callback would have set.
    if (jumpTween) jumpTween->kill();
    jumpTween.reset();
}

void MainChar::cancel(vh::Ref<DelayedTask>& slot) {
    // The slot keeps its disabled task; callers that need it empty reset it themselves.
    if (slot) slot->setEnabled(false);
}

vh::Ref<DelayedTask> MainChar::later(int frames, std::function<void()> fn) { return makeDelay(std::move(fn), frames); }

vh::Ref<vh::FrameTween> MainChar::tweenY(double to, int frames, vh::Ease ease, std::function<void()> done) {
    vh::FrameTweenOptions options;
    options.mode(PLAYING).ease(ease);
    if (done) options.onComplete(std::move(done));
    // The callbacks hold a plain pointer to the knight. Passing him as owner lets destroy end the
    // tween before that pointer goes bad.
    return vh::FrameTweens::to([this] { return y(); }, [this](double v) { setY(v); }, frames, to, std::move(options),
                               this);
}

void MainChar::shake(int duration, double amplitudeY, double amplitudeX) {
    if (GameplayMain::camera) GameplayMain::camera->camShake(duration, amplitudeY, amplitudeX);
}

}  // namespace varnholt
