/*
 * Ties class names, given as text, to functions that build the matching monsters, projectiles,
 * bosses, pickups and explosions, so that code holding only a name can have the object made.
 * Everything happens in one call that fills the shared ClassFactory; no game object is built
 * during that call, since each entry is only a creator to be run later. Several names may lead to
 * one class, and a creator may pass a constructor argument, so a name tells which entry is used
 * and not always which C++ type comes out.
 */
#include "game/gameplay/enemies/EnemyClasses.h"

#include "game/gameplay/enemies/ShootingEnemy.h"
#include "game/gameplay/enemies/projectiles/StraightProjectile.h"
#include "game/gameplay/enemies/projectiles/WizardProjectile.h"
#include "game/gameplay/enemies/real/BasicEnemy.h"
#include "game/gameplay/enemies/real/SpikeBallRepeat.h"
#include "game/gameplay/enemies/real/GoodiesFilled.h"
#include "game/gameplay/enemies/real/HarrassHadoukenEnemy.h"
#include "game/gameplay/enemies/real/SpecialSpawnEnemy.h"
#include "game/gameplay/enemies/real/MarioBombKite.h"
#include "game/gameplay/enemies/real/ShooterTriple.h"
#include "game/gameplay/enemies/real/SideSideShooter.h"
#include "game/gameplay/enemies/real/SideStraitThrowDouble.h"
#include "game/gameplay/enemies/real/SideThrow.h"
#include "game/gameplay/enemies/real/SideThrowDouble.h"
#include "game/gameplay/enemies/real/StraitThrow.h"
#include "game/gameplay/enemies/real/Wizard.h"
#include "game/gameplay/enemies/real/ZeldaSkullEnemy.h"
#include "game/gameplay/enemies/real/FlyingEnemy.h"
#include "game/gameplay/enemies/real/HadoukenEnemy.h"
#include "game/obj/ExplosionBombX.h"
#include "game/obj/ExplosionQuenzelX.h"
#include "game/objects/Bomb.h"
#include "game/objects/FrenchHorn.h"
#include "game/objects/GoldBag.h"
#include "game/objects/LifePack.h"
#include "game/swc/battle/parent/Boss10Parent.h"
#include "game/swc/battle/parent/Boss2Parent.h"
#include "game/swc/battle/parent/Boss3Parent.h"
#include "game/swc/battle/parent/BossCiTouParent.h"
#include "game/swc/battle/parent/Boss4Parent.h"
#include "game/swc/battle/parent/Boss5Parent.h"
#include "game/swc/battle/parent/Boss6Parent.h"
#include "game/swc/battle/parent/Boss7Parent.h"
#include "game/swc/battle/parent/Boss8Parent.h"
#include "game/swc/battle/parent/Boss9Parent.h"
#include "game/swc/battle/parent/flyingLv1Parent.h"
#include "game/swc/battle/parent/flyingLv2Parent.h"
#include "game/swc/battle/parent/flyingSpikeLv1Parent.h"
#include "game/swc/battle/parent/shooterLv2_1Parent.h"
#include "game/swc/battle/parent/spikeBallLv1Parent.h"
#include "game/swc/battle/parent/wizardLv1Parent.h"
#include "game/swc/battle/parent/wizardProjParent.h"
#include "platform/symbols/ClassFactory.h"

namespace varnholt {

// Has to run before anything asks the factory for one of these names. A new kind needs both its
// include above and an entry here; leaving out the entry still compiles, and the gap shows only
// when the name is looked up at run time.
void EnemyClasses::registerClasses() {
    using vh::ClassFactory;
    // The base is built under its own name too, so it must stay a concrete class: a pure virtual
    // method added to BasicNinjaEnemy would stop this line from compiling.
    ClassFactory::registerClass("BasicNinjaEnemy", [] { return vh::make<BasicNinjaEnemy>(); });
    // The creators capture nothing and call make on every run, so two monsters of one kind are two
    // separate objects. That suits the parking rule of BasicNinjaEnemy, where a parked monster
    // ends and is not handed out again.
    ClassFactory::registerClass("BasicEnemy", [] { return vh::make<BasicEnemy>(); });
    ClassFactory::registerClass("FlyingEnemy", [] { return vh::make<FlyingEnemy>(); });
    ClassFactory::registerClass("HadoukenEnemy", [] { return vh::make<HadoukenEnemy>(); });
    // The first flying level has a script class of its own and is therefore kept out of the shared
    // list that follows.
    ClassFactory::registerClass("flyingLv1Parent", [] { return vh::make<flyingLv1Parent>(); });
    // The six later flying kinds share one script.
    for (const char* name : {"flyingLv2Parent", "flyingLv3Parent", "flyingLv4Parent", "flyingLv5Parent",
                             "flyingLv6Parent", "flyingLvXParent"})
        ClassFactory::registerClass(name, [] { return vh::make<flyingLv2Parent>(); });
    // The text in quotes and the type in make are not checked against each other by the compiler.
    // When a class is renamed, the string has to stay as the data or code that asks for it spells
    // it, including upper and lower case.
    ClassFactory::registerClass("ShootingEnemy", [] { return vh::make<ShootingEnemy>(); });
    ClassFactory::registerClass("StraitThrow", [] { return vh::make<StraitThrow>(); });
    ClassFactory::registerClass("SideThrow", [] { return vh::make<SideThrow>(); });
    ClassFactory::registerClass("SideThrowDouble", [] { return vh::make<SideThrowDouble>(); });
    ClassFactory::registerClass("SideStraitThrowDouble", [] { return vh::make<SideStraitThrowDouble>(); });
    ClassFactory::registerClass("ShooterTriple", [] { return vh::make<ShooterTriple>(); });
    ClassFactory::registerClass("MarioBombKite", [] { return vh::make<MarioBombKite>(); });
    ClassFactory::registerClass("SideSideShooter", [] { return vh::make<SideSideShooter>(); });
    ClassFactory::registerClass("shooterLv2_1Parent", [] { return vh::make<shooterLv2_1Parent>(); });
    ClassFactory::registerClass("GoodiesFilled", [] { return vh::make<GoodiesFilled>(); });
    ClassFactory::registerClass("HarrassHadoukenEnemy", [] { return vh::make<HarrassHadoukenEnemy>(); });
    ClassFactory::registerClass("SpecialSpawnEnemy", [] { return vh::make<SpecialSpawnEnemy>(); });
    // No include above is named after SpikeBall; its definition arrives through another of the
    // headers, so removing an include that looks unneeded can break this line. The same holds for
    // WizardProjectiles, BasicProjectile and Powerup further down.
    ClassFactory::registerClass("SpikeBall", [] { return vh::make<SpikeBall>(); });
    ClassFactory::registerClass("SpikeBallRepeat", [] { return vh::make<SpikeBallRepeat>(); });
    // The four spike balls share one script, as do three of the flying spikes; the second
    // flying spike's loops are 18 frames long.
    for (const char* name : {"spikeBallLv1Parent", "spikeBallLv2Parent", "spikeBallLv3Parent", "spikeBallLvXParent"})
        ClassFactory::registerClass(name, [] { return vh::make<spikeBallLv1Parent>(); });
    // The second level is left out of this list because its creator passes an argument. Adding it
    // here as well would register one name twice with two different creators.
    for (const char* name : {"flyingSpikeLv1Parent", "flyingSpikeLv3Parent", "flyingSpikeLvXParent"})
        ClassFactory::registerClass(name, [] { return vh::make<flyingSpikeLv1Parent>(); });
    // The 18 is fixed inside the creator, so every object made under this name gets it, while the
    // other three names use the constructor without an argument. All four still give the same C++
    // type, so a cast to flyingSpikeLv1Parent cannot tell them apart.
    ClassFactory::registerClass("flyingSpikeLv2Parent", [] { return vh::make<flyingSpikeLv1Parent>(18); });
    ClassFactory::registerClass("ZeldaSkullEnemy", [] { return vh::make<ZeldaSkullEnemy>(); });
    ClassFactory::registerClass("Wizard", [] { return vh::make<Wizard>(); });
    // The three wizards share one script; the three ball clips differ in their frames.
    for (const char* name : {"wizardLv1Parent", "wizardLv2Parent", "wizardLvXParent"})
        ClassFactory::registerClass(name, [] { return vh::make<wizardLv1Parent>(); });
    // The plural and singular names are two different classes with separate entries; one letter
    // decides which of them is built.
    ClassFactory::registerClass("WizardProjectiles", [] { return vh::make<WizardProjectiles>(); });
    // The constant picks the variant, as the class is the same for all three clips. This name
    // carries no level number, unlike the two below, so the names cannot be built by putting a
    // level into one pattern.
    ClassFactory::registerClass("wizardProjParent", [] { return vh::make<wizardProjParent>(wizardProjParent::FIVE_BALLS); });
    ClassFactory::registerClass("wizardLv2ProjParent",
                                [] { return vh::make<wizardProjParent>(wizardProjParent::SIX_BALLS); });
    ClassFactory::registerClass("wizardLvXProjParent",
                                [] { return vh::make<wizardProjParent>(wizardProjParent::SIX_BALLS_X); });
    ClassFactory::registerClass("BasicProjectile", [] { return vh::make<BasicProjectile>(); });
    ClassFactory::registerClass("StraightProjectile", [] { return vh::make<StraightProjectile>(); });
    ClassFactory::registerClass("WizardProjectile", [] { return vh::make<WizardProjectile>(); });
    // The order of the boss entries has no meaning: every name here is distinct, so none replaces
    // another and new ones can go anywhere in the group.
    ClassFactory::registerClass("Boss9Parent", [] { return vh::make<Boss9Parent>(); });
    ClassFactory::registerClass("Boss3Parent", [] { return vh::make<Boss3Parent>(); });
    ClassFactory::registerClass("Boss10Parent", [] { return vh::make<Boss10Parent>(); });
    ClassFactory::registerClass("Boss2Parent", [] { return vh::make<Boss2Parent>(); });
    ClassFactory::registerClass("BossCiTouParent", [] { return vh::make<BossCiTouParent>(); });
    ClassFactory::registerClass("Boss6Parent", [] { return vh::make<Boss6Parent>(); });
    ClassFactory::registerClass("Boss7Parent", [] { return vh::make<Boss7Parent>(); });
    ClassFactory::registerClass("Boss8Parent", [] { return vh::make<Boss8Parent>(); });
    ClassFactory::registerClass("Boss4Parent", [] { return vh::make<Boss4Parent>(); });
    ClassFactory::registerClass("Boss5Parent", [] { return vh::make<Boss5Parent>(); });
    // Pickups end in BasicNinjaEnemy like the monsters, so they are registered the same way.
    // dropPickup also takes its class as text and skips one that cannot be made, so a misspelt
    // name costs the drop without stopping the game.
    ClassFactory::registerClass("Powerup", [] { return vh::make<Powerup>(); });
    ClassFactory::registerClass("LifePack", [] { return vh::make<LifePack>(); });
    ClassFactory::registerClass("GoldBag", [] { return vh::make<GoldBag>(); });
    ClassFactory::registerClass("FrenchHorn", [] { return vh::make<FrenchHorn>(); });
    ClassFactory::registerClass("Bomb", [] { return vh::make<Bomb>(); });
    // The explosions have entries separate from the Bomb pickup; registering one does not bring in
    // the other.
    ClassFactory::registerClass("ExplosionBombX", [] { return vh::make<ExplosionBombX>(); });
    ClassFactory::registerClass("ExplosionQuenzelX", [] { return vh::make<ExplosionQuenzelX>(); });
}

}  // namespace varnholt
