/*
 * Turns the single spike cycle into a loop by refilling the countdown whenever the spikes go in.
 */
#include "game/gameplay/enemies/real/SpikeBallRepeat.h"

namespace varnholt {

void SpikeBallRepeat::commonInit() {
    SpikeBall::commonInit();
    play();
}

void SpikeBallRepeat::spikeIn() {
    SpikeBall::spikeIn();
    curTimeBeforeSpike = maxTimeBeforeSpike;
}

}  // namespace varnholt
