#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/archive/ImageCodec.h"
#include "platform/archive/PackageFiles.h"

namespace fs = std::filesystem;
using namespace vh;

namespace {

// Runs the executable in a fresh folder; the demo scene (--demo) shows the start button at (660, 420)
// (120 by 40, centred) and the title "骑士之塔 · 开始冒险" at (20, 16) in 28-unit type.
struct HeadlessRun : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-e2e-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    int run(const std::string& args, const std::string& env = "") {
        std::string cmd = env + " '" VARNHOLT_EXE "' " + args + " >'" + (dir / "stdout.txt").string() + "' 2>'" +
                          (dir / "stderr.txt").string() + "'";
        return std::system(cmd.c_str());
    }

    std::string stderrText() {
        std::ifstream in(dir / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static PixelImage load(const fs::path& png) {
        auto bytes = PackageFiles::readFile(png);
        EXPECT_TRUE(bytes.ok()) << png;
        if (!bytes.ok()) return PixelImage();
        auto img = ImageCodec::decodePng(bytes.value());
        EXPECT_TRUE(img.ok()) << png;
        return img.ok() ? img.value() : PixelImage();
    }

    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    return d;
}

}  // namespace

// The shipped example script on the demo scene: a press on the panel's name field shows the
// caret in it, and the typed name stays after Enter.
TEST_F(HeadlessRun, TheExampleScriptEditsTheDemoNameField) {
    ASSERT_EQ(run("--demo --headless --frames 120 --screenshot-every 1 --out '" + (dir / "shots").string() +
                  "' --input '" VARNHOLT_SOURCE_DIR "/docs/example-input.txt'"),
              0)
        << stderrText();
    EXPECT_EQ(stderrText().find("example-input.txt:"), std::string::npos) << stderrText();
    // Dark pixels (the field's text and caret are black on the light panel) in the field's
    // box, 300..500 by 210..238.
    auto ink = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "shots/frame-%06d.png", frame);
        PixelImage shot = load(dir / name);
        int n = 0;
        for (int y = 210; y < 238; ++y)
            for (int x = 300; x < 500; ++x) n += distance(shot.at(x, y), 0x000000) < 300;
        return n;
    };
    const int before = ink(79), caret = ink(82), typed = ink(95), ended = ink(115);
    EXPECT_GT(caret, before);
    EXPECT_GT(typed, caret + 20);
    EXPECT_GT(ended, before + 20) << "the name stays after the edit ends";
}

TEST_F(HeadlessRun, ClickingTheDemoButtonShowsItsPressedState) {
    auto input = write("click.txt", "# press and hold, then let go\n10 press 660 420\n15 release 660 420\n");
    ASSERT_EQ(run("--demo --headless --frames 15 --screenshot-every 5 --out '" + (dir / "shots").string() + "' --input '" +
                  input.string() + "'"),
              0)
        << stderrText();
    // A point of the button's face left of its caption.
    const int x = 612, y = 420;
    PixelImage up = load(dir / "shots/frame-000005.png");
    PixelImage down = load(dir / "shots/frame-000010.png");
    PixelImage over = load(dir / "shots/frame-000015.png");
    ASSERT_FALSE(up.empty() || down.empty() || over.empty());
    EXPECT_LT(distance(up.at(x, y), 0x8b5a2b), 6) << std::hex << up.at(x, y);
    EXPECT_LT(distance(down.at(x, y), 0x6b4420), 6) << std::hex << down.at(x, y);
    EXPECT_LT(distance(over.at(x, y), 0xa86f38), 6) << std::hex << over.at(x, y);
}

TEST_F(HeadlessRun, SameSeedAndInputGiveIdenticalScreenshots) {
    auto input = write("in.txt", "3 move 300 200\n8 press 400 290\n9 release 400 290\n20 press 660 420\n");
    for (const char* out : {"a", "b"})
        ASSERT_EQ(run("--demo --headless --seed 7 --frames 40 --screenshot-every 10 --out '" + (dir / out).string() +
                      "' --input '" + input.string() + "'"),
                  0)
            << stderrText();
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(dir / "a")) {
        fs::path other = dir / "b" / entry.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(other)) << entry.path().filename();
        ++compared;
    }
    EXPECT_EQ(compared, 4);
}

// The title's first three characters, in 28-unit cells from x = 22 (CJK glyphs are one em
// wide), and how much each pair differs at the best horizontal alignment of the two: boxes
// of a font without the characters line up and differ by almost nothing.
struct Glyphs {
    int ink[3] = {0, 0, 0};
    int differ[3] = {0, 0, 0};  // 0-1, 0-2, 1-2
};

Glyphs titleGlyphs(const PixelImage& shot) {
    const int cell = 28, left = 22, top = 16, rows = 36;
    auto ink = [&](int x, int y) { return x >= 0 && distance(shot.at(x, y), 0x1b2a49) > 200; };
    Glyphs g;
    for (int i = 0; i < 3; ++i)
        for (int dy = 0; dy < rows; ++dy)
            for (int dx = 0; dx < cell; ++dx) g.ink[i] += ink(left + i * cell + dx, top + dy);
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int p = 0; p < 3; ++p) {
        int best = 1 << 30;
        for (int shift = -cell / 2; shift <= cell / 2; ++shift) {
            int n = 0;
            for (int dy = 0; dy < rows; ++dy)
                for (int dx = 0; dx < cell; ++dx)
                    n += ink(left + pairs[p][0] * cell + dx, top + dy) !=
                         ink(left + pairs[p][1] * cell + dx + shift, top + dy);
            best = std::min(best, n);
        }
        g.differ[p] = best;
    }
    return g;
}

TEST_F(HeadlessRun, ChineseCharactersAreDrawnWithTheirOwnGlyphs) {
    ASSERT_EQ(run("--demo --headless --frames 1 --screenshot-every 1 --out '" + (dir / "cjk").string() + "'"), 0)
        << stderrText();
    PixelImage shot = load(dir / "cjk/frame-000001.png");
    ASSERT_FALSE(shot.empty());
    Glyphs g = titleGlyphs(shot);
    for (int n : g.ink) EXPECT_GT(n, 40);
    // A missing-glyph box would look the same for every character.
    for (int n : g.differ) EXPECT_GT(n, 60) << g.differ[0] << " " << g.differ[1] << " " << g.differ[2];

    // The check itself: with a font that has no Chinese, the same characters are boxes.
    const char* latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(latin)) return;
    ASSERT_EQ(run("--demo --headless --frames 1 --screenshot-every 1 --font " + std::string(latin) + " --out '" +
                  (dir / "latin").string() + "'"),
              0);
    Glyphs boxes = titleGlyphs(load(dir / "latin/frame-000001.png"));
    // (The third cell reaches past the boxes into the space after them.)
    EXPECT_LT(boxes.differ[0], 40);
}

TEST_F(HeadlessRun, AFontFileThatIsNoFontGivesWayToTheDefault) {
    auto notAFont = write("font.ttf", "not a font");
    ASSERT_EQ(run("--demo --headless --frames 1 --screenshot-every 1 --font '" + notAFont.string() + "' --out '" +
                  (dir / "shots").string() + "'"),
              0)
        << stderrText();
    EXPECT_NE(stderrText().find("using "), std::string::npos) << stderrText();
    Glyphs g = titleGlyphs(load(dir / "shots/frame-000001.png"));
    for (int n : g.ink) EXPECT_GT(n, 40);
    for (int n : g.differ) EXPECT_GT(n, 60);
}

TEST_F(HeadlessRun, WithoutADisplayAWindowRunFallsBackToHeadless) {
    ASSERT_EQ(run("--frames 2 --screenshot-every 2 --out '" + (dir / "shots").string() + "'",
                  "env -u DISPLAY -u WAYLAND_DISPLAY"),
              0)
        << stderrText();
    EXPECT_NE(stderrText().find("running headless"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "shots/frame-000002.png"));
}

TEST_F(HeadlessRun, AWindowRunOpensAWindowAndAnUnreachableDisplayFallsBackToHeadless) {
    // Starting SDL's video leaves libdbus's buffers behind (see the file).
    const std::string lsan =
        " LSAN_OPTIONS=suppressions='" + (fs::path(__FILE__).parent_path() / "dbus-leak.supp").string() + "' ";
    // SDL's dummy driver named outright stands in for a display: the window path runs.
    ASSERT_EQ(run("--frames 3 --screenshot-every 3 --out '" + (dir / "window").string() + "'",
                  "env" + lsan + "DISPLAY=:65000 SDL_VIDEODRIVER=dummy"),
              0)
        << stderrText();
    EXPECT_NE(stderrText().find("window: 800x480"), std::string::npos) << stderrText();
    EXPECT_EQ(stderrText().find("running headless"), std::string::npos) << stderrText();
    EXPECT_TRUE(fs::exists(dir / "window/frame-000003.png"));

    // A display that is named but cannot be reached: no unseen window on SDL's fallback driver.
    ASSERT_EQ(run("--frames 2 --screenshot-every 2 --out '" + (dir / "fallback").string() + "'",
                  "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY" + lsan + "DISPLAY=:65000"),
              0)
        << stderrText();
    EXPECT_NE(stderrText().find("running headless"), std::string::npos) << stderrText();
    EXPECT_EQ(stderrText().find("window: "), std::string::npos) << stderrText();
    EXPECT_TRUE(fs::exists(dir / "fallback/frame-000002.png"));
}

TEST_F(HeadlessRun, BadInputLinesAndOptionsAreReported) {
    auto input = write("bad.txt", "1 press 10\n2 wiggle\n3 move 5 5\n");
    EXPECT_EQ(run("--headless --frames 3 --input '" + input.string() + "'"), 0);
    EXPECT_NE(stderrText().find("bad.txt:1: "), std::string::npos) << stderrText();
    EXPECT_NE(stderrText().find("bad.txt:2: "), std::string::npos) << stderrText();
    EXPECT_EQ(stderrText().find("bad.txt:3: "), std::string::npos) << stderrText();
    EXPECT_NE(run("--headless --frames many"), 0);
    EXPECT_NE(stderrText().find("bad value \"many\" for --frames"), std::string::npos);
    EXPECT_NE(run("--no-such-option"), 0);
    EXPECT_NE(stderrText().find("unknown option"), std::string::npos);
}

// Nothing could be saved there: the run is refused (exit status 2) before a frame is drawn.
TEST_F(HeadlessRun, ADataFolderThatIsAFileOrCannotBeMadeIsRefused) {
    write("taken", "a file, not a folder");
    for (const fs::path& data : {dir / "taken", dir / "taken/records"}) {
        const fs::path shots = dir / ("shots-" + data.filename().string());
        int status = run("--headless --frames 1 --screenshot-every 1 --out '" + shots.string() + "' --data-dir '" +
                         data.string() + "'");
        ASSERT_TRUE(WIFEXITED(status)) << data;
        EXPECT_EQ(WEXITSTATUS(status), 2) << data;
        EXPECT_NE(stderrText().find("cannot use the data folder"), std::string::npos) << stderrText();
        EXPECT_FALSE(fs::exists(shots)) << data;
    }
    EXPECT_EQ(run("--headless --frames 1 --data-dir '" + (dir / "fresh/records").string() + "'"), 0) << stderrText();
    EXPECT_TRUE(fs::is_directory(dir / "fresh/records"));
}

TEST_F(HeadlessRun, AServerAddressThatIsNotHttpIsRefusedAtStartUp) {
    for (const char* address : {"notaurl", "ftp://x"}) {
        int status = run(std::string("--headless --frames 1 --server ") + address);
        ASSERT_TRUE(WIFEXITED(status)) << address;
        EXPECT_EQ(WEXITSTATUS(status), 2) << address;
        EXPECT_NE(stderrText().find(std::string("bad value \"") + address + "\" for --server"), std::string::npos)
            << stderrText();
    }
}

TEST_F(HeadlessRun, HitZonesShowOnlyWithShowZones) {
    for (const char* mode : {"plain", "zones"}) {
        std::string extra = std::string(mode) == "zones" ? " --show-zones" : "";
        ASSERT_EQ(run("--demo --headless --frames 1 --screenshot-every 1 --out '" + (dir / mode).string() + "'" + extra), 0)
            << stderrText();
    }
    PixelImage plain = load(dir / "plain/frame-000001.png");
    PixelImage zones = load(dir / "zones/frame-000001.png");
    ASSERT_FALSE(plain.empty() || zones.empty());
    // The demo blob's weak zone (magenta at 40%) sticks out above its head.
    const std::uint32_t p = plain.at(110, 298), z = zones.at(110, 298);
    EXPECT_LT(distance(p, 0x1b2a49), 8) << std::hex << p;
    EXPECT_GT(int((z >> 16) & 255), int((p >> 16) & 255) + 60) << std::hex << z;
    EXPECT_GT(int(z & 255), int(p & 255) + 40) << std::hex << z;
}
