/*
 * Ties class names to the C++ classes that run the drawn screens, and makes factory entries for
 * screens that need only a symbol. Registration stores one maker per name and builds nothing
 * itself, so the order of its lines does not matter. It has to run before a symbol that needs one
 * of these classes is created. A new screen class needs both its include and its line here.
 */
#include "game/ui/DrawnScreens.h"

#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/GoldMCParent.h"
#include "game/swc/ui/HomePanelParent.h"
#include "game/swc/ui/MusicBtnParent.h"
#include "game/swc/ui/SettingPanelParent.h"
#include "game/swc/ui/SoundBtnParent.h"
#include "game/swc/ui/equip/ArmsUpgradeItemParent.h"
#include "game/swc/ui/equip/HelmUpgradeItemParent.h"
#include "game/swc/ui/equip/RocketUpgradeItemParent.h"
#include "game/swc/ui/equip/ShoesUpgradeItemParent.h"
#include "game/swc/ui/property/LuckUpgradeItemParent.h"
#include "game/swc/ui/property/SpeedBonusUpgradeItemParent.h"
#include "game/swc/ui/property/OilUpgradeItemParent.h"
#include "game/swc/ui/property/ExtraSpeedBonusUpgradeItemParent.h"
#include "game/swc/ui/equip/EquipContentPanelParent.h"
#include "game/swc/ui/property/PropertyContentPanelParent.h"
#include "game/swc/ui/potion/PotionImgMCParent.h"
#include "game/swc/ui/character/CharacterMCParent.h"
#include "game/swc/ui/task/ImageMcParent.h"
#include "game/swc/ui/task/MissionItemParent.h"
#include "game/swc/ui/task/TaskContentPanelParent.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/swc/ui/potion/PotionUpgradeItemParent.h"
#include "game/swc/ui/achievement/AchievementItemParent.h"
#include "game/swc/ui/achievement/AchievementPanelParent.h"
#include "game/interfaceUtils/achievements/AchievementClip.h"
#include "game/interfaceUtils/achievements/AchievementPopup.h"
#include "game/interfaceUtils/achievements/CurrentMissionsScreen.h"
#include "game/interfaceUtils/achievements/MissionClip.h"
#include "game/interfaceUtils/achievements/MissionPopup.h"
#include "game/swc/ui/BibcockMC.h"
#include "game/swc/ui/GameOverMissionPanelParent.h"
#include "game/swc/ui/GameOverPanelParent.h"
#include "game/swc/ui/PanelLotteryParent.h"
#include "game/swc/ui/PausePanelParent.h"
#include "game/swc/ui/UnLockContentPanelParent.h"
#include "game/ui/AboutPanel.h"
#include "game/ui/ActivateFinalWeaponUI.h"
#include "game/ui/AllClearedUI.h"
#include "game/ui/CinematicsUI.h"
#include "game/ui/LogoMC.h"
#include "game/ui/FinalWeaponMC.h"
#include "game/ui/PanelRelive.h"
#include "game/ui/HelpContentMC.h"
#include "game/ui/PanelAlertPrompt.h"
#include "game/ui/PanelLoginReward.h"
#include "game/ui/PanelPowerShop.h"
#include "game/ui/PanelPrompt.h"
#include "game/ui/PanelRegister.h"
#include "game/ui/PhysicalPowerUI.h"
#include "platform/symbols/ClassFactory.h"

namespace varnholt {

namespace {
// The maker passes no arguments, so T must have a public constructor that takes none. Classes that
// need settings, such as the upgrade rows, supply them to their base in that constructor. Each
// call makes a new object.
template <class T>
void add(const char* name) {
    // The name is plain text that the compiler can't check against T, so the two have to be kept
    // in step by hand when a class is renamed.
    vh::ClassFactory::registerClass(name, [] { return vh::make<T>(); });
}
}  // namespace

void DrawnScreens::registerClasses() {
    add<HomePanelParent>("HomePanelParent");
    add<DetailPanelParent>("DetailPanelParent");
    add<SettingPanelParent>("SettingPanelParent");
    add<MusicBtnParent>("MusicBtnParent");
    add<SoundBtnParent>("SoundBtnParent");
    add<AchievementPanelParent>("AchievementPanelParent");
    add<AchievementItemParent>("AchievementItemParent");
    // The mission and achievement pop-up widgets: no screen of the game draws them.
    add<MissionPopup>("MissionPopup");
    add<AchievementPopup>("AchievementPopup");
    add<AchievementClip>("AchievementClip");
    add<MissionClip>("MissionClip");
    add<CurrentMissionsScreen>("CurrentMissionsScreen");
    add<GoldMCParent>("GoldMCParent");
    add<PhysicalPowerUI>("PhysicalPowerUI");
    add<PanelPowerShop>("PanelPowerShop");
    add<PanelLoginReward>("PanelLoginReward");
    add<PanelAlertPrompt>("PanelAlertPrompt");
    add<PanelPrompt>("PanelPrompt");
    add<PanelRegister>("PanelRegister");
    add<AboutPanel>("AboutPanel");
    add<HelpContentMC>("HelpContentMC");
    add<PanelRelive>("PanelRelive");
    add<UnLockContentPanelParent>("UnLockContentPanelParent");
    add<GameOverPanelParent>("GameOverPanelParent");
    add<GameOverMissionPanelParent>("GameOverMissionPanelParent");
    add<BibcockMC>("BibcockMC");
    add<PanelLotteryParent>("PanelLotteryParent");
    add<PausePanelParent>("PausePanelParent");
    // This clip and CinematicsUI set their last frame's script when their symbol is built. A plain
    // clip in their place would play without removing itself or reporting its end.
    add<AllClearedUI>("AllClearedUI");
    add<LogoMC>("LogoMC");
    add<CinematicsUI>("CinematicsUI");
    add<FinalWeaponMC>("FinalWeaponMC");
    add<ActivateFinalWeaponUI>("ActivateFinalWeaponUI");
    add<ArmsUpgradeItemParent>("ArmsUpgradeItemParent");
    add<HelmUpgradeItemParent>("HelmUpgradeItemParent");
    add<RocketUpgradeItemParent>("RocketUpgradeItemParent");
    add<ShoesUpgradeItemParent>("ShoesUpgradeItemParent");
    // This row and the next three differ only in the table and record field they hand to
    // DetailItemParent. As a maker takes no arguments, each pair needs a class of its own.
    add<LuckUpgradeItemParent>("LuckUpgradeItemParent");
    add<SpeedBonusUpgradeItemParent>("SpeedBonusUpgradeItemParent");
    add<OilUpgradeItemParent>("OilUpgradeItemParent");
    add<ExtraSpeedBonusUpgradeItemParent>("ExtraSpeedBonusUpgradeItemParent");
    add<PotionUpgradeItemParent>("PotionUpgradeItemParent");
    // The potion row looks its picture up as this type, and reaches the potion and the lock only
    // through it.
    add<PotionImgMCParent>("PotionImgMCParent");
    add<EquipContentPanelParent>("EquipContentPanelParent");
    add<PropertyContentPanelParent>("PropertyContentPanelParent");
    add<TaskContentPanelParent>("TaskContentPanelParent");
    // The mission tab casts the ui.MissionItem it creates to this class. With any other class the
    // cast gives null, and initialPopulate stops without adding the row. The row in turn looks for
    // a TaskUpgradeItemParent, and that for an ImageMcParent.
    add<MissionItemParent>("MissionItemParent");
    add<TaskUpgradeItemParent>("TaskUpgradeItemParent");
    add<ImageMcParent>("ImageMcParent");
    add<CharacterMCParent>("CharacterMCParent");
}

// Gives an entry that creates the symbol afresh at each call and ignores the arguments. The symbol
// is captured by copy, because the entry is used after this call has returned. A symbol that can't
// be created gives null.
ScreenFactory::Entry DrawnScreens::clip(std::string symbol) {
    ScreenFactory::Entry e;
    e.make = [symbol](const ScreenFactory::Args&) {
        auto made = SwcDefine::create(symbol);
        // The name is what follows the first dot, so ui.AboutPanel becomes AboutPanel. Without a
        // dot, find returns npos, adding 1 wraps to 0, and the whole symbol is the name.
        if (made) made->setName(symbol.substr(symbol.find('.') + 1));
        return made;
    };
    return e;
}

}  // namespace varnholt
