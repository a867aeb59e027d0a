#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/ScreenFactory.h"
#include "game/connectivity/ServerManager.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Timer.h"
#include "platform/display/Sprite.h"
#include "platform/store/StoreValue.h"

namespace vh {
class AlertDialog;
class HttpClient;
class KeyEvent;
class PropertyWatcher;
class Stage;
}  // namespace vh

namespace varnholt {

class GameplayMain;

// The application shell: the root container of the game on the stage, one object reached as
// instance(). It starts the game (records, heart clock, scheduler modes, front controller,
// run controller, image archive, logo, title music, opening cinematic and registration on a
// first start, else the daily login check), owns the eight numbered screens and the
// pop-ups, answers the back key with a quit dialog, sends the player's name and distances
// to the game server, and keeps the heart clock and the daily login reward.
//
// Screens and pop-ups are made through ScreenFactory by class name; a screen not built yet
// is left out with one line on stderr, and start-up carries on without it (a missing
// opening cinematic ends at once; a missing logo counts as none).
//
// Going to the background and closing the application save what is pending: the player
// record and a pending missions save. Game thread only.
class Varnholt : public vh::Sprite {
public:
    static constexpr int PANEL_HOME = 1;
    static constexpr int PANEL_DETAIL = 2;
    static constexpr int PANEL_SETTING = 3;
    static constexpr int PANEL_ACHIEVEMENT = 4;
    static constexpr int PANEL_GAMEOVER = 5;
    static constexpr int PANEL_GAMEPAUSE = 6;
    static constexpr int PANEL_GAMEOVER_MISSION = 7;
    static constexpr int PANEL_KILLED_BOSS_PANEL = 8;

    static constexpr int stageWidth = 800;
    static constexpr int stageHeight = 480;
    static int screenWidth;
    static int screenHeight;
    static double minScale;

    // The run controller, made at start-up.
    static vh::Ref<GameplayMain> gameplayMain;

    // The heart clock: one heart every HEART_SECONDS up to the maximum.
    static constexpr int HEART_SECONDS = 600;
    static constexpr double HEART_TIMER_MS = 1000;
    // The daily reward: days start at midnight UTC+8; the streak runs 1 to 7.
    static constexpr double DAY_MS = 86400000;
    static constexpr double DAY_OFFSET_MS = 28800000;
    static constexpr int STREAK_DAYS = 7;
    static constexpr int LOGIN_REWARD_DELAY = 10;
    // The logo's last frame, where it stops and calls enterGame.
    static constexpr int LOGO_LAST_FRAME = 66;
    // Frame rates: menus and runs, and the logo and the cinematic.
    static constexpr double FRAME_RATE = 45;
    static constexpr double SLOW_FRAME_RATE = 15;
    // The quit dialog's texts.
    static constexpr const char* QUIT_TITLE = "Orvendal";
    static constexpr const char* QUIT_TEXT = "确定退出游戏？";
    static constexpr const char* QUIT_CONFIRM = "确定";
    static constexpr const char* QUIT_CANCEL = "取消";

    // A run started right after start-up, as the preparation screen's start button would
    // (a test entry point of the command line).
    enum class StartRun { none, story, endless };

    struct Config {
        // Base address of the game server; empty: the setting variable, else nothing is sent.
        std::string serverUrl;
        StartRun startRun = StartRun::none;
        // Closes the application at once (the frame loop's quit).
        std::function<void()> quit;
        // Where requests go instead of the server client's own worker (tests).
        vh::HttpClient* httpClient = nullptr;
        // The native two-button alert: whether the device has it, and the dialog (null: the
        // platform's one).
        bool alertAvailable = true;
        vh::AlertDialog* alert = nullptr;
        // Makes the run controller (tests stand in for it); default a GameplayMain.
        std::function<vh::Ref<GameplayMain>()> makeGameplayMain;
    };

    // Start-up up to the second frame: the stage, the records, the heart clock, the scheduler's
    // modes, the front controller, the run controller and (on Android) the logo.
    Varnholt(vh::Stage& stage, Config config);
    explicit Varnholt(vh::Stage& stage);
    ~Varnholt() override;

    // The shell, or null before it is made and after it is gone.
    static Varnholt* instance();

    // Start-up steps (called by the frame handler, the archive, the logo and the cinematic).
    void loadResource();
    void enterGame();
    void cinematicsComplete();

    // Numbered screens 1 to 8. A second screen of a number that is still shown replaces the
    // first, which is disposed and removed; a shown pause screen is kept.
    void addPanel(int n);
    void removePanel(int n);
    int curPanel = 0;
    // The screen of a number, or null; the boss-killed card is panel(8).
    vh::Ref<vh::DisplayObject> panel(int n) const;
    const vh::Ref<vh::DisplayObject>& unLockContentPanel() const { return panels_[PANEL_KILLED_BOSS_PANEL]; }
    bool unLockContentPanelShown() const;
    // Shows the card of boss k on the open boss-killed card.
    void showBossCard(int k);

    // Pop-ups, each added on top of the shell's children.
    void showPromptPanel(const std::string& text);
    void showHandClickMC(double x = 0, double y = 0, int scale = 1, double rotation = 0);
    void hideHandClickMC();
    void showRegisterPanel();
    void showRelive(std::function<void(bool)> callback);
    void alertPrompt(const std::string& title, const std::string& prompt, std::function<void(bool)> callback);
    void showFinalWeapon();
    void showPowerShop();
    void showAllClearedPanel();
    void displayHelpContentPanel(std::function<void()> callback);

    // The game server: the registration (after the name was stored) and a run's distance.
    void registerUserName();
    void recordDistance(int distance);
    ServerManager& serverManger() { return server_; }

    // The one payload-free event of a name (the event cache).
    static vh::Event* getEvent(const char* name);
    // The JSON text of a value (for the server client).
    static std::string JsonEncode(const vh::StoreValue& value);

    // Heart clock.
    void updatePhysicalPower();
    double waitTime = 0;
    void onTimerComplete(vh::Event& = dummy_);
    bool heartTimerRunning() const { return heartTimer_.running(); }

    // Daily login check and reward step (once per start).
    void updateContinueDays();
    // The gold of day 1 to 7 of the streak.
    static int loginReward(int day);
    // Pays the shown daily reward once (the reward pop-up's button): its gold is added, the
    // pending day cleared and the record saved. Returns the gold paid, 0 when none was due.
    int collectLoginReward();

    // Writes what is pending: the player record and a pending missions save.
    void savePending();

private:
    void init();
    void onFrame(vh::Event&);
    void onKeyDown(vh::KeyEvent& e);
    void onResourcesLoaded(vh::Event&);
    void onDeactivate(vh::Event&);
    void onActivate(vh::Event&);
    void onQuitAnswer(int button, const std::string& modeBefore);
    void onHeartsChanged();
    void startHeartClock();
    void loginRewardStep();
    void startRequestedRun();
    bool logoAtEnd() const;
    double nowMs() const;
    vh::Ref<vh::DisplayObject> addOnTop(const char* name, const ScreenFactory::Args& args = {});
    static bool shown(const vh::Ref<vh::DisplayObject>& screen);

    static vh::Event dummy_;

    vh::Stage& stage_;
    Config config_;
    ServerManager server_;
    vh::Timer heartTimer_;
    vh::Ref<vh::PropertyWatcher> heartWatch_;
    std::array<vh::Ref<vh::DisplayObject>, 9> panels_;
    vh::Ref<vh::DisplayObject> powerShop_;
    vh::Ref<vh::DisplayObject> promptPanel_;
    vh::Ref<vh::DisplayObject> handClick_;
    vh::Ref<vh::DisplayObject> logo_;
    bool resourcesLoaded_ = false;
    bool loading_ = false;
    bool titleOpened_ = false;
    bool entered_ = false;
    bool quitDialogOpen_ = false;
    int startFrames_ = 0;
};

}  // namespace varnholt
