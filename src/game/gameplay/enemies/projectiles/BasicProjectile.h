#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/gameplay/enemies/MonsterHitter.h"
#include "game/gameplay/enemies/iHurter.h"
#include "game/platformerBasics/beings/AvatarizedDisplayedBeign.h"

namespace varnholt {

class MainChar;

// A monster's shot: a drawn kind "enemy." + name that flies until it touches the knight, a
// bomb is taken or it leaves the screen, and falls away at the floor cut-scene.
//
// The drawing holds two attack zones: "damageCol" (channel "enemAttackCol", heard by the
// knight) and "enemCol" (channel "attackCol", heard by the monsters). A zone is on at alpha 1
// and off at 0.2; "damageCol" is on from the start until the knight, invincible, reflects the
// shot (`getReturned`): then it flies back 2.5 times as fast with "enemCol" on and hurts the
// first monster it touches. An optional part "rotate" is turned by `rotat` (the drawing points
// up at rotation 0); the bitmap avatar is cached per kind and whole degree of `rotat`.
//
// Projectiles are pooled: a parked one keeps its zones and avatar (both switched off), waits
// in `cache` under its class name and rotation, and `take` revives it for the next shot of
// that kind and rotation. The pool is emptied when the run is cleared.
class BasicProjectile : public AvatarizedDisplayedBeign, public iHurter, public MonsterHitter {
public:
    static constexpr const char* DAMAGE_COL = "damageCol";
    static constexpr const char* ENEM_COL = "enemCol";
    static constexpr const char* ROTATE = "rotate";
    static constexpr double ZONE_ON = 1;
    static constexpr double ZONE_OFF = 0.2;
    static constexpr double REFLECT = -2.5;

    // Parked projectiles by class name followed by rotation.
    static std::map<std::string, std::vector<vh::Ref<BasicProjectile>>> cache;
    // A parked projectile of that class and rotation, taken out of the pool (null if none).
    static vh::Ref<BasicProjectile> take(const std::string& className, int rotation);
    // Ends every pooled projectile and empties the pool (the run's clearing).
    static void emptyCache();

    BasicProjectile();

    int rotat = 0;
    bool returned = false;
    std::string tag;

    MainChar* myMaster() const;

    int damage() const { return damage_; }
    void setDamage(int value) { damage_ = value; }

    void init() override;
    void similiInit() override;
    void similiDestroy() override;
    void destroy() override;
    virtual void commonInit();
    virtual void commonDestroy();
    // Files the projectile in the pool and parks it; nothing when already parked.
    virtual void destroyAndPutIntoCache();
    virtual void outOfScreen();

    // --- iHurter, MonsterHitter -------------------------------------------------------
    int hurterDamage() const override { return damage_; }
    bool hurterIsMonster() const override { return false; }
    void getReturned(MainChar& knight) override;
    void hurtThis(BasicNinjaEnemy& monster) override;
    bool hitsOncePerContact() const override { return false; }

    void onSymbolBuilt() override;

protected:
    void ffUpdate() override;
    void destroyOnEvent(vh::Event& event) override;
    // The base step's out-of-screen test (after the move).
    bool outsideBase() const;
    void setZones(bool damageOn);

private:
    void onTouched(vh::Event& event);
    void onBomb(vh::Event& event);
    void onFloorCutscene(vh::Event& event);
    void ffRetreat();
    void listenToRun(bool on);

    vh::WeakRef<vh::DisplayObject> damageCol_;
    vh::WeakRef<vh::DisplayObject> enemCol_;
    vh::WeakRef<vh::DisplayObject> rotate_;
    MainChar* myMaster_ = nullptr;
    int damage_ = 2;
    bool listening_ = false;
    bool filed_ = false;
};

}  // namespace varnholt
