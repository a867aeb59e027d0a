#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

class MusicBtnParent;
class SoundBtnParent;

// The settings screen (screen 3): the switches of the sound effects (`musicBtn`, stored flag
// `music`) and of the background music (`soundBtn`, stored flag `sfx`). A switch shows its
// state by its label "ON" or "OFF"; each click flips the label, writes the record to match
// and saves it.
//
// Opened while the knight is in play, it pauses the run, and closing it resumes the run, so
// the settings never leave a run paused behind them.
class SettingPanelParent : public vh::TimelineClip {
public:
    static constexpr const char* ON = "ON";
    static constexpr const char* OFF = "OFF";

    ~SettingPanelParent() override;
    void onSymbolBuilt() override;
    // Ends the click listener and those of both switches; resumes a run it paused.
    void dispose();

private:
    void onClick(vh::Event& e);
    // Flips a switch's look; returns the new state.
    static bool flip(vh::TimelineClip& look);

    vh::Ref<MusicBtnParent> musicBtn_;
    vh::Ref<SoundBtnParent> soundBtn_;
    vh::Ref<vh::TimelineClip> musicMc_, bgSoundMc_;
    vh::Ref<vh::DisplayObject> closeBtn_, commentBtn_, serviceBtn_;
    bool pausedRun_ = false;
};

}  // namespace varnholt
