/*
 * Passes the heart's level to the knight as the number of lives to give back, after counting it
 * under two mission keys, then shows a label.
 */
#include "game/objects/LifePack.h"

#include <algorithm>

#include "game/SoundManager.h"
#include "game/SwcDefine.h"
#include "game/display/visualHelper/PtsClip.h"
#include "game/gameplay/controllable/MainChar.h"

namespace varnholt {

void LifePack::showLevel() {
    showLevelFrame(MAX_LEVEL);
}

void LifePack::givePower(MainChar& knight) {
    increment("items_q1");
    increment("items_q2");
    knight.getLifePack(lvl);
    addLabel<CoreClip>("objects.ptsClipLives");
    SoundManager::addSound("life_up_01");
}

}  // namespace varnholt
