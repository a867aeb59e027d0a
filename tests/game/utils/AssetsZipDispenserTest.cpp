/*
 * Puts AssetsZipDispenser through zip archives written to a temporary folder and checks which
 * picture each key paints afterwards. A test fills a ZipWriter, writeArchive stores it as
 * assets/images.zip, and load requests it and delivers the finished read, after which keys can be
 * asked for. The dispenser is static, so the fixture resets it on both sides of a test and adds
 * its listener after the reset. Checks mostly read the painted width, because the test images are
 * given widths other than the placeholder's 32.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/utils/AssetsZipDispenser.h"
#include "platform/archive/ImageCodec.h"
#include "platform/archive/PackageFiles.h"
#include "platform/archive/ZipWriter.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace varnholt;
namespace fs = std::filesystem;

namespace {

// Fills the whole picture with one colour. PNG is lossless, so a test may compare a decoded pixel
// exactly with the colour passed in.
vh::Bytes png(int w, int h, std::uint32_t argb) {
    auto encoded = vh::ImageCodec::encodePng(vh::PixelImage(w, h, argb));
    EXPECT_TRUE(encoded);
    return encoded.value();
}

// The colour is fixed because JPEG does not keep it exactly; only the size of such a picture is
// worth comparing.
vh::Bytes jpeg(int w, int h) {
    auto encoded = vh::ImageCodec::encodeJpeg(vh::PixelImage(w, h, 0xFF2050A0));
    EXPECT_TRUE(encoded);
    return encoded.value();
}

// A package folder of its own with "assets/images.zip" written by the test, read in the
// package's synchronous mode and delivered by hand.
struct ArchiveTest : ::testing::Test {
    // The process id and the test name keep folders apart when several test processes run at once.
    fs::path root = fs::temp_directory_path() /
                    ("varnholt-images-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The dispenser gets only a raw pointer to this, so it has to outlive the dispenser's use of
    // it.
    std::unique_ptr<vh::PackageFiles> files;
    int completions = 0;

    // The reset comes before the listener is added, since a reset drops listeners along with the
    // images.
    void SetUp() override {
        AssetsZipDispenser::reset();
        fs::create_directories(root / "assets");
        files = std::make_unique<vh::PackageFiles>(root, true);
        AssetsZipDispenser::setPackageFiles(files.get());
        AssetsZipDispenser::getDispatcher().addEventListener(AssetsZipDispenser::COMPLETE,
                                                             [this](vh::Event&) { ++completions; });
    }
    // The dispenser is reset and loses its pointer before the package files are destroyed; in the
    // other order its static state would point at a dead object. The folder goes last, when
    // nothing reads from it.
    void TearDown() override {
        AssetsZipDispenser::reset();
        AssetsZipDispenser::setPackageFiles(nullptr);
        files.reset();
        fs::remove_all(root);
    }

    // The stream is a temporary, closed at the end of its statement, so the archive is complete on
    // disk before a test calls load.
    void writeArchive(vh::ZipWriter& zip) {
        auto bytes = zip.finish();
        ASSERT_TRUE(bytes);
        std::ofstream(root / "assets" / "images.zip", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    void writeRaw(const std::string& text) { std::ofstream(root / "assets" / "images.zip") << text; }
    // The read's result arrives only through deliverCompleted, so COMPLETE has fired by the time
    // this returns and tests can check the count directly after it.
    void load() {
        AssetsZipDispenser::loadZip("assets/images.zip");
        files->deliverCompleted();
    }
    // Measures what was drawn into the shape, which tells an archive image from the placeholder.
    static double paintedWidth(const vh::Ref<vh::Shape>& s) { return s->graphics().bounds().width; }
    static double paintedHeight(const vh::Ref<vh::Shape>& s) { return s->graphics().bounds().height; }
};

}  // namespace

TEST(AssetsZipKeys, KeysAreNamesWithoutFoldersAndLastExtension) {
    // The key starts after the last slash and stops before the last dot of what remains:
    // "a/b/c.d.png" gives "c.d". A dot in a folder name does not count, so "a.b/noext" gives
    // "noext".
    const std::pair<const char*, const char*> cases[] = {
        {"images/tower/lv1_bottom.png", "lv1_bottom"}, {"a/b/c.d.png", "c.d"}, {"x.png", "x"},
        {"fire/huo1.jpg", "huo1"},  {"a.b/noext", "noext"}, {"plain", "plain"},
    };
    for (auto [name, key] : cases) EXPECT_EQ(AssetsZipDispenser::keyOf(name), key) << name;

    // The match is on ".png" or ".jpg" anywhere in the path, even in a folder name, and it is
    // case-sensitive, so "D.PNG" and "c.jpeg" are not images.
    for (const char* yes : {"a.png", "b.jpg", "c.png.txt", "dir.jpg/x"}) EXPECT_TRUE(AssetsZipDispenser::isImageEntry(yes)) << yes;
    for (const char* no : {"c.jpeg", "D.PNG", "e.gif", "readme"}) EXPECT_FALSE(AssetsZipDispenser::isImageEntry(no)) << no;
}

// Five entries give three keys: notes.txt is not an image and the two pipes share one key.
// COMPLETE belongs to the archive, not to its entries, hence one completion.
TEST_F(ArchiveTest, EveryImageEntryIsDecodedUnderItsKeyAndTheLoadCompletesOnce) {
    vh::ZipWriter zip;
    zip.add("tower/lv1_bottom.png", png(20, 30, 0xFF00FF00));
    zip.add("fire/huo1.jpg", jpeg(16, 8));
    zip.add("notes.txt", vh::Bytes{'h', 'i'});
    zip.add("walls/pipe.png", png(2, 3, 0xFF0000FF));
    // Stored uncompressed, so this entry covers that method as well as the repeated key.
    zip.add("decor/pipe.png", png(4, 5, 0xFF0000FF), vh::ZipWriter::Method::Store);
    writeArchive(zip);

    load();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(AssetsZipDispenser::loaded());
    ASSERT_TRUE(AssetsZipDispenser::pixelBuffer("lv1_bottom"));
    EXPECT_EQ(AssetsZipDispenser::pixelBuffer("lv1_bottom")->getPixel32(5, 5), 0xFF00FF00u);
    ASSERT_TRUE(AssetsZipDispenser::pixelBuffer("huo1"));
    EXPECT_EQ(AssetsZipDispenser::pixelBuffer("huo1")->width(), 16);
    // The later entry of a key is its image.
    EXPECT_EQ(AssetsZipDispenser::pixelBuffer("pipe")->width(), 4);
    // pixelBuffer answers null for a key without an image, where getImage falls back to the
    // placeholder.
    EXPECT_FALSE(AssetsZipDispenser::pixelBuffer("notes"));

    auto bottom = AssetsZipDispenser::getImage("lv1_bottom");
    EXPECT_EQ(paintedWidth(bottom), 20);
    EXPECT_EQ(paintedHeight(bottom), 30);
    EXPECT_EQ(bottom->name(), AssetsZipDispenser::ACQUIRED);
}

TEST_F(ArchiveTest, AKeyWithoutAnImageAndAnyImageAskedBeforeTheLoadPaintTheRedSquare) {
    auto early = AssetsZipDispenser::getImage("lv1_bottom");
    ASSERT_TRUE(early);
    EXPECT_EQ(paintedWidth(early), 32);
    // The placeholder is kept as a picture under the key "err". Pixel (31, 31) is the far corner
    // of the 32 by 32 square, so the fill is checked to its edge.
    ASSERT_TRUE(AssetsZipDispenser::pixelBuffer("err"));
    EXPECT_EQ(AssetsZipDispenser::pixelBuffer("err")->getPixel32(31, 31), 0xFFFF3333u);

    vh::ZipWriter zip;
    zip.add("tower/lv1_bottom.png", png(20, 30, 0xFF00FF00));
    writeArchive(zip);
    load();
    // The early shape stays the placeholder; the load's own shape paints the image.
    EXPECT_EQ(paintedWidth(early), 32);
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("lv1_bottom")), 20);
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("no such key")), 32);
}

// Because the placeholder is looked up as "err", an entry err.png takes its place, and a missing
// key then paints 8 wide instead of 32.
TEST_F(ArchiveTest, AnArchiveImageNamedErrReplacesThePlaceholder) {
    vh::ZipWriter zip;
    zip.add("err.png", png(8, 8, 0xFF123456));
    writeArchive(zip);
    load();
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("missing")), 8);
}

// Whatever is wrong with the archive, COMPLETE must still come exactly once, or code waiting for
// the images would never go on.
TEST_F(ArchiveTest, BrokenArchivesAndEntriesStillCompleteWithOneLineEach) {
    struct Case {
        const char* what;
        std::function<void(ArchiveTest&)> write;
        int placeholderKeys;
    };
    const Case cases[] = {
        {"missing archive", [](ArchiveTest&) {}, 0},
        {"not a zip", [](ArchiveTest& t) { t.writeRaw("PK but not really"); }, 0},
        {"a corrupt entry",
         [](ArchiveTest& t) {
             vh::ZipWriter zip;
             zip.add("good.png", png(3, 3, 0xFFFFFFFF));
             // Counts as an image by its name and begins like a PNG, but the bytes after that are
             // no valid header, so it already fails during the load.
             zip.add("bad.png", vh::Bytes{0x89, 'P', 'N', 'G', 0, 1, 2, 3});
             t.writeArchive(zip);
         },
         1},
        {"no image entry",
         [](ArchiveTest& t) {
             vh::ZipWriter zip;
             zip.add("readme.txt", vh::Bytes{'x'});
             t.writeArchive(zip);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts empty. The reset also removes the listener of SetUp or of the round
        // before, so one is added again below; a leftover listener would count a completion twice.
        AssetsZipDispenser::reset();
        completions = 0;
        AssetsZipDispenser::getDispatcher().addEventListener(AssetsZipDispenser::COMPLETE,
                                                             [this](vh::Event&) { ++completions; });
        // Removing a file that is not there only returns false, so the first round needs no
        // special case.
        fs::remove(root / "assets" / "images.zip");
        c.write(*this);
        testing::internal::CaptureStderr();
        load();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(completions, 1);
        // An archive without images is not an error: it completes and prints nothing. Each of the
        // other cases prints one line, counted by its newline.
        const bool failure = std::string(c.what) != "no image entry";
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), failure ? 1 : 0) << err;
        EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("bad")), 32);
    }
    EXPECT_FALSE(AssetsZipDispenser::pixelBuffer("bad"));
}

// Shapes are pooled per key, and comparing pointers shows whether a request reused one. The third
// shape is never put on the display, so it never becomes free and cannot be mistaken for the first
// or second when they return.
TEST_F(ArchiveTest, ShapesReturnToTheirPoolWhenTheyLeaveTheDisplayTree) {
    vh::ZipWriter zip;
    zip.add("decor/torch.png", png(6, 12, 0xFFFF8800));
    writeArchive(zip);
    load();

    auto stage = vh::make<vh::Stage>();
    auto layer = vh::make<vh::Sprite>();
    stage->addChild(layer);
    auto first = AssetsZipDispenser::getImage("torch");
    layer->addChild(first);
    auto second = AssetsZipDispenser::getImage("torch");
    EXPECT_NE(first, second);
    layer->addChild(second);

    // Moved between containers, a shape stays in use.
    auto other = vh::make<vh::Sprite>();
    stage->addChild(other);
    // The move takes the shape from one parent to another without freeing it. Were it freed on the
    // way, the next request would hand out a shape that is still showing.
    other->addChild(first);
    auto third = AssetsZipDispenser::getImage("torch");
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    other->removeChild(first.get());
    // This request takes the first shape into use again, so the last request below can only be
    // answered by the second.
    EXPECT_EQ(AssetsZipDispenser::getImage("torch"), first);
    // Leaving with its container frees it as well.
    stage->removeChild(layer.get());
    EXPECT_EQ(AssetsZipDispenser::getImage("torch"), second);
}

// Symbols get their pictures as Bitmaps by key, not as pooled shapes. A key the archive lacks
// still gives a child, showing the 32 wide placeholder.
TEST_F(ArchiveTest, DrawnSymbolsShowTheArchiveImages) {
    vh::ZipWriter zip;
    zip.add("fire/huo2.png", png(10, 14, 0xFFFF0000));
    writeArchive(zip);
    load();
    vh::SymbolLibrary library;
    AssetsZipDispenser::installImageLookup(library);
    ASSERT_TRUE(library.loadString(R"({"symbols": {"test.Fire": {"base": "Sprite",
        "children": [{"name": "img", "image": "huo2"}, {"name": "none", "image": "nothing"}]}}})", "fire.json").empty());
    auto fire = std::dynamic_pointer_cast<vh::Sprite>(library.create("test.Fire"));
    ASSERT_TRUE(fire);
    auto img = std::dynamic_pointer_cast<vh::Bitmap>(fire->getChildByName("img"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelBuffer()->width(), 10);
    auto none = std::dynamic_pointer_cast<vh::Bitmap>(fire->getChildByName("none"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->pixelBuffer()->width(), 32);
}

TEST_F(ArchiveTest, AKeyShowsItsNewestImageOnceLoadedEvenAfterEarlierShapesWereFreed) {
    auto stage = vh::make<vh::Stage>();
    // Shown and taken down before the load: a free placeholder shape in the key's pool.
    auto early = AssetsZipDispenser::getImage("lv1_bottom");
    // Both shapes are drawn before the load and so paint the placeholder. One is then freed into
    // the pool and the other stays on the stage, which gives the load one of each kind to deal
    // with.
    auto kept = AssetsZipDispenser::getImage("lv1_bottom");
    stage->addChild(early);
    stage->addChild(kept);
    stage->removeChild(early.get());

    vh::ZipWriter zip;
    zip.add("tower/lv1_bottom.png", png(20, 30, 0xFF00FF00));
    zip.add("walls/pipe.png", png(2, 3, 0xFF0000FF));
    zip.add("decor/pipe.png", png(4, 5, 0xFF0000FF));
    // This also replaces the placeholder, so a shape redrawn after the load would be 8 or 20 wide.
    // That the kept shape still measures 32 proves it was left alone.
    zip.add("err.png", png(8, 8, 0xFF123456));
    writeArchive(zip);
    load();

    // Two requests, because a single stale shape left in the pool might be handed out by either
    // one.
    auto a = AssetsZipDispenser::getImage("lv1_bottom");
    auto b = AssetsZipDispenser::getImage("lv1_bottom");
    EXPECT_EQ(paintedWidth(a), 20);
    EXPECT_EQ(paintedWidth(b), 20);
    EXPECT_NE(a, early);
    EXPECT_NE(b, early);
    // The shape in use keeps the placeholder it was drawn with.
    EXPECT_EQ(paintedWidth(kept), 32);
    // Of two entries of one key, the later one is what new shapes paint.
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("pipe")), 4);
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("pipe")), 4);
}

// The chain keeps its parent all the time; only the layer leaves the stage and returns. The pool
// therefore has to follow the stage, freeing the shape on the way out and claiming it again on the
// way in.
TEST_F(ArchiveTest, AShapeWhoseContainerComesBackOnStageIsInUseAgain) {
    vh::ZipWriter zip;
    zip.add("decor/chain.png", png(3, 9, 0xFF888888));
    writeArchive(zip);
    load();

    auto stage = vh::make<vh::Stage>();
    auto layer = vh::make<vh::Sprite>();
    stage->addChild(layer);
    auto shown = AssetsZipDispenser::getImage("chain");
    layer->addChild(shown);
    stage->removeChild(layer.get());
    stage->addChild(layer);
    // The chain is on the display again: another request must not take it away.
    auto other = AssetsZipDispenser::getImage("chain");
    EXPECT_NE(other, shown);
    EXPECT_EQ(shown->parent(), layer.get());
}

// The load completes once every entry is checked; the pixels come from the decode workers.
// Whatever they have reached, a key asked for paints its own image (never the placeholder of
// a picture still decoding), and a checked entry that then fails to decode says so once, when
// its key is first asked for, and shows the placeholder.
TEST_F(ArchiveTest, KeysAskedForWhileStillDecodingPaintTheirImagesAndLateFailuresAreSaid) {
    // A PNG ends with a 12-byte IEND chunk, preceded by the 4-byte checksum of the image data, so
    // the byte 20 from the end lies before both. Flipping it spoils the decoding but not the check
    // made at load.
    vh::Bytes broken = png(12, 12, 0xFF00FF00);
    broken[broken.size() - 20] ^= 0xff;  // inside the image data: the header still reads
    vh::ZipWriter zip;
    // Widths run from 200 to 223 and each picture has its own colour, so a key answered with
    // another key's picture fails on size and on pixel.
    for (int i = 0; i < 24; ++i) zip.add("tower/bg" + std::to_string(i) + ".png", png(200 + i, 150, 0xFF000000u + i));
    zip.add("decor/broken.png", broken);
    writeArchive(zip);
    vh::SymbolLibrary library;
    AssetsZipDispenser::installImageLookup(library);
    ASSERT_TRUE(library.loadString(R"({"symbols": {"test.Wall": {"base": "Sprite",
        "children": [{"name": "img", "image": "bg23"}, {"name": "bad", "image": "broken"}]}}})", "wall.json").empty());

    testing::internal::CaptureStderr();
    load();
    EXPECT_EQ(completions, 1);
    // Checking the symbols' images waits for no pixel and finds every key.
    EXPECT_TRUE(library.checkImages().empty());
    const std::string atLoad = testing::internal::GetCapturedStderr();
    // The broken picture passed the header check, so nothing is reported yet.
    EXPECT_EQ(atLoad, "");

    // Asks for bg23, bg20 and so on down to bg2, eight keys against the order in which they were
    // added. The other pictures are left for settleAll.
    for (int i = 23; i >= 0; i -= 3) {
        auto shape = AssetsZipDispenser::getImage("bg" + std::to_string(i));
        EXPECT_EQ(paintedWidth(shape), 200 + i) << i;
        EXPECT_EQ(AssetsZipDispenser::pixelBuffer("bg" + std::to_string(i))->getPixel32(7, 7), 0xFF000000u + i) << i;
    }

    // Both calls below ask for the broken key, yet only one line may appear: the failure is
    // reported at the first request and remembered.
    testing::internal::CaptureStderr();
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("broken")), 32);
    EXPECT_FALSE(AssetsZipDispenser::pixelBuffer("broken"));
    const std::string late = testing::internal::GetCapturedStderr();
    EXPECT_NE(late.find("broken.png"), std::string::npos) << late;
    EXPECT_EQ(std::count(late.begin(), late.end(), '\n'), 1) << late;
    auto wall = std::dynamic_pointer_cast<vh::Sprite>(library.create("test.Wall"));
    ASSERT_TRUE(wall);
    // bg23 is 200 + 23 = 223 wide; the broken key gives the symbol the placeholder as well.
    EXPECT_EQ(std::dynamic_pointer_cast<vh::Bitmap>(wall->getChildByName("img"))->pixelBuffer()->width(), 223);
    EXPECT_EQ(std::dynamic_pointer_cast<vh::Bitmap>(wall->getChildByName("bad"))->pixelBuffer()->width(), 32);

    // Waits for the pictures nobody asked for. bg1 is one of them, so its first request comes
    // after its decoding has ended.
    AssetsZipDispenser::settleAll();
    EXPECT_EQ(AssetsZipDispenser::decoding(), 0u);
    EXPECT_EQ(paintedWidth(AssetsZipDispenser::getImage("bg1")), 201);
}
