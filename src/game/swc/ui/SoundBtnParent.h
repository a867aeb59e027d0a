#pragma once

#include "game/swc/ui/PressFeedbackBtn.h"

namespace varnholt {

// The settings screen's drawn button of the music switch (stored flag `sfx`): press feedback only.
class SoundBtnParent : public PressFeedbackBtn {};

}  // namespace varnholt
