/*
 * Stores the master volume before reapplying each track's own, because SoundAssetVO::setVolume
 * multiplies by the stored masters.
 */
#include "game/sound/SoundMasterVolumeVO.h"

#include "game/SoundManager.h"

namespace varnholt {

void SoundMasterVolumeVO::setVolume(double value) {
    volume_ = value;
    for (auto& track : SoundManager::bgms) track->setVolume(track->volume());
}

}  // namespace varnholt
