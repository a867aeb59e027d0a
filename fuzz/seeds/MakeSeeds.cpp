// Writes a few valid inputs per fuzz target into <out>/<target>/.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "platform/archive/ImageCodec.h"
#include "platform/archive/ZipWriter.h"
#include "platform/archive/Zlib.h"
#include "platform/store/Json.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const vh::Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

vh::Bytes text(const std::string& s) { return vh::Bytes(s.begin(), s.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <corpus folder>\n";
        return 2;
    }
    fs::path out = argv[1];
    vh::StoreValue record = vh::StoreValue::map(
        {{"userData", vh::StoreValue::map({{"_cash", 120}, {"endIncreasedTime", vh::StoreValue::unset()},
                                           {"userName", "骑士"}, {"bonusSpawns", vh::StoreValue::list({1, 2.5})}})},
         {"settings", vh::StoreValue::map({{"music", true}, {"$odd", nullptr}})}});
    write(out / "fuzz_store" / "store.json", text(vh::Json::encodePretty(record, vh::JsonFlavour::Store)));

    vh::PixelImage img(12, 9, 0x80ff3333);
    img.at(3, 4) = 0xff00ff00;
    vh::Bytes png = vh::ImageCodec::encodePng(img).value();
    vh::Bytes jpg = vh::ImageCodec::encodeJpeg(img, 80).value();
    write(out / "fuzz_image" / "a.png", png);
    write(out / "fuzz_image" / "a.jpg", jpg);
    write(out / "fuzz_image" / "a.zlib", vh::Zlib::deflate(png.data(), png.size()));

    vh::ZipWriter zip;
    zip.add("images/lv1_bottom.png", png);
    zip.add("x.jpg", jpg, vh::ZipWriter::Method::Store);
    write(out / "fuzz_zip" / "images.zip", zip.finish().value());

    // Rows of the level data's shapes, a numeric delay, a reversed range and words of no field.
    const std::pair<const char*, const char*> spawnRows[] = {
        {"ground.txt", "15-45\nbasicLv2,basicLv3,basicLv3\n120-600\naver\nlightAngle\nrandom\n\nauto"},
        {"flyer.txt", "0-45\nflyingLv2\nsides\n6-9\n1-10\ninward\nleft\n150-300"},
        {"odd.txt", "285-280\nshooterLv2_0\nrandom\nsides\nverylightAngle\ninwards\nup\n742-742"},
        {"number.txt", "#30\nwizardLv1\ncorners\nover\nheavyAngle\noutward\nright\nlow"}};
    for (const auto& [name, row] : spawnRows) write(out / "fuzz_spawn" / name, text(row));

    // The tween target reads its input as a stream of choices; a few fixed streams, from a
    // fixed generator, start it off with tweens made, placed in a timeline and advanced.
    std::uint32_t state = 12345;
    for (int n = 0; n < 4; ++n) {
        vh::Bytes choices(64 + 64 * n);
        for (auto& b : choices) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
        write(out / "fuzz_tween" / ("stream" + std::to_string(n)), choices);
    }
    return 0;
}
