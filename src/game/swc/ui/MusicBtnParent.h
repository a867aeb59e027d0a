#pragma once

#include "game/swc/ui/PressFeedbackBtn.h"

namespace varnholt {

// The settings screen's drawn button of the sound-effects switch (stored flag `music`): press feedback only.
class MusicBtnParent : public PressFeedbackBtn {};

}  // namespace varnholt
