#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/controllable/BasicNinja.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/management/CurrentGameStats.h"
#include "platform/core/Ref.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Sprite.h"
#include "platform/tween/FrameTween.h"

namespace varnholt {

class DelayedTask;
class StrikeTarget;

// Bonus levels added to the player's own for the run (the potion's one more level of weapon,
// luck and boots); 0 adds nothing.
struct StatBonus {
    int luck = 0;
    int damage = 0;
    int speed = 0;
    int armor = 0;
    int shield = 0;
    int glyph = 0;
};

// The knight: one per run, reached as `instance` from his construction to his destroy.
//
// He starts on the launch rocket (init), is launched by "launchMainChar", plays from
// "beginMainGameplay" on (taps dive, drags steer, strikes rebound him, falls make him
// reappear from below), rides the floor rocket between "enterFloorCutscene" and
// "exitFloorCutscene", takes potion powers, and dies by lives or lava with a relive offer.
//
// Every delayed task and tween he makes is his: destroy switches them all off, and with them
// his dive callback on the touch input, so nothing of a run reaches a later one. A delayed
// task stored in one of his slots (dtVarious ...) is not cancelled when the slot is given a
// new task: both fire, as the sequences rely on; only an explicit cancel stops one.
//
// Drawn as a timeline clip (never a bitmap avatar). His first two children are his hit
// zones (attack, weak); "visual" is the rocket, "sword" and "helm" hold one frame per level.
class MainChar : public BasicNinja, public RunKnight {
public:
    // --- numbers of the knight ------------------------------------------------------------
    static constexpr double LEFT_BOUND = 10;
    static constexpr double RIGHT_BOUND = 780;
    static constexpr double FORCE_GROWTH = 1.02;
    static constexpr double STEERING = 0.3;
    static constexpr double LOW_LINE = 530;
    static constexpr double DIVE_SPEED = 32;
    static constexpr int DIVE_COOLDOWN = 1000;
    static constexpr int CONTACT_COOLDOWN = 100;
    static constexpr double REBOUND_BASE = 15;
    static constexpr int TAP_MEMORY = 6;
    static constexpr int TOUCH_COOLDOWN = 2;
    static constexpr double REBOUND_Y = 110;
    static constexpr int REBOUND_FRAMES = 45;
    static constexpr int NEXT_POSE_DELAY = 20;
    static constexpr double FULL_GRAVITY = 0.05;
    static constexpr double LIGHT_GRAVITY = FULL_GRAVITY / 3;
    static constexpr double PAUSE_CORNER_X = 600;
    static constexpr double PAUSE_CORNER_Y = 45;
    static constexpr double REAPPEAR_Y = 630;
    static constexpr double REAPPEAR_TOP = 125;
    static constexpr double FLOOR_COST_PER_DOOR = 0.06;
    static constexpr double START_X = 390;
    static constexpr double LAUNCH_TOP = 175;
    static constexpr int LAUNCH_FRAMES = 80;
    static constexpr double MIN_LAUNCH_SPEED = 10;
    static constexpr double FLOOR_ROCKET_MIN_SPEED = 55;
    static constexpr int RELIVE_OFFER_DELAY = 60;
    static constexpr int RELIVE_INVINCIBILITY = 225;
    static constexpr double RELIVE_SPEED_GIFT = 100;
    static constexpr double RELIVE_LAVA_SPEED = 4;
    static constexpr int HURT_INVULNERABILITY = 45;
    static constexpr int SPIKE_INVULNERABILITY = 10;
    static constexpr double AIR_FRICTION_Y = 0.99;

    static MainChar* instance;

    MainChar();
    ~MainChar() override;

    void onSymbolBuilt() override;
    void init() override;
    void destroy() override;

    // The run's level record, set by the run controller before init; not owned.
    CurrentGameStats* myStats = nullptr;

    // Levels from the player record plus the bonus; sets luck, damage, speed and glyph and
    // the display's multiplier cap. The sword and helm show the levels before the bonus.
    void getStats(const StatBonus& bonus = {});

    double speed() const { return speed_; }
    // Also sets the horizontal air friction: 0.892 - 0.0039 x speed.
    void setSpeed(double value);
    int curLife() const { return curLife_; }
    // Also shows the lives on the in-run display.
    void setCurLife(int value);
    bool isDead() const { return isDead_; }
    // Setting it true spends one heart of the player record.
    void setIsDead(bool value);
    int glyph() const { return glyph_; }

    // Heals n lives up to the maximum; nothing at full lives.
    void getLifePack(int n);
    // A harm of any amount: one life, or 10 frames of invulnerability while invincible.
    void getHurt(double amount = 2);
    // Refreshes the potion look (glow snapshot) for the current frame.
    void redrawEffect();

    // A monster whose weak zone his attack zone touched while he moved down: queued for the
    // strike at his next update when the touch cooldown allows.
    void touchEnem(StrikeTarget& monster, const vh::Ref<vh::DisplayObject>& owner);
    // The dive (also fired by a remembered tap).
    void stomp();
    // The rebound after a strike or contact; the flag changes nothing.
    void bounce(bool fromContact = false);

    void dieLava();
    void die();
    void getPower();
    void dieOnStopped();
    void finishedGame();
    // Set when the last boss dies: the story is over and the run ends by the all-cleared
    // overlay alone, so nothing may hurt or kill the knight any more.
    bool storyCleared = false;
    void prepareToReceiveRocket();

    double luck = 0;
    int damage = 1;
    int maxLife = 3;
    bool inGame = false;
    bool isInvincible = false;
    bool reliving = false;
    bool stomping = false;
    bool jetpackCutDoor = false;
    vh::Ref<vh::FrameTween> jumpTween;
    int myPower = 0;
    int heartBeatSound = 0;

    // --- the knight as the run sees him ------------------------------------------------------
    vh::DisplayObject& knightDisplay() override { return *this; }
    void startRun(CurrentGameStats& stats) override {
        myStats = &stats;
        init();
    }
    bool knightInGame() const override { return inGame; }
    bool knightIsDead() const override { return isDead_; }
    bool knightIsInvincible() const override { return isInvincible; }
    bool knightInJumpTween() const override { return jumpTween != nullptr; }
    bool knightReliving() const override { return reliving; }
    int knightLives() const override { return curLife_; }
    void knightDieLava() override { dieLava(); }
    void knightBounce() override { bounce(); }
    vh::Ref<vh::Sprite> specialLayer;

    // True while invulnerable (short protection: no life lost, no fall cost).
    bool invulnerableNow() const { return invulnerable; }
    int helm() const { return helmLevel; }
    bool reappearingNow() const { return reappearing; }
    int attackCooldown() const { return atkSpeed; }
    // Monsters that a strike of the knight has killed since his start.
    int kills() const { return kills_; }

protected:
    void ffUpdate() override;
    void outOfScreen() override;
    // The tap handler installed as the release callback of the touch input.
    void stompMouse();

    // The hurt handler of the weak zone.
    void onHurted(TouchEvent& event);

    // --- sequences ------------------------------------------------------------------------
    void onLaunchMainChar(vh::Event& event);
    void onBeginMainGameplay(vh::Event& event);
    void onEnterFloorCutscene(vh::Event& event);
    void onExitFloorCutscene(vh::Event& event);
    void launchEnd();
    void startPlay();
    void strike();
    void reboundEnd();
    void nextAttackPose();
    void fallCost();
    void reappear();
    void reappearRise();
    void reappearEnd();
    void reappearSettle();
    void dropSpareRocket();
    void powerStep();
    void powerEnd();
    void livesCallback(bool taken);
    void lavaCallback(bool taken);
    void relive();
    void deathFallStep();
    void lavaSinkStep();
    void hurt();

    // Goes to the label word + helm level (+ attack number) and plays.
    void playPose(const std::string& word);
    void zonesOn(bool on);
    void showRocket(bool shown, bool spinning);
    void stopJumpTween();
    void cancel(vh::Ref<DelayedTask>& slot);
    int drawAttackNumber();
    void restoreStep();
    // A delayed task of the knight, in the current mode.
    vh::Ref<DelayedTask> later(int frames, std::function<void()> fn);
    vh::Ref<vh::FrameTween> tweenY(double to, int frames, vh::Ease ease, std::function<void()> done);
    void shake(int duration, double amplitudeY, double amplitudeX);
    void makeSpareRocket();
    void placeSnapshot();
    void stopHeartbeat();
    void resetMission(const char* key);
    int rocketLevel() const;
    // myStats, or a record of the knight's own when none was given.
    CurrentGameStats* myStatsOrOwn();
    // Pauses nothing itself: opens the relive offer with the callback (guarded against a
    // knight ended meanwhile); without an offer screen the death stands as declined.
    void offerRelive(void (MainChar::*callback)(bool));

    bool invulnerable = false;
    double myGeneralGravity = FULL_GRAVITY;
    int enemTouchCooldown = 3;
    struct Touched {
        vh::WeakRef<vh::DisplayObject> owner;
        StrikeTarget* target = nullptr;
    };
    std::vector<Touched> enemTouched;
    int atkSpeed = 0;
    int timeSinceILastPressed = 0;
    int attackNumber = 1;
    int powerTime = 300;
    int visiblePower = 0;
    int helmLevel = 1;
    bool levitates = false;
    bool reappearing = false;
    int numFrames = 0;
    vh::Ref<vh::TimelineClip> rocket;
    vh::Ref<vh::TimelineClip> rotate;
    vh::Ref<vh::DisplayObject> myArrow;
    // Glow snapshots by frame number and rocket visibility.
    std::map<std::pair<int, bool>, std::shared_ptr<vh::PixelBuffer>> effectObj;
    std::shared_ptr<vh::PixelBuffer> spareRocket;
    vh::Ref<vh::Bitmap> spareRocketImage;
    vh::Ref<vh::Bitmap> bitmap;
    vh::Ref<DelayedTask> dtVarious, dtVarious2, dtRumble;
    vh::Ref<vh::FrameTween> gtGlowAnim;

private:
    CurrentGameStats ownStats_;
    double speed_ = 0;
    int curLife_ = 0;
    bool isDead_ = false;
    int glyph_ = 1;
    bool destroyed_ = false;
    int kills_ = 0;
    bool listening_ = false;
};

}  // namespace varnholt
