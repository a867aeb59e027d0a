// Loading the generated image archive: the read, the zip parse, the checks of every entry and
// the decoding of every image on the decode workers, waited for to the last. Run from the build folder (the
// archive is "assets/images.zip" there) or give the assets folder in VARNHOLT_ASSETS.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/utils/AssetsZipDispenser.h"
#include "platform/archive/PackageFiles.h"

using namespace varnholt;

namespace {

void BM_LoadImageArchive(benchmark::State& state) {
    const char* assets = std::getenv("VARNHOLT_ASSETS");
    const std::filesystem::path root = assets ? std::filesystem::path(assets).parent_path() : std::filesystem::current_path();
    if (!std::filesystem::exists(root / "assets" / "images.zip")) {
        state.SkipWithError("no assets/images.zip here; run from the build folder");
        return;
    }
    vh::PackageFiles files(root, true);
    AssetsZipDispenser::setPackageFiles(&files);
    for (auto _ : state) {
        AssetsZipDispenser::reset();
        AssetsZipDispenser::loadZip("assets/images.zip");
        files.deliverCompleted();
        // The entries are checked in that delivery and decoded by the workers: wait for all.
        AssetsZipDispenser::settleAll();
        benchmark::DoNotOptimize(AssetsZipDispenser::loaded());
    }
    state.counters["images"] = 0;
    for (const char* key : {"startbg", "lv1_repeat", "huo1", "star6"})
        if (AssetsZipDispenser::pixelBuffer(key)) state.counters["images"] += 1;
    AssetsZipDispenser::reset();
    AssetsZipDispenser::setPackageFiles(nullptr);
}
BENCHMARK(BM_LoadImageArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
