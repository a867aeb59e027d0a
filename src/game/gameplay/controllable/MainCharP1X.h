#pragma once

#include "game/gameplay/controllable/MainChar.h"

namespace varnholt {

// The knight's drawn clip: scaled by 0.7, with the frame scripts that stop each pose at its
// end, loop the rocket pose and refresh the potion look.
//
// Frames: a 6-frame head, a 73-frame block for each helm look 1 to 7 from frame 7 on, a tail
// ending at frame 523, then a block for the potion's helm-8 look (frames 524 to 596) laid out
// like the others. Within a block (r = 1 to 73) the pose stops at r = 8, 15, 23, 30, 38, 48,
// 53, 67, 69, 71 and 73 (helm 7 has none at 69, 71, 73: its last pose runs into the tail),
// the rocket pose loops from r = 62 back to its label, and r = 11, 26 and 41 refresh the
// potion look.
class MainCharP1X : public MainChar {
public:
    static constexpr const char* CLASS_NAME = "MainCharP1X";
    static constexpr const char* SYMBOL = "MainCharP1";
    static constexpr int HEAD = 6;
    static constexpr int BLOCK = 73;
    static constexpr int LOOKS = 7;
    static constexpr int TAIL_END = 523;
    static constexpr int HELM8_FIRST = TAIL_END + 1;
    static constexpr int STOPS[] = {8, 15, 23, 30, 38, 48, 53, 67, 69, 71, 73};
    static constexpr int ROCKET_LOOP = 62;
    static constexpr int REFRESHES[] = {11, 26, 41};

    // First frame of the block of helm look 1 to 8.
    static constexpr int blockStart(int look) { return look <= LOOKS ? HEAD + 1 + BLOCK * (look - 1) : HELM8_FIRST; }

    static void registerClass();

    void onSymbolBuilt() override;

private:
    void addBlockScripts(int look);
};

}  // namespace varnholt
