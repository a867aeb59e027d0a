#pragma once

#include "game/gameplay/enemies/projectiles/WizardProjectiles.h"

namespace varnholt {

// The code base of the drawn ball clips "wizardProj" (five balls), "wizardLv2Proj" and
// "wizardLvXProj" (six): the clip holds at frame 2 with its balls away, sends "beginThrow" as
// the balls have come, the two throw events on their frames, goes back to "attack2" (the
// circling loop) at the loop's end and holds on the frame after it; the last frame goes back
// to "attack".
class wizardProjParent : public WizardProjectiles {
public:
    struct Frames {
        int beginThrow;
        int throw1;
        int throw2;
        int loopEnd;  // goes to "attack2"; the next frame holds
        int last;     // goes to "attack"
    };
    static constexpr Frames FIVE_BALLS{16, 71, 68, 91, 183};
    static constexpr Frames SIX_BALLS{15, 95, 98, 110, 201};
    static constexpr Frames SIX_BALLS_X{15, 96, 99, 111, 204};
    static constexpr int HOLD_AWAY = 2;

    explicit wizardProjParent(Frames frames = FIVE_BALLS);
    void onSymbolBuilt() override;

    const Frames& frames() const { return frames_; }

private:
    void send(const char* type);

    Frames frames_;
};

}  // namespace varnholt
