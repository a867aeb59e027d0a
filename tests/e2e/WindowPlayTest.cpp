#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

extern char** environ;

namespace fs = std::filesystem;
using vh::StoreValue;

namespace {

// The whole game played in a window, as a player plays it: a virtual X display (Xvfb), the
// game's window on it, and real pointer and key events sent through the X server by xdotool.
// Where to press comes from the game's layout at 800 by 480 (the window's size, so window
// and stage coordinates agree); when to press from the game's status line (--status), which
// names the screens shown. Results are read from the status line and the stored record.
//
// The game runs on its real clock at whatever pace the machine allows, so the driver counts
// in the game's own frames, never in wall-clock time: every input waits until the status line
// shows that the game took it (the pointer where it was moved, one more press or release), so
// a press and its release always fall in different frames; "how long to give a screen" is a
// number of frames, read from the status line's frame after a one-pixel move of the pointer.
// Wall-clock time only bounds the wait for the game to take one input (its next frame), which
// only a hung game exceeds.
constexpr auto WAIT = std::chrono::seconds(90);
// Frames the game gets to reach a state the driver expects (100 s of play at 45 frames a
// second; the opening cinematic before the registration is the longest wait, 464 frames).
constexpr int EXPECTED_WITHIN = 4500;
// Frames a screen gets to answer a tap before it is tapped again (2 s at 45 frames a second;
// the longest entrance or exit of a screen is shorter).
constexpr int SETTLE = 90;
// Frames a press is held before and after the drag of a dive.
constexpr int HOLD = 4;

// Layout of the stage, the middles of the drawn buttons.
struct Point {
    int x, y;
};
constexpr Point NAME_FIELD{400, 225}, REGISTER_CONFIRM{400, 315}, REWARD_BUTTON{400, 352}, TITLE_START{400, 282},
    ROCKET_ROW_PRICE{448, 334}, PREPARATION_START{668, 428}, RUN_PRESS{400, 300}, HELP_NEXT{610, 384},
    PAUSE_BUTTON{758, 27}, PAUSE_CONTINUE{400, 385}, PAUSE_HOME{540, 385}, RELIVE_DECLINE{295, 336},
    RUN_END_MISSIONS_CONTINUE{400, 378}, WHEEL_SPIN{585, 250}, WHEEL_CLOSE{585, 366}, DEBRIEF_CONTINUE{400, 392};
// The rocket's first level.
constexpr int ROCKET_PRICE = 675;

// A child process, ended (TERM, then KILL after a while) when it goes out of scope.
struct Child {
    pid_t pid = -1;
    int status = -1;

    bool running() {
        if (pid <= 0) return false;
        int s = 0;
        if (::waitpid(pid, &s, WNOHANG) == pid) {
            status = s;
            pid = -1;
            return false;
        }
        return true;
    }
    // Sends TERM and waits for the end; KILL after `grace`. The exit status, -1 when killed.
    int stop(std::chrono::seconds grace = std::chrono::seconds(30)) {
        if (!running()) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::kill(pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + grace;
        while (running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (running()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            pid = -1;
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~Child() { stop(std::chrono::seconds(5)); }
};

// Starts argv[0] (searched on PATH) with `env` added to this process's environment and its
// output in `log`; fd `keep` of this process becomes fd 3 of the child.
bool spawn(Child& child, const std::vector<std::string>& argv, const std::vector<std::string>& env,
           const fs::path& log, int keep = -1) {
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& v) {
            return v.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (keep >= 0) posix_spawn_file_actions_adddup2(&actions, keep, 3);
    const int rc = ::posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) child.pid = -1;
    return rc == 0;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct WindowPlay : ::testing::Test {
    fs::path dir;
    Child xserver, game;
    std::string display;
    std::string window;
    // The status lines read so far, and every screen they named.
    std::vector<StoreValue> statuses;
    std::string lastLine;
    std::set<std::string> screensSeen;
    std::size_t statusRead = 0;
    // The pointer as this driver placed it, and the presses and releases it has sent.
    int pointerX = -1, pointerY = -1;
    double downsSent = 0, upsSent = 0;
    // Set once the game has ended or stopped taking input: nothing is waited for after it.
    bool lost = false;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("varnholt-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The virtual display: Xvfb picks a free display number and writes it to fd 3.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const bool started = spawn(xserver, {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                                   {}, dir / "xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        if (started) {
            pollfd p{fds[0], POLLIN, 0};
            char buffer[16];
            while (::poll(&p, 1, 15000) == 1) {
                const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
                if (n <= 0) break;
                number.append(buffer, static_cast<std::size_t>(n));
                if (number.find('\n') != std::string::npos) break;
            }
        }
        ::close(fds[0]);
        number.erase(std::remove(number.begin(), number.end(), '\n'), number.end());
        if (number.empty() || !xserver.running())
            GTEST_SKIP() << "Xvfb cannot start here (" << (started ? readText(dir / "xvfb.log") : "not installed")
                         << "); the game is not played in a window";
        display = ":" + number;
    }

    void TearDown() override {
        game.stop(std::chrono::seconds(5));
        xserver.stop(std::chrono::seconds(5));
        if (!HasFailure()) fs::remove_all(dir);
    }

    // xdotool on the virtual display; its output. A failing call fails the test.
    std::string xdo(const std::string& args) {
        const std::string cmd = "DISPLAY=" + display + " xdotool " + args + " 2>&1";
        std::string out;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run xdotool";
            return out;
        }
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int rc = ::pclose(pipe);
        EXPECT_EQ(rc, 0) << "xdotool " << args << ": " << out << " (scripts/setup installs xdotool)";
        return out;
    }

    void startGame() {
        ASSERT_TRUE(spawn(game,
                          {VARNHOLT_EXE, "--data-dir", (dir / "data").string(), "--status", (dir / "status.jsonl").string(),
                           "--seed", "1", "--size", "800x480", "--screenshot-every", "450", "--out", (dir / "shots").string()},
                          {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                           // In a sanitizer build: the X libraries and the GL driver that SDL loads
                           // at run time and unloads at exit leave allocations that the leak check
                           // can no longer attribute (their module is gone), so it is off here; the
                           // game's own leaks are checked by its headless sanitizer runs.
                           "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
                          dir / "game.log"));
        // The game's window, once it is mapped.
        const auto until = std::chrono::steady_clock::now() + WAIT;
        while (window.empty() && game.running() && std::chrono::steady_clock::now() < until) {
            const std::string cmd = "DISPLAY=" + display + " xdotool search --onlyvisible --name '^Varnholt$' 2>/dev/null";
            if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
                char buffer[64];
                if (std::fgets(buffer, sizeof buffer, pipe)) window = std::strtok(buffer, "\n");
                ::pclose(pipe);
            }
            if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_FALSE(window.empty()) << "no game window; the game said: " << readText(dir / "game.log");
        // Without a window manager the window gets the keyboard only when given it.
        xdo("windowfocus --sync " + window);
        moveTo(400, 240);
    }

    // The pointer moved to the point, once the game has seen it there.
    void moveTo(int x, int y) {
        if (x != pointerX || y != pointerY)
            xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
        pointerX = x;
        pointerY = y;
        untilTaken("the pointer at " + std::to_string(x) + "," + std::to_string(y),
                   [&] { return pointer("x") == x && pointer("y") == y; });
    }
    // The game's current frame: the pointer moved by a pixel and back by turns, and the frame
    // of the line that shows it.
    double frameNow() {
        moveTo(pointerX + (pointerX % 2 ? -1 : 1), pointerY);
        return number("frame");
    }
    // Game frames pass, the pointer pressed or not.
    void hold(int frames) {
        const double until = frameNow() + frames;
        for (double now = number("frame"); now < until && !lost;) now = frameNow();
    }
    void press() {
        xdo("mousedown 1");
        ++downsSent;
        untilTaken("the press", [&] { return pointer("downs") >= downsSent; });
    }
    void release() {
        xdo("mouseup 1");
        ++upsSent;
        untilTaken("the release", [&] { return pointer("ups") >= upsSent; });
    }
    // A tap: the pointer moved onto the point, pressed, released in a later frame.
    void tap(Point p) {
        moveTo(p.x, p.y);
        press();
        release();
    }
    // A finger put down, dragged sideways and lifted: the knight steered and sent diving.
    void dragAndLift(Point from, int dx) {
        moveTo(from.x, from.y);
        press();
        hold(HOLD);
        moveTo(from.x + dx, from.y);
        hold(HOLD);
        release();
    }

    void readStatus() {
        std::ifstream in(dir / "status.jsonl");
        in.seekg(static_cast<std::streamoff>(statusRead));
        for (std::string line; std::getline(in, line);) {
            if (in.eof()) break;  // a line still being written
            statusRead += line.size() + 1;
            auto decoded = vh::Json::decode(line);
            ASSERT_TRUE(decoded.value) << decoded.error << ": " << line;
            lastLine = line;
            for (const StoreValue& s : decoded.value->find("screens")->asList()) screensSeen.insert(s.asText());
            statuses.push_back(*decoded.value);
        }
    }
    const StoreValue& status() const {
        static const StoreValue none;
        return statuses.empty() ? none : statuses.back();
    }
    bool shows(const std::string& screen) const {
        const StoreValue* screens = status().find("screens");
        if (!screens) return false;
        for (const StoreValue& s : screens->asList())
            if (s.asText() == screen) return true;
        return false;
    }
    double number(const std::string& key) const {
        const StoreValue* v = status().find(key);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    // A field of the status's pointer; -1 without one.
    double pointer(const std::string& key) const {
        const StoreValue* p = status().find("pointer");
        const StoreValue* v = p && p->isMap() ? p->find(key) : nullptr;
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    bool flag(const std::string& key) const {
        const StoreValue* v = status().find(key);
        return v && v->isBoolean() && v->asBoolean();
    }

    // Waits until the status shows that the game took an input (`done`); false, with the last
    // status, when the game has ended or has not run a frame within WAIT (both fail the test).
    bool untilTaken(const std::string& what, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + WAIT;
        while (!lost) {
            readStatus();
            if (!statuses.empty() && done()) return true;
            if (!game.running()) {
                ADD_FAILURE() << "the game ended while waiting for " << what << "; it said: " << readText(dir / "game.log");
                lost = true;
            } else if (std::chrono::steady_clock::now() >= until) {
                ADD_FAILURE() << "the game took no input for " << WAIT.count() << " s, waiting for " << what
                              << "; last status: " << lastLine;
                lost = true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return false;
    }
    // Waits until the status satisfies `done`; false, with the last status, when it does not
    // within EXPECTED_WITHIN frames of the game (a failure of the test).
    bool waitFor(const std::string& what, const std::function<bool()>& done) {
        if (withinFrames(EXPECTED_WITHIN, done)) return true;
        if (!lost)
            ADD_FAILURE() << "waiting for " << what << " for " << EXPECTED_WITHIN << " frames; last status: " << lastLine;
        return false;
    }
    // Whether the status satisfies `done` within the next `frames` frames of the game; false,
    // without a failure, when it does not.
    bool withinFrames(int frames, const std::function<bool()>& done) {
        readStatus();
        const double until = frameNow() + frames;
        while (!lost) {
            if (done()) return true;
            if (frameNow() >= until) return done();
        }
        return false;
    }
    bool waitForScreen(const std::string& screen) {
        return waitFor(screen, [&] { return shows(screen); });
    }
    // Taps `p` until `screen` is gone (a pop-up with steps, or one that takes clicks only
    // after its entrance), giving it SETTLE frames after each tap; at most `tries` taps.
    bool tapUntilGone(const std::string& screen, Point p, int tries = 10) {
        for (int i = 0; i < tries; ++i) {
            if (!shows(screen)) return true;
            tap(p);
            if (withinFrames(SETTLE, [&] { return !shows(screen); })) return true;
        }
        ADD_FAILURE() << screen << " stays after " << tries << " taps; last status: " << lastLine;
        return false;
    }

    // From the relive offer of a fallen knight: declined, the run-end missions when they come,
    // a spin of the wheel and its close (the reward credited), the debrief's button, and the
    // preparation screen again.
    void toTheDebriefAndBack() {
        tapUntilGone("PanelRelive", RELIVE_DECLINE);
        ASSERT_TRUE(waitFor("the run's end", [&] { return shows("GameOverPanel") || shows("GameOverMissionPanel"); }));
        if (shows("GameOverMissionPanel")) tapUntilGone("GameOverMissionPanel", RUN_END_MISSIONS_CONTINUE);
        ASSERT_TRUE(waitForScreen("GameOverPanel"));
        if (withinFrames(3 * SETTLE / 2, [&] { return shows("PanelLottery"); })) {
            const double goldAtWheel = number("gold");
            tap(WHEEL_SPIN);
            // The close button answers once the wheel has stopped.
            tapUntilGone("PanelLottery", WHEEL_CLOSE, 30);
            ASSERT_TRUE(waitFor("the reward credited", [&] { return number("gold") > goldAtWheel; }));
        }
        tapUntilGone("GameOverPanel", DEBRIEF_CONTINUE);
        ASSERT_TRUE(waitForScreen("DetailPanel"));
    }

    StoreValue storedUser() {
        auto decoded = vh::Json::decode(readText(dir / "data" / "Varnholt.json"), vh::JsonFlavour::Store);
        EXPECT_TRUE(decoded.value) << decoded.error;
        const StoreValue* user = decoded.value ? decoded.value->find("userData") : nullptr;
        return user ? *user : StoreValue();
    }
    double stored(const std::string& field) {
        const StoreValue user = storedUser();
        const StoreValue* v = user.find(field);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
};

// A first start with 3000 gold kept from before: the name typed, the daily reward taken, the
// rocket bought on the preparation screen, a run launched with the first-run help read to its
// end, the knight diving, the pause screen, home to the preparation screen; then a run left
// to the lava, the relive declined, the run's end to the debrief and back.
TEST_F(WindowPlay, TitlePreparationUpgradeRunDivesPauseHomeAndTheDebrief) {
    std::ofstream(dir / "data" / "Varnholt.json") << R"({"userData": {"_cash": 3000}})";
    startGame();
    if (HasFatalFailure()) return;

    // Registration, typed on the keyboard; the daily reward.
    ASSERT_TRUE(waitForScreen("PanelRegister"));
    tap(NAME_FIELD);
    xdo("type --delay 40 Knight");
    tapUntilGone("PanelRegister", REGISTER_CONFIRM);
    ASSERT_TRUE(waitForScreen("PanelLoginReward"));
    tapUntilGone("PanelLoginReward", REWARD_BUTTON);
    ASSERT_TRUE(waitFor("the reward paid", [&] { return number("gold") > 3000; }));
    const double goldBefore = number("gold");
    const double heartsBefore = number("hearts");

    // Title to preparation; the rocket bought.
    // On a slow machine the reward may leave only after a second tap on its button, and that
    // tap can reach the title's start button under it: the preparation screen is then open.
    ASSERT_TRUE(waitFor("the title or preparation", [&] { return shows("HomePanel") || shows("DetailPanel"); }));
    if (shows("HomePanel")) tapUntilGone("HomePanel", TITLE_START);
    ASSERT_TRUE(waitForScreen("DetailPanel"));
    tap(ROCKET_ROW_PRICE);
    ASSERT_TRUE(waitFor("the rocket bought", [&] { return number("gold") < goldBefore; }));
    EXPECT_EQ(number("gold"), goldBefore - ROCKET_PRICE);
    EXPECT_EQ(stored("_cash"), goldBefore - ROCKET_PRICE) << "the purchase is written at once";
    EXPECT_EQ(stored("launch"), 1);

    // The run: started, launched from the meter, the help read step by step.
    tapUntilGone("DetailPanel", PREPARATION_START);
    ASSERT_TRUE(waitFor("a run", [&] { return flag("run") && status().find("mode")->asText() == "playing"; }));
    // The launch meter takes a press once it is up; pressed until the help of the first run
    // opens (the knight is in the air then).
    for (int i = 0; i < 20 && !shows("HelpContentMC"); ++i) {
        tap(RUN_PRESS);
        withinFrames(36, [&] { return shows("HelpContentMC"); });
    }
    ASSERT_TRUE(waitForScreen("HelpContentMC"));
    EXPECT_EQ(status().find("mode")->asText(), "paused") << "the help holds the run";
    tapUntilGone("HelpContentMC", HELP_NEXT);
    ASSERT_TRUE(waitFor("the run going on", [&] { return status().find("mode")->asText() == "playing"; }));

    // Dives, then the pause. A dive that strikes nothing takes the knight down toward the
    // lava; should he fall in before the pause (a slow machine), that run goes to its end and
    // the next one is tried.
    bool paused = false;
    for (int attempt = 0; attempt < 3 && !paused; ++attempt) {
        if (attempt > 0) {
            toTheDebriefAndBack();
            if (HasFatalFailure()) return;
            tapUntilGone("DetailPanel", PREPARATION_START);
            ASSERT_TRUE(waitFor("another run", [&] { return flag("run") && number("dives") == 0; }));
        }
        // A finger down, dragged, lifted: the first one of a new run stops the launch meter.
        for (int i = 0; i < 20 && number("dives") < 2 && !flag("dead") && !shows("PanelRelive"); ++i) {
            dragAndLift(RUN_PRESS, i % 2 ? -40 : 40);
            const double dives = number("dives");
            withinFrames(27, [&] { return number("dives") > dives; });
        }
        if (!flag("dead") && !shows("PanelRelive")) {
            tap(PAUSE_BUTTON);
            paused = withinFrames(225, [&] { return shows("PausePanel"); });
        }
        if (!paused) {
            ASSERT_TRUE(waitForScreen("PanelRelive")) << "no pause screen and no fall";
        }
    }
    ASSERT_TRUE(paused) << "the knight fell before the pause in every run";
    EXPECT_GE(number("dives"), 2) << lastLine;
    EXPECT_EQ(status().find("mode")->asText(), "paused");

    // Home to the preparation screen.
    tapUntilGone("PausePanel", PAUSE_HOME);
    ASSERT_TRUE(waitForScreen("DetailPanel"));
    EXPECT_FALSE(flag("run")) << "home ends the run";

    // A run left to the lava: the relive declined, the run's end, the debrief.
    tapUntilGone("DetailPanel", PREPARATION_START);
    ASSERT_TRUE(waitFor("the run to the lava", [&] { return flag("run") && number("dives") == 0; }));
    for (int i = 0; i < 20 && !flag("dead") && !shows("PanelRelive"); ++i) {
        tap(RUN_PRESS);  // the launch; later presses are dives into the lava's way
        withinFrames(45, [&] { return shows("PanelRelive"); });
    }
    ASSERT_TRUE(waitForScreen("PanelRelive"));
    toTheDebriefAndBack();
    if (HasFatalFailure()) return;

    EXPECT_LT(number("hearts"), heartsBefore) << "the lost run took a heart";
    EXPECT_EQ(stored("_cash"), number("gold")) << "the debrief's reward is stored";
    EXPECT_EQ(stored("launch"), 1);
    // Every screen of the story was shown.
    for (const char* screen : {"HomePanel", "PanelRegister", "PanelLoginReward", "DetailPanel", "HelpContentMC",
                               "PausePanel", "PanelRelive", "GameOverPanel"})
        EXPECT_TRUE(screensSeen.count(screen)) << screen;

    // Ended as a desktop ends it (TERM), the game closes cleanly.
    EXPECT_EQ(game.stop(), 0) << readText(dir / "game.log");
}

}  // namespace
