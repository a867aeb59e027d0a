#pragma once

#include <string>
#include <string_view>

#include "game/gameplay/controllable/BasicNinja.h"
#include "game/gameplay/controllable/StrikeTarget.h"
#include "game/gameplay/enemies/iHurter.h"
#include "game/gameplay/spawning/SpawnedMonster.h"
#include "game/management/StatTarget.h"
#include "platform/tween/FrameTween.h"

namespace varnholt {

class DelayedTask;
class LifeBar;
class MainChar;
class TouchEvent;

// The base of every creature the knight strikes: the monster kinds, the bosses and the
// pickups. A kind is a drawn symbol "enemy." + kind name whose class ends in this one; at its
// first start it copies the stat record of its kind name (`tag`) onto its fields.
//
// Each frame step: the hit bookkeeping, the physics and out-of-screen test of BasicNinja, then
// (unless a boss) the hover rules: a monster armed with `sustain` starts to hover once it
// rises slower than `sustainTreshold` - reduced gravity for 1 to 89 frames, or a full hover
// that bobs 35 pixels (for `sustain` frames, or for ever at -1).
//
// Hits come from the knight's strike (registered in the collision pass, performed in his
// frame step), from explosions and from reflected projectiles; `hurt` accepts at most one per
// frame step. A lethal hit calls `die`: drops, missions, the climbing-speed reward, the lava
// push, the death look, then parking.
//
// Parking hides the monster, ends its zones, tasks, tweens and bus listeners, leaves the wave
// count and ends the object, which is freed at the end of the frame: parked monsters are
// never revived (`cache` stays empty), so keeping them would only pile up objects over a long
// run.
class BasicNinjaEnemy : public BasicNinja,
                        public iHurter,
                        public StrikeTarget,
                        public StatTarget,
                        public SpawnedMonster {
public:
    static constexpr double SCALE = 0.7;
    static constexpr double GRAVITY = 0.4;
    // Health at or below this after a hit kills.
    static constexpr double DEATH_THRESHOLD = 0.01;
    // The bob of a full hover: 35 pixels down over 45 frames and back.
    static constexpr double BOB_HEIGHT = 35;
    static constexpr int BOB_FRAMES = 45;
    static constexpr int FULL_HOVER = 90;
    static constexpr double RETREAT_BOTTOM = 660;
    // The one-time tip at the first hit that does not kill.
    static constexpr const char* UPGRADE_TIP =
        "？？？？为什么木有死？喵了个咪的！快去升级武器！我要刀刀秒杀！！！";
    static constexpr const char* LIFE_BAR_SYMBOL = "objects.lifeBar";
    static constexpr const char* SLASH_SYMBOL = "fx_slash";
    static constexpr const char* SPEED_LABEL_SYMBOL = "objects.speedAddClip";
    static constexpr int SLASH_LAST_FRAME = 9;

    BasicNinjaEnemy();
    ~BasicNinjaEnemy() override;

    // --- stat-record fields ---------------------------------------------------------------
    double health = 1;
    double defense = 2;
    int cashToGive = 50;
    int ptsToGive = 0;
    double floating = 0.98;
    int sustain = 0;
    std::string sustainLateralMove = "none";
    double sustainLateralMoveSpeed = 7;
    int myWiggle = 40;
    double barDiffX = 0;
    double barDiffY = 70;

    virtual int damage() const { return damage_; }
    virtual void setDamage(int value) { damage_ = value; }

    // --- run state ------------------------------------------------------------------------
    std::string tag;
    double maxHealth = 1;
    int basicDefense = 2;
    double basicGravity = GRAVITY;
    double sustainTreshold = -3;
    int sustain2 = 0;
    bool sustaining = false;
    int polar = 1;
    vh::Ref<vh::FrameTween> gtSustain;
    vh::Ref<vh::FrameTween> gtSustain2;
    vh::Ref<DelayedTask> dtReleaseSustain;
    bool isDead = false;
    bool isCombo = true;
    bool canTouchWhenDead = false;
    bool isBoss = false;
    bool timelineSpawned = false;
    int justSpawned = 0;
    int ptsLeft = 0;
    int hurtFrames = 0;
    bool hurtThisFrame = false;
    bool touchedThisFrame = false;
    bool lastTouched = false;
    vh::Ref<LifeBar> myLifeBar;
    bool dieFromExplosion = false;
    bool touched = false;
    bool destroyedForCache = false;

    // --- life cycle ---------------------------------------------------------------------------
    void init() override;
    void similiInit() override;
    void similiDestroy() override;
    void destroy() override;
    virtual void commonInit();
    virtual void commonDestroy();
    virtual void destroyAndPutIntoCache();
    void timelineSpawn() override;
    virtual void getStats();

    // --- hits and death -----------------------------------------------------------------------
    virtual void hurt(double amount, MainChar* attacker, bool force = false, bool fromBomb = false);
    virtual void die(MainChar* attacker, bool fromBomb = false);
    virtual void dieExternal();
    virtual bool vulnerable() const { return vulnerable_; }
    virtual void setVulnerable(bool value) { vulnerable_ = value; }
    // Pickups (Powerup) answer true: no kill missions, no kill sound, no drops of their own.
    virtual bool isPickup() const { return false; }
    // The special-wave monster keeps its record's defense in endless mode.
    virtual bool keepsDefenseInEndless() const { return false; }

    // The knight's position minus the monster's (or minus `from`), in game-layer coordinates;
    // (0, 0) without a knight.
    vh::Point getTarget() const;
    vh::Point getTarget(vh::Point from) const;

    // --- iHurter, StrikeTarget, StatTarget ----------------------------------------------------
    int hurterDamage() const override { return damage(); }
    bool hurterIsMonster() const override { return true; }
    bool hurterIsDead() const override { return isDead; }
    bool strikeIsDead() const override { return isDead; }
    bool strikeCanTouchWhenDead() const override { return canTouchWhenDead; }
    bool strikeIsCombo() const override { return isCombo; }
    double strikeDefense() const override { return defense; }
    double strikeY() const override { return y(); }
    void strikePushDown(double addedVY) override { vY += addedVY; }
    void strikeHurt(double amount, MainChar& attacker) override { hurt(amount, &attacker); }
    bool setStat(std::string_view key, double value) override;
    bool setStat(std::string_view key, std::string_view text) override;

    // The knight's damage that the life bar and the critical mark are judged by (1 without a
    // knight).
    static int knightDamage(const MainChar* attacker);
    // d of the strike formula: max(1, defense - damage + 1).
    static double strikeDivisor(double defense, int damage);

protected:
    void ffUpdate() override;
    void outOfScreen() override;
    void destroyOnEvent(vh::Event& event) override;

    virtual void checkTouched();
    virtual void onWeakTouched(TouchEvent& event);
    virtual void emitHitSound();
    virtual void hurtFeedback(MainChar* attacker);
    virtual void dieFeedback();
    virtual void spawnLifePack();
    virtual void spillCash(int amount);
    virtual void enterSustain();
    virtual void sustainRefresh();
    virtual void dfReleaseSustain();
    virtual void changeX();
    virtual void retreatOnFloor(vh::Event& event);
    virtual void ffRetreat();
    virtual void onMainDied(vh::Event& event);
    virtual void updateLifeBarOnPotion(vh::Event* event = nullptr);

    // The hover rules of the frame step (the part after the physics).
    void moveRules();
    // Makes a pickup of the drawn class at this monster's position, just below it in its
    // container, and starts it; a class that cannot be made is skipped with one stderr line.
    void dropPickup(const std::string& className, int level);
    // The effects layer of the run, or null outside a run.
    static vh::DisplayObjectContainer* effectsLayer();
    // A label symbol made at this monster's position on the effects layer and started (init);
    // null outside a run or when the symbol cannot be made.
    template <class T>
    vh::Ref<T> addLabel(const char* symbol) {
        return std::dynamic_pointer_cast<T>(addLabelObject(symbol));
    }

private:
    void onPotionTaken(vh::Event& event) { updateLifeBarOnPotion(&event); }
    void endFullHover();
    void stopHover();
    void leaveWaveCount();
    void listenToRun(bool on);
    void updateLifeBar(double ratio, bool critical);
    void hideLifeBar();
    void showSlash();
    vh::Ref<CoreClip> addLabelObject(const char* symbol);

    int damage_ = 1;
    bool vulnerable_ = true;
    bool listening_ = false;
};

}  // namespace varnholt
