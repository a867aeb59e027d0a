/*
 * Turns the taking of one bomb into a single blast for all bombs in play. The bombs reach each
 * other over the event bus: the taken one zeroes the shared addedPower and sends the count event,
 * and each other bomb still in play adds its level and vanishes. The blast is made last, because
 * its level needs the finished sum.
 */
#include "game/objects/Bomb.h"

#include <algorithm>
#include <string>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/SoundManager.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/management/GameplayMain.h"
#include "game/obj/ExplosionBombX.h"

namespace varnholt {

std::int32_t Bomb::addedPower = 0;

void Bomb::init() {
    Powerup::init();
    EvntMed::inst().addEventListener(E_COUNT_BOMBS, this, &Bomb::onCountBombs);
}

void Bomb::showLevel() {
    lvl = std::clamp<std::int32_t>(lvl, 1, MAX_LEVEL);
    const std::string label = "lvl" + std::to_string(lvl);
    // Without such a label the bomb stays on the frame where Powerup::init() stopped it.
    if (frameOfLabel(label) > 0) playFrom(label);
}

void Bomb::givePower(MainChar& knight) {
    increment("items_q1");
    increment("items_q2");
    EvntMed& bus = EvntMed::inst();
    bus.dispatchEvent(EventCache::event(BusEvents::BOMB));
    RunLinks::call(MonsterLinks::camShake, 10);
    RunLinks::writeGlobalSpeed(GameplayMain::globalSpeed + 5 * lvl);
    addedPower = 0;
    // The taken bomb must not hear its own count, or its level could be added twice. A level 2
    // bomb taken with a level 1 and a level 3 in play gets addedPower 4 and a blast of level 6.
    bus.removeEventListener(E_COUNT_BOMBS, this, &Bomb::onCountBombs);
    bus.dispatchEvent(EventCache::event(E_COUNT_BOMBS));
    bus.addEventListener(E_COUNT_BOMBS, this, &Bomb::onCountBombs);
    if (parent()) {
        if (auto blast = ExplosionBombX::instanciateOne(x(), y(), *parent())) {
            blast->damage = knight.damage;
            blast->setMaster(&knight);
            blast->fromBomb = true;
            blast->bombLevel = lvl + addedPower;
        }
    }
    SoundManager::addSound("bomb_boom");
}

void Bomb::onCountBombs(vh::Event&) {
    if (isInCache || isDead || !visible() || ended()) return;
    addedPower += lvl;
    vanish();
}

void Bomb::commonDestroy() {
    Powerup::commonDestroy();
    EvntMed::inst().removeEventListener(E_COUNT_BOMBS, this, &Bomb::onCountBombs);
}

void Bomb::destroy() {
    EvntMed::inst().removeEventListener(E_COUNT_BOMBS, this, &Bomb::onCountBombs);
    Powerup::destroy();
}

}  // namespace varnholt
