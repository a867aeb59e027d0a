/*
 * Times decoding of one generated 860 by 1200 picture, as PNG and as JPEG, and reports the size of
 * the encoded bytes beside each time.
 */
#include <benchmark/benchmark.h>

#include "platform/archive/ImageCodec.h"

namespace {

// A tower background's size, with a smooth gradient and some noise so it compresses like art.
vh::PixelImage background() {
    vh::PixelImage img(860, 1200);
    // The fixed starting value makes the noise, and so the encoded bytes, the same on each run.
    std::uint32_t noise = 12345;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            noise = noise * 1103515245u + 12345u;
            std::uint32_t n = (noise >> 16) & 15;
            // Red follows x and wraps near the right edge: x = 859 gives 254, and n = 15 makes
            // 269, stored as 13.
            img.at(x, y) = 0xff000000u | ((x * 255 / img.width + n) & 0xff) << 16 | ((y * 255 / img.height) << 8) | n;
        }
    return img;
}

void BM_DecodePng860x1200(benchmark::State& state) {
    // Encoded once before the loop, so that the time covers decoding alone.
    const vh::Bytes png = vh::ImageCodec::encodePng(background()).value();
    for (auto _ : state) benchmark::DoNotOptimize(vh::ImageCodec::decodePng(png));
    state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodePng860x1200)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg860x1200(benchmark::State& state) {
    const vh::Bytes jpg = vh::ImageCodec::encodeJpeg(background(), 85).value();
    for (auto _ : state) benchmark::DoNotOptimize(vh::ImageCodec::decodeJpeg(jpg));
    state.counters["bytes"] = static_cast<double>(jpg.size());
}
BENCHMARK(BM_DecodeJpeg860x1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
