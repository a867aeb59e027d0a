/*
 * Runs one entry of the mission list from arrival to removal. init() wires the buy button and the
 * listeners, update() fills the texts from the record, and the show methods play timeline
 * sections. Buying goes through MissionsManager::mission and is then told to the bus. The end
 * comes by the entry's own "destroy" event or a direct destroy(), and ended_ lets it happen once.
 */
#include "game/interfaceUtils/achievements/MissionClip.h"

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/StringProxyEvent.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"

namespace varnholt {

namespace {
constexpr const char* BUY_BUTTON = "bt_buyMission";
constexpr const char* CHECK_IF_REMOVE = "checkIfRemove";
constexpr const char* DESTROY = "destroy";
}  // namespace

void MissionClip::init() {
    // A mission entry shows the mission it is given, so it is not an entry of the
    // achievements: only the button's own start.
    BasicButton::init();
    deactBtn();
    setPointerChildren(true);
    playIfLabelled(standing_ ? "shown" : "show");
    buyButton_ = partsHolder().getChild<BasicButton>(BUY_BUTTON);
    if (buyButton_) {
        buyButton_->init();
        // A weak reference, because the entry holds the button and the button holds this function;
        // a strong one would close a cycle.
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        buyButton_->setSelectFunction([weak](InterfaceItem&) {
            if (auto alive = std::static_pointer_cast<MissionClip>(weak.lock())) alive->buyMe();
        });
        buyButton_->disable();
    }
    EvntMed::inst().addEventListener(BusEvents::MISSION_BOUGHT, this, &MissionClip::onMissionBought);
    addEventListener(DESTROY, this, &MissionClip::onDestroyEvent);
}

// Without an item the texts are refreshed from the record already held. A non-empty reward text
// from getInfosFunction wins; otherwise the mission's number is written, or 0 for a record that is
// no MissionVO.
void MissionClip::update(const vh::Ref<AchievementVO>& item) {
    if (item) infos = item;
    if (!infos) return;
    fill(*infos);
    std::string reward;
    if (infos->getInfosFunction) reward = infos->getInfosFunction(*infos).reward;
    if (reward.empty()) {
        auto m = mission();
        reward = std::to_string(m ? m->reward : 0);
    }
    setPartText("reward", reward);
}

void MissionClip::playIfLabelled(const char* label) {
    if (frameOfLabel(label) > 0) playFrom(label);
}

void MissionClip::show(bool) {
    standing_ = false;
    if (inited()) playIfLabelled("show");
}

void MissionClip::show2(bool) {
    standing_ = true;
    if (inited()) playIfLabelled("shown");
}

void MissionClip::showCompleted() { playIfLabelled("completed"); }

void MissionClip::checkIfCanBeBought(bool enable) {
    if (!buyButton_) return;
    if (enable) buyButton_->enable();
    else buyButton_->disable();
}

// Heard by each live entry, so one purchase disables the buy buttons of all of them.
void MissionClip::onMissionBought(vh::Event&) {
    if (buyButton_) buyButton_->disable();
}

void MissionClip::buyMe() {
    auto m = mission();
    // Nothing to buy: no mission, or one already achieved.
    if (!m || m->achieved || ended_) return;
    // Keeps the entry alive should a listener of the events below drop the last other reference.
    auto keep = self();
    StringProxyEvent check(CHECK_IF_REMOVE, m->title);
    EvntMed::inst().dispatchEvent(check);
    MissionsManager::mission(m->title);
    EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::UPDATE_MISSIONS));
    EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::MISSION_BOUGHT));
}

void MissionClip::onDestroyEvent(vh::Event&) {
    if (ended_) return;
    auto keep = self();
    // Sent before destroy(), while the parts still exist; if a listener destroys the entry itself,
    // the call below does nothing.
    vh::Event finished(FINISH_SHOWING);
    dispatchEvent(finished);
    destroy();
}

void MissionClip::destroy() {
    if (ended_) return;
    ended_ = true;
    EvntMed::inst().removeEventListener(BusEvents::MISSION_BOUGHT, this, &MissionClip::onMissionBought);
    removeEventListener(DESTROY, this, &MissionClip::onDestroyEvent);
    if (buyButton_) buyButton_->destroy();
    buyButton_ = nullptr;
    myMaster = nullptr;
    stop();
    AchievementClip::destroy();
}

}  // namespace varnholt
