#pragma once

// The yardstick frame of the renderer's benchmarks: three full-screen layers (one opaque, two
// with transparent squares) and 40 blobs of about 80 units, each a picture rasterised once and
// copied with plain SDL copies at whole pixels, no display tree involved.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/backend/RawBlitter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"

namespace vh::bench {

inline std::shared_ptr<PixelBuffer> layer(int seed, bool opaque) {
    auto b = std::make_shared<PixelBuffer>(800, 480, !opaque, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) {
            std::uint32_t a = opaque ? 255 : ((x / 40 + y / 40 + seed) % 3 == 0 ? 200 : 0);
            b->setPixel32(x, y, a << 24 | ((x + seed * 50) & 255) << 16 | (y & 255) << 8 | 0x60);
        }
    return b;
}

inline void blob(Graphics& g, double size, std::uint32_t color, int spikes) {
    g.lineStyle(2, 0x1f2a18);
    g.beginFill(color);
    std::vector<Point> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        double r = (i % 2 ? 0.5 : 0.36) * size, a = i * M_PI / spikes;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    g.drawPath(pts, true);
    g.endFill();
    g.beginFill(0xffffff);
    g.drawCircle(-size * 0.1, -size * 0.1, size * 0.08);
    g.drawCircle(size * 0.1, -size * 0.1, size * 0.08);
    g.endFill();
}

// The picture of one object as drawn at the identity, and where its top-left lies.
struct RawPicture {
    PixelImage picture;
    int dx, dy;
};

inline RawPicture rasterise(const DisplayObject& o) {
    Rectangle r = o.getBounds(&o);
    int x0 = int(std::floor(r.x)) - 1, y0 = int(std::floor(r.y)) - 1;
    PixelBuffer b(int(std::ceil(r.right())) - x0 + 1, int(std::ceil(r.bottom())) - y0 + 1, true, 0);
    Matrix m;
    m.translate(-x0, -y0);
    b.draw(o, m);
    return {b.image(), x0, y0};
}

// The raw frame of three layers and 40 moving blobs on `renderer`.
class RawThreeLayers {
public:
    static constexpr int BLOBS = 40;

    explicit RawThreeLayers(SDL_Renderer* renderer) : raw_(renderer) {
        for (int i = 0; i < 3; ++i) layers_.push_back(raw_.add(layer(i, i == 0)->image()));
        for (int i = 0; i < BLOBS; ++i) {
            Shape s;
            blob(s.graphics(), 80, 0x305010 + i * 0x030507, 5 + i % 4);
            RawPicture r = rasterise(s);
            blobs_.push_back({raw_.add(r.picture), r.dx, r.dy});
        }
    }

    void frame(int n) {
        raw_.clear(0);
        for (int id : layers_) raw_.copy(id, 0, 0);
        for (int i = 0; i < BLOBS; ++i) {
            const int x = int(std::lround(std::fmod(60 + (i % 10) * 75 + n * 2.0, 800.0)));
            raw_.copy(blobs_[i].id, x + blobs_[i].dx, 80 + (i / 10) * 100 + blobs_[i].dy);
        }
        raw_.present();
    }

private:
    struct Blob {
        int id, dx, dy;
    };
    RawBlitter raw_;
    std::vector<int> layers_;
    std::vector<Blob> blobs_;
};

}  // namespace vh::bench
