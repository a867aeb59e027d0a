// symbol_sheet OUT.png [PREFIX] [--symbols DIR] [--columns N] [--font FILE]
//
// A contact sheet of drawn symbols: every symbol of the library whose name begins with PREFIX
// (default "enemy."), in name order, each in a tile with its name, scaled down to fit when it
// is larger than the tile. A clip is shown at rest (its "attack2" or "idle" frame, else frame
// 1) and, when it has an "attack" frame, in that pose beside it. Deterministic: the same
// symbols give the same picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/GameBoot.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/SdlContext.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SymbolLibrary.h"
#include "platform/timeline/TimelineClip.h"

namespace {

// Tiles are laid out in stage units. One page of 800 by 480 units becomes 1200 by 720 pixels.
constexpr int STAGE_W = 800, STAGE_H = 480;
constexpr double PIXELS_PER_UNIT = 1.5;
constexpr double LABEL_H = 16, MARGIN = 6;

struct Options {
    std::string out;
    std::string prefix = "enemy.";
    std::string symbolsDir = VARNHOLT_SOURCE_DIR "/assets/symbols";
    std::string font;
    int columns = 6;
};

// Fills the options from the command line and returns false for anything it cannot accept, which
// makes main print the usage text. Options may stand before, between or after the plain arguments,
// since those are collected first and given their meaning at the end.
bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as the option's value and advances the loop index past it,
        // so the value is not parsed again as an argument of its own.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--symbols") {
            if (!value(o.symbolsDir)) return false;
        } else if (a == "--font") {
            if (!value(o.font)) return false;
        } else if (a == "--columns") {
            if (!value(n)) return false;
            // Text that is not a number becomes 0 here and is refused by the range check.
            o.columns = std::atoi(n.c_str());
            if (o.columns < 1 || o.columns > 12) return false;
        } else if (a.rfind("--", 0) == 0) {
            // This test must come after the known options, because they begin with two dashes as
            // well.
            return false;
        } else {
            plain.push_back(a);
        }
    }
    if (plain.empty() || plain.size() > 2) return false;
    o.out = plain[0];
    if (plain.size() == 2) o.prefix = plain[1];
    return true;
}

// Measures the object in its own coordinates, so its position and scale have no influence. Bounds
// of one unit or less in either direction count as empty.
bool drawsSomething(const vh::DisplayObject& d) {
    const vh::Rectangle r = d.getBounds(&d);
    return r.width > 1 && r.height > 1;
}

// The rest pose: the first of "attack2" (a ball clip's balls circling), "idle" and frame 1
// that draws something.
void restPose(vh::TimelineClip& clip) {
    // The order is the preference. A label the clip lacks is passed over, and so is a labelled
    // frame that turns out to draw nothing.
    for (const char* label : {"attack2", "idle"}) {
        if (clip.frameOfLabel(label) <= 0) continue;
        clip.stopAt(label);
        if (drawsSomething(clip)) return;
    }
    // The last resort is taken without checking whether it draws.
    clip.stopAt(1);
}

// Places `made` inside the box (x, y, w, h), scaled down to fit when it is larger.
void fit(vh::DisplayObject& made, double x, double y, double w, double h) {
    // The bounds are taken in the object's own coordinates because its origin need not be its top
    // left corner. A 200 by 40 drawing with its corner at the origin, fitted into a 100 by 60 box
    // at 0, 0, gets scale 0.5 and position 0, 20, which centres it.
    const vh::Rectangle r = made.getBounds(&made);
    double s = 1;
    // The 1.0 keeps small drawings from being enlarged, and the check avoids dividing by an empty
    // width or height.
    if (r.width > 0 && r.height > 0) s = std::min({1.0, w / r.width, h / r.height});
    made.setScaleX(s);
    made.setScaleY(s);
    made.setX(x + w / 2 - (r.x + r.width / 2) * s);
    made.setY(y + h / 2 - (r.y + r.height / 2) * s);
}

// Builds one tile: a framed background, the symbol in one or two poses, and its name underneath. A
// symbol that cannot be created is reported but still gets its background and name, so the other
// tiles keep their places.
vh::Ref<vh::Sprite> tile(vh::SymbolLibrary& library, const std::string& name, double w, double h) {
    auto box = vh::make<vh::Sprite>();
    auto back = vh::make<vh::Shape>();
    back->graphics().beginFill(0x2a2633);
    back->graphics().lineStyle(1, 0x4a4458);
    back->graphics().drawRect(1, 1, w - 2, h - 2);
    back->graphics().endFill();
    box->addChild(back);
    // The drawing area is what remains after the margins and the name line. A tile of 100 by 90
    // leaves 88 by 62.
    const double areaW = w - 2 * MARGIN, areaH = h - LABEL_H - 2 * MARGIN;
    if (auto made = library.create(name)) {
        auto* clip = dynamic_cast<vh::TimelineClip*>(made.get());
        if (clip) restPose(*clip);
        // A kind with an attack pose shows it beside its rest pose.
        vh::Ref<vh::DisplayObject> attack;
        // The rest pose has to be chosen before this comparison, which skips the second picture
        // when both poses would be the same frame.
        if (clip && clip->frameOfLabel("attack") > 0 && clip->frameOfLabel("attack") != clip->currentFrame()) {
            // A clip stands on one frame at a time, so showing two poses side by side takes a
            // second instance.
            attack = library.create(name);
            if (auto* a = dynamic_cast<vh::TimelineClip*>(attack.get())) a->stopAt("attack");
            // Without a visible attack pose the rest pose gets the full width instead of half.
            if (!drawsSomething(*attack)) attack.reset();
        }
        if (attack) {
            fit(*made, MARGIN, MARGIN, areaW / 2, areaH);
            fit(*attack, MARGIN + areaW / 2, MARGIN, areaW / 2, areaH);
            box->addChild(attack);
        } else {
            fit(*made, MARGIN, MARGIN, areaW, areaH);
        }
        box->addChild(made);
    } else {
        std::cerr << "symbol_sheet: \"" << name << "\" cannot be made; its tile is empty\n";
    }
    auto label = vh::make<vh::TextField>();
    vh::TextFormat format;
    format.size = 11;
    format.color = 0xf2eede;
    format.align = vh::TextFormatAlign::center;
    label->setDefaultTextFormat(format);
    label->setBoxSize(w, LABEL_H);
    label->setText(name);
    label->setY(h - LABEL_H - 2);
    box->addChild(label);
    return box;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when SDL, the symbol search or the output fails, and 0 on
// success.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: symbol_sheet OUT.png [PREFIX] [--symbols DIR] [--columns N (1-12)] [--font FILE]\n";
        return 2;
    }
    vh::SdlContext sdl(true, o.font);
    if (!sdl.ok()) {
        std::cerr << "symbol_sheet: SDL did not start: " << sdl.error() << "\n";
        return 1;
    }
    varnholt::GameBoot::registerClasses();
    vh::SymbolLibrary library;
    // Load messages are printed but do not stop the run; whatever did load is still drawn.
    for (const auto& e : library.load(o.symbolsDir)) std::cerr << "symbol_sheet: " << e.message << "\n";
    std::vector<std::string> names;
    for (const std::string& n : library.names())
        if (n.rfind(o.prefix, 0) == 0) names.push_back(n);
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        std::cerr << "symbol_sheet: no symbol begins with \"" << o.prefix << "\"\n";
        return 1;
    }

    // One stage page after another, stacked into one picture.
    const double w = static_cast<double>(STAGE_W) / o.columns;
    const double h = w * 0.9;
    // At least one row is kept, since a page with no tiles would make the page count divide by
    // zero. With 8 columns a tile is 100 by 90 units, which gives 5 rows and 40 tiles on a page.
    const int rows = std::max(1, static_cast<int>(STAGE_H / h));
    const int perPage = rows * o.columns;
    // Rounds up, so 100 names at 40 to a page need 3 pages.
    const int pages = (static_cast<int>(names.size()) + perPage - 1) / perPage;
    const int pw = static_cast<int>(STAGE_W * PIXELS_PER_UNIT), ph = static_cast<int>(STAGE_H * PIXELS_PER_UNIT);
    vh::HeadlessScreen screen(pw, ph, sdl.fonts().get(), {});
    screen.setBackground(0x15121c);
    auto stage = vh::make<vh::Stage>();
    stage->setScreenSize(pw, ph);
    const int usedRows = static_cast<int>(std::ceil(static_cast<double>(names.size()) / o.columns));
    // The sheet is only as tall as its used rows: 100 names in 8 columns fill 13 rows of 135
    // pixels, or 1755. Its fill is the screen's background colour made opaque, so the two match.
    vh::PixelImage sheet(pw, static_cast<int>(std::ceil(usedRows * h * PIXELS_PER_UNIT)), 0xff15121c);
    for (int page = 0; page < pages; ++page) {
        // The stage is reused, so the previous page's tiles must go first.
        stage->removeChildren();
        const int first = page * perPage;
        const int last = std::min(static_cast<int>(names.size()), first + perPage);
        for (int i = first; i < last; ++i) {
            auto t = tile(library, names[i], w, h);
            t->setX(((i - first) % o.columns) * w);
            t->setY(((i - first) / o.columns) * h);
            stage->addChild(t);
        }
        const vh::PixelImage shot = screen.capture(*stage);
        // The top is computed from the page number rather than added up, so rounding errors do not
        // accumulate.
        const int top = static_cast<int>(std::lround(page * rows * h * PIXELS_PER_UNIT));
        const int height = std::min(shot.height, static_cast<int>(std::lround(rows * h * PIXELS_PER_UNIT)));
        // The last page may have fewer rows than the others, so copying also stops at the end of
        // the sheet.
        for (int y = 0; y < height && top + y < sheet.height; ++y)
            for (int x = 0; x < std::min(shot.width, sheet.width); ++x) sheet.at(x, top + y) = shot.at(x, y);
    }
    stage->removeChildren();
    if (!vh::Screenshot::writePng(sheet, o.out)) {
        std::cerr << "symbol_sheet: cannot write " << o.out << "\n";
        return 1;
    }
    std::printf("%zu symbols on %s\n", names.size(), o.out.c_str());
    return 0;
}
