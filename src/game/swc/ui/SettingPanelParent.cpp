/*
 * Shows two stored switches and flips them on a click, saving the settings after each change. The
 * label of the small clip inside each button is the state that gets flipped, and the settings
 * follow it. When a run is in play, opening the screen pauses it and dispose() resumes it, with
 * pausedRun_ linking the two.
 */
#include "game/swc/ui/SettingPanelParent.h"

#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/Varnholt.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/management/GameplayMain.h"
#include "game/swc/ui/MusicBtnParent.h"
#include "game/swc/ui/SoundBtnParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "SettingPanel";
}  // namespace

SettingPanelParent::~SettingPanelParent() { dispose(); }

void SettingPanelParent::onSymbolBuilt() {
    musicBtn_ = ScreenParts::find<MusicBtnParent>(*this, NAME, "musicBtn");
    soundBtn_ = ScreenParts::find<SoundBtnParent>(*this, NAME, "soundBtn");
    if (musicBtn_) musicMc_ = ScreenParts::find<vh::TimelineClip>(*musicBtn_, NAME, "musicMc");
    if (soundBtn_) bgSoundMc_ = ScreenParts::find<vh::TimelineClip>(*soundBtn_, NAME, "bgSoundMc");
    closeBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "closeBtn");
    commentBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "commentBtn");
    serviceBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "serviceBtn");

    // A run whose knight is in play is paused underneath (and resumed when the screen goes).
    if (MainChar::instance && MainChar::instance->inGame && Varnholt::gameplayMain) {
        // Remembers that the pause came from here; opened without a run in play, the screen
        // resumes nothing when it goes.
        pausedRun_ = true;
        Varnholt::gameplayMain->pauseGameplay(nullptr);
    }
    const SettingsParam* settings = Global::settings.get();
    // Without stored settings both switches show as on.
    if (musicMc_) musicMc_->stopAt(!settings || settings->music ? ON : OFF);
    if (bgSoundMc_) bgSoundMc_->stopAt(!settings || settings->sfx ? ON : OFF);
    addEventListener(vh::PointerEvent::CLICK, this, &SettingPanelParent::onClick);
}

bool SettingPanelParent::flip(vh::TimelineClip& look) {
    // Any label other than ON counts as off, so the first flip from an unknown look turns the
    // switch on. The new state is returned for the caller to store.
    const bool on = look.currentLabel() != ON;
    look.stopAt(on ? ON : OFF);
    return on;
}

void SettingPanelParent::onClick(vh::Event& e) {
    SettingsParam* settings = Global::settings.get();
    if (musicMc_ && (ScreenParts::hit(e, musicBtn_.get()))) {
        const bool on = flip(*musicMc_);
        if (settings) settings->music = on;
        if (settings) settings->save();
    } else if (bgSoundMc_ && ScreenParts::hit(e, soundBtn_.get())) {
        const bool on = flip(*bgSoundMc_);
        if (settings) settings->sfx = on;
        // The sfx flag goes with the background music here, which follows the switch at once; the
        // music flag above is only stored.
        if (on) SoundManager::resumeBGM();
        else SoundManager::pauseBGM();
        if (settings) settings->save();
    } else if (ScreenParts::hit(e, closeBtn_.get())) {
        // The panel may be gone when this returns, so nothing after it may touch a member.
        if (auto* shell = Varnholt::instance()) shell->removePanel(Varnholt::PANEL_SETTING);
    }
}

void SettingPanelParent::dispose() {
    removeEventListener(vh::PointerEvent::CLICK, this, &SettingPanelParent::onClick);
    if (musicBtn_) musicBtn_->dispose();
    if (soundBtn_) soundBtn_->dispose();
    if (pausedRun_) {
        // Cleared before the resume, so that the destructor's repeated dispose() does not resume
        // the run a second time.
        pausedRun_ = false;
        if (Varnholt::gameplayMain) Varnholt::gameplayMain->resumeGameplay(nullptr);
    }
}

}  // namespace varnholt
