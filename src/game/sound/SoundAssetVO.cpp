/*
 * Keeps an entry's own volume apart from what its channel gets: 0.5 under masters of 0.8 and 0.5
 * plays at 0.2, while volume() still returns 0.5.
 */
#include "game/sound/SoundAssetVO.h"

#include <utility>

#include "game/SoundManager.h"

namespace varnholt {

SoundAssetVO::SoundAssetVO(vh::Ref<vh::SoundBuffer> s, vh::Ref<vh::MixerChannel> c, int p, bool playing)
    : channel(std::move(c)), isPlaying(playing), position(p), snd(std::move(s)) {}

void SoundAssetVO::setVolume(double value) {
    volume_ = value;
    double product = value;
    for (const auto& master : SoundManager::mastersVol) product *= master->volume();
    if (channel) channel->setVolume(product);
}

}  // namespace varnholt
