// Frames drawn through the display tree and the renderer, against raw SDL copies of the same
// pre-rasterised pictures, on the headless software renderer at 800 by 480. Prints the
// median frame time of each and their ratio. The two are timed frame about frame, so that
// a change in the machine's load between them does not show as a difference.
//
//   typical: three full-screen layers, 40 shapes of about 80 units, 20 texts, 10 bitmaps,
//            the shapes moving (as in a run: positions change, drawings do not)
//   stress:  300 rotating shapes of about 48 units, six drawings among them

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "support/BenchOptions.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/RawBlitter.h"
#include "platform/backend/SdlContext.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/RawLayers.h"

using namespace vh;
using vh::bench::blob;
using vh::bench::layer;
using vh::bench::rasterise;
using Raw = vh::bench::RawPicture;

namespace {

// The slowest shapes of the stress scene turn 2 degrees a frame and come full circle in 180
// frames, so the untimed frames already show each angle that the timed ones use.
constexpr int WARMUP = 200;
constexpr int FRAMES = 300;

// Median frame times in milliseconds.
struct Medians {
    double tree, raw;
};

// Calls both ways of drawing with the same frame number, one straight after the other, so each
// pair of samples shows the same scene. The timed frames carry on the numbering from the warm-up,
// from 200 to 499, so motion does not jump back.
Medians medianMs(const std::function<void(int)>& tree, const std::function<void(int)>& raw) {
    for (int i = 0; i < WARMUP; ++i) {
        tree(i);
        raw(i);
    }
    std::vector<double> t[2];
    // Room is reserved up front, so that storing a sample does not allocate between timed frames.
    for (auto& v : t) v.reserve(FRAMES);
    for (int i = 0; i < FRAMES; ++i)
        for (int k = 0; k < 2; ++k) {
            auto a = std::chrono::steady_clock::now();
            (k == 0 ? tree : raw)(WARMUP + i);
            t[k].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
        }
    // The median needs just the middle element in place, not a full sort. With 300 samples it is
    // index 150, the upper of the two middle ones.
    for (auto& v : t) std::nth_element(v.begin(), v.begin() + FRAMES / 2, v.end());
    return {t[0][FRAMES / 2], t[1][FRAMES / 2]};
}

// A ratio above 1 means the display tree is slower than the raw copies.
void report(const char* name, Medians m, const SdlRenderer::Stats& s) {
    std::printf("%-8s display tree %7.3f ms   raw copies %7.3f ms   ratio %.2f   (textures %zu, rasterised %llu)\n",
                name, m.tree, m.raw, m.tree / m.raw, s.textures, static_cast<unsigned long long>(s.rasterised));
}

void typical(SdlContext& sdl) {
    HeadlessScreen screen(800, 480, sdl.fonts().get(), {});
    auto stage = make<Stage>();
    std::vector<Ref<DisplayObject>> movers;
    for (int i = 0; i < 3; ++i) stage->addChild(make<Bitmap>(layer(i, i == 0)));
    for (int i = 0; i < 40; ++i) {
        auto s = make<Shape>();
        blob(s->graphics(), 80, 0x305010 + i * 0x030507, 5 + i % 4);
        s->setX(60 + (i % 10) * 75);
        s->setY(80 + (i / 10) * 100);
        stage->addChild(s);
        movers.push_back(s);
    }
    for (int i = 0; i < 20; ++i) {
        auto t = make<TextField>();
        TextFormat f;
        f.size = 18;
        f.color = 0xfff2cc;
        t->setDefaultTextFormat(f);
        t->setAutoSize(TextFieldAutoSize::left);
        // The number makes the 20 texts differ from one another.
        t->setText("第" + std::to_string(i + 1) + "层 骑士");
        t->setX(20 + (i % 5) * 160);
        t->setY(20 + (i / 5) * 110);
        stage->addChild(t);
    }
    for (int i = 0; i < 10; ++i) {
        auto b = std::make_shared<PixelBuffer>(64, 64, true, 0xC0FF8000u + i * 8);
        auto bmp = make<Bitmap>(b);
        bmp->setX(30 + i * 76);
        bmp->setY(400);
        stage->addChild(bmp);
    }
    // Positions come from the frame number and are not added up, so both ways of drawing can call
    // this for the same frame and get the same picture. Shape 3 at frame 300 is at 60 + 225 + 600
    // = 885, which wraps to 85.
    auto move = [&](int frame) {
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->setX(std::fmod(60 + (i % 10) * 75 + frame * 2.0, 800.0));
    };
    // Draws through the screen's own SDL renderer, so both sides are timed on the same target.
    RawBlitter raw(screen.sdlRenderer());
    // A picture's id, the object whose current position it follows, and the picture's offset from
    // that position. The object pointer is borrowed: the stage must keep its children while items
    // are in use.
    struct Item {
        int id;
        const DisplayObject* o;
        int dx, dy;
    };
    std::vector<Item> items;
    // Items keep the order of the stage's children, so the copies overlap as the tree's drawings
    // do.
    for (const auto& child : stage->children()) {
        Raw r = rasterise(*child);
        items.push_back({raw.add(r.picture), child.get(), r.dx, r.dy});
    }
    Medians m = medianMs(
        [&](int frame) {
            move(frame);
            screen.render(*stage);
        },
        [&](int frame) {
            // The raw side moves the shapes too, so that this cost falls on both times and the
            // copies read fresh positions.
            move(frame);
            raw.clear(0);
            for (const Item& it : items)
                raw.copy(it.id, int(std::lround(it.o->x())) + it.dx, int(std::lround(it.o->y())) + it.dy);
            raw.present();
        });
    report("typical", m, screen.renderer().stats());
}

void stress(SdlContext& sdl) {
    HeadlessScreen screen(800, 480, sdl.fonts().get(), {});
    auto stage = make<Stage>();
    // 180 steps of 2 degrees make a full turn.
    constexpr int KINDS = 6, COUNT = 300, STEPS = 180;
    std::vector<Ref<Shape>> shapes;
    for (int i = 0; i < COUNT; ++i) {
        auto s = make<Shape>();
        // Colour and last argument depend on i % KINDS alone, so 50 shapes share each of the six
        // drawings.
        blob(s->graphics(), 48, 0x803020 + (i % KINDS) * 0x102030, 4 + i % KINDS);
        s->setX(24 + (i % 20) * 39);
        s->setY(24 + (i / 20) * 30);
        stage->addChild(s);
        shapes.push_back(s);
    }
    // Shapes turn by 2 to 14 degrees a frame, in whole multiples of 2, so each angle has an exact
    // picture among the steps. Shape 3 at frame 100 has turned 800 degrees, which gives 80.
    auto angle = [](int i, int frame) { return std::fmod((i % 7 + 1) * 2.0 * frame, 360.0); };
    RawBlitter raw(screen.sdlRenderer());
    std::vector<Raw> pictures;
    std::vector<int> ids;
    // Makes 6 * 180 = 1080 pictures, kind by kind and step by step within a kind; the lookup in
    // the raw frame relies on this order.
    for (int k = 0; k < KINDS; ++k)
        for (int step = 0; step < STEPS; ++step) {
            auto s = make<Shape>();
            // Must take the same arguments as the shapes on the stage, with k for i % KINDS, or
            // the two sides would draw different things.
            blob(s->graphics(), 48, 0x803020 + k * 0x102030, 4 + k);
            s->setRotation(step * 2.0);
            // The shape turns inside a holder at the origin and the holder is rasterised, so the
            // rotation is part of the picture.
            auto holder = make<Stage>();
            holder->addChild(s);
            Raw r = rasterise(*holder);
            ids.push_back(raw.add(r.picture));
            pictures.push_back(std::move(r));
        }
    Medians m = medianMs(
        [&](int frame) {
            for (int i = 0; i < COUNT; ++i) shapes[i]->setRotation(angle(i, frame));
            screen.render(*stage);
        },
        [&](int frame) {
            raw.clear(0);
            for (int i = 0; i < COUNT; ++i) {
                int step = int(std::lround(angle(i, frame) / 2.0)) % STEPS;
                // Shape 9 at frame 100 stands at 600 - 360 = 240 degrees, step 120; its kind is 3,
                // so its picture is 3 * 180 + 120 = 660.
                int k = (i % KINDS) * STEPS + step;
                // The shapes stand at whole coordinates, so the casts lose nothing.
                raw.copy(ids[k], int(shapes[i]->x()) + pictures[k].dx, int(shapes[i]->y()) + pictures[k].dy);
            }
            raw.present();
        });
    report("stress", m, screen.renderer().stats());
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_platform_render_frame",
            "Times frames of the display tree against raw copies of the same pictures (typical and stress scenes).",
            {}))
        return *status;
    SdlContext sdl(true, "");
    if (!sdl.ok()) {
        std::fprintf(stderr, "bench: SDL did not start: %s\n", sdl.error().c_str());
        return 1;
    }
    typical(sdl);
    stress(sdl);
    return 0;
}
