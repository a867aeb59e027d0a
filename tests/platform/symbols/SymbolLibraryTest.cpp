/*
 * Loads symbol files from JSON and checks the display objects made from them. Loading gives a list
 * of errors, empty on success, and create, createClip or createDrawing then build instances whose
 * type, children, placement and look are examined. Two registered classes record when their build
 * hook runs. Image lookup is set on the library separately from loading, so drawings are tried
 * without a lookup and with one, and other tests cover names that cannot be found and a clip that
 * outlives its library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/display/TextField.h"
#include "platform/symbols/ClassFactory.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace vh;

namespace {

// A class of the game as the art uses it: it finds its named children once it is built.
class TestEnemy : public TimelineClip {
public:
    Ref<DisplayObject> body;
    int builtCalls = 0;
    // Stays -1 until the hook runs, so a hook that never ran is not mistaken for one that saw no
    // children.
    int childrenWhenBuilt = -1;
    void onSymbolBuilt() override {
        ++builtCalls;
        // The lookup works only if the frame 1 children are already in place; a hook called too
        // early would leave body null.
        body = getChildByName("body");
        childrenWhenBuilt = numChildren();
    }
};

// A class with a one-frame Sprite base gets the same hook once its children are in place.
class TestPanel : public Sprite {
public:
    int builtCalls = 0;
    int childrenWhenBuilt = -1;
    void onSymbolBuilt() override {
        ++builtCalls;
        childrenWhenBuilt = numChildren();
    }
};

// The classes are registered once for the whole suite, through static calls, while each test gets
// a new library, so no symbols, lookup or reported names carry over from one test to the next.
struct Library : ::testing::Test {
    static void SetUpTestSuite() {
        // The "base" field of a symbol names a class by this string, so it must match the JSON
        // below exactly.
        ClassFactory::registerClass("TestEnemy", [] { return make<TestEnemy>(); });
        ClassFactory::registerClass("TestPanel", [] { return make<TestPanel>(); });
    }
    SymbolLibrary lib;
};

// One 40-frame enemy serves several tests. Its "weak" child gives no frame range and is there from
// frame 1, "body" covers 1 to 29 and "piece1" covers 30 to 40, so the label "killed" at 30 is the
// very frame where body gives way to piece1. Changing a range or a label here changes what those
// tests expect.
const char* kEnemyFile = R"({
  "drawings": {
    "blob": [{"circle": [0, 0, 20], "fill": "#6aa84f", "line": "#1f2a18", "lineWidth": 2}],
    "mixed": [{"rect": [0, 0, 10, 10], "fill": "#000000"}, {"text": "高", "size": 18}, {"image": "spark", "width": 64, "height": 16}]
  },
  "symbols": {
    "enemy.testLv1": {
      "base": "TestEnemy",
      "frames": 40,
      "labels": {"goingDown": 12, "killed": 30},
      "scripts": {"29": [{"playFrom": "goingDown"}], "35": [{"event": "destroy"}], "40": ["stop"]},
      "children": [
        {"name": "weak", "symbol": "objects.TestZone", "x": -26, "y": -34, "scaleX": 0.52, "scaleY": 0.16},
        {"name": "body", "draw": "blob", "frames": [1, 29], "keys": {"1": {"y": 0}, "11": {"y": -10, "alpha": 0.5}}},
        {"name": "piece1", "draw": "mixed", "frames": [30, 40]}
      ]
    },
    "objects.TestZone": {"base": "Sprite", "hitZone": true, "children": [{"draw": "blob"}]}
  }
})";

}  // namespace

// The game's own symbol files need the game's classes; the game's tests load the whole folder.
TEST_F(Library, DemoFileLoadsCleanAndEverySymbolIsMade) {
    std::vector<SymbolError> errors = lib.loadFile(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols/demo.json");
    for (const SymbolError& e : errors) ADD_FAILURE() << e.text();
    for (const char* name : {"demo.Blob", "demo.WeakZone", "demo.StartButton", "demo.Panel"}) {
        EXPECT_TRUE(lib.has(name)) << name;
        EXPECT_NE(lib.create(name), nullptr) << name;
    }
    // A symbol with a button base has no timeline, so it is made with create and not counted as a
    // clip.
    EXPECT_TRUE(lib.isTimelineClip("demo.Blob"));
    EXPECT_FALSE(lib.isTimelineClip("demo.StartButton"));

    Ref<TimelineClip> panel = lib.createClip("demo.Panel");
    ASSERT_NE(panel, nullptr);
    // getChildByName gives a plain DisplayObject, so each cast also checks that the symbol file
    // made the right type of child.
    auto title = std::dynamic_pointer_cast<TextField>(panel->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "设置");
    EXPECT_DOUBLE_EQ(title->defaultTextFormat().size, 24);
    EXPECT_EQ(title->defaultTextFormat().color, 0x3d2612u);
    EXPECT_EQ(title->defaultTextFormat().align, TextFormatAlign::center);
    auto input = std::dynamic_pointer_cast<TextField>(panel->getChildByName("nameInput"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->type(), TextFieldType::input);
    EXPECT_EQ(input->maxChars(), 8);
    auto start = std::dynamic_pointer_cast<StateButton>(panel->getChildByName("startBtn"));
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->upLook(), nullptr);
    EXPECT_NE(start->overLook(), nullptr);
    EXPECT_NE(start->downLook(), nullptr);
    EXPECT_NE(start->hitLook(), nullptr);
    auto close = std::dynamic_pointer_cast<StateButton>(panel->getChildByName("closeBtn"));
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->hitLook(), nullptr);
    // Moving to this label leaves the range of closeBtn, so the panel drops it at once, without
    // waiting for a frame to pass.
    panel->stopAt("hidden");
    EXPECT_EQ(panel->getChildByName("closeBtn"), nullptr);
}

TEST_F(Library, RegisteredClassIsMadeWithItsTimelineBeforeItsHookRuns) {
    ASSERT_TRUE(lib.loadString(kEnemyFile, "enemy.json").empty());
    Ref<DisplayObject> made = lib.create("enemy.testLv1");
    auto enemy = std::dynamic_pointer_cast<TestEnemy>(made);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->builtCalls, 1);
    // piece1 is not counted, since its range begins at frame 30.
    EXPECT_EQ(enemy->childrenWhenBuilt, 2) << "weak and body exist on frame 1";
    ASSERT_NE(enemy->body, nullptr);
    // The drawing "blob" has a single piece of geometry, so the child is the Shape itself and not
    // a Sprite around it.
    EXPECT_NE(std::dynamic_pointer_cast<Shape>(enemy->body), nullptr);
    EXPECT_EQ(enemy->totalFrames(), 40);
    EXPECT_EQ(enemy->getChildAt(0)->name(), "weak");
    // The flag is set on the symbol objects.TestZone and reaches the instance placed in the enemy;
    // body comes from a drawing and has no such flag.
    EXPECT_TRUE(enemy->getChildByName("weak")->hitZone());
    EXPECT_FALSE(enemy->body->hitZone());
    EXPECT_TRUE(lib.isTimelineClip("enemy.testLv1"));
    EXPECT_FALSE(lib.isTimelineClip("objects.TestZone"));

    // Frame 6 lies halfway between the keys at 1 and 11: y goes from 0 to -10 and gives -5, alpha
    // goes from 1 to 0.5 and gives 0.75.
    enemy->stopAt(6);
    EXPECT_DOUBLE_EQ(enemy->body->y(), -5);
    EXPECT_DOUBLE_EQ(enemy->body->alpha(), 0.75);

    int destroyed = 0;
    // The listener goes on before the playhead moves, because the script of frame 35 raises the
    // event as soon as that frame is entered.
    enemy->addEventListener("destroy", [&](Event&) { ++destroyed; });
    enemy->playFrom("killed");
    EXPECT_EQ(enemy->getChildByName("body"), nullptr);
    ASSERT_NE(enemy->getChildByName("piece1"), nullptr);
    // A jump runs the script of the frame it lands on, so one jump to 35 gives exactly one event.
    // The "stop" on frame 40 has not been reached.
    enemy->playFrom(35);
    EXPECT_EQ(destroyed, 1);

    Ref<TimelineClip> other = lib.createClip("enemy.testLv1");
    // Compares the timeline pointers, not their contents: a second instance must not build a
    // definition of its own.
    EXPECT_EQ(other->timeline(), enemy->timeline()) << "instances of a symbol share one timeline";
}

TEST_F(Library, DrawingsImagesAndThePlaceholderSquare) {
    ASSERT_TRUE(lib.loadString(kEnemyFile, "enemy.json").empty());
    auto blob = std::dynamic_pointer_cast<Shape>(lib.createDrawing("blob"));
    ASSERT_NE(blob, nullptr);
    // A Shape keeps its drawing as a list of commands, so the fill, the line and the circle are
    // looked for by kind, whatever their order.
    const auto& cmds = blob->graphics().commands();
    auto has = [&](GraphicsCommand::Kind k) {
        return std::any_of(cmds.begin(), cmds.end(), [&](const GraphicsCommand& c) { return c.kind == k; });
    };
    EXPECT_TRUE(has(GraphicsCommand::Kind::beginFill));
    EXPECT_TRUE(has(GraphicsCommand::Kind::lineStyle));
    EXPECT_TRUE(has(GraphicsCommand::Kind::drawCircle));

    auto mixed = std::dynamic_pointer_cast<Sprite>(lib.createDrawing("mixed"));
    // A drawing with several pieces becomes a Sprite with one child per piece, in the order of the
    // file.
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->numChildren(), 3);
    EXPECT_NE(std::dynamic_pointer_cast<Shape>(mixed->getChildAt(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TextField>(mixed->getChildAt(1)), nullptr);
    // No lookup is set yet, so the image piece shows the placeholder: 32 pixels wide, opaque red,
    // and stretched to the width of 64 that the file asks for.
    auto placeholder = std::dynamic_pointer_cast<Bitmap>(mixed->getChildAt(2));
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(placeholder->pixelBuffer(), nullptr);
    EXPECT_EQ(placeholder->pixelBuffer()->width(), 32);
    EXPECT_EQ(placeholder->pixelBuffer()->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(placeholder->width(), 64) << "an image with a size is scaled to it";

    std::vector<std::string> asked;
    auto spark = make<PixelBuffer>(8, 4, true, 0xFF00FF00);
    // The lookup arrives after the file was loaded and still takes effect on the next drawing
    // made, so images are resolved on creation. The names asked for are recorded to show that one
    // image costs one question.
    lib.setImageLookup([&](const std::string& name) {
        asked.push_back(name);
        return name == "spark" ? spark : nullptr;
    });
    auto withImage = std::dynamic_pointer_cast<Sprite>(lib.createDrawing("mixed"));
    // The bitmap must hold the very buffer the lookup gave, not a copy of it.
    EXPECT_EQ(std::dynamic_pointer_cast<Bitmap>(withImage->getChildAt(2))->pixelBuffer(), spark);
    EXPECT_EQ(asked, std::vector<std::string>{"spark"});
}

// A drawing of one text or one image drawn away from its origin keeps that offset where a
// symbol places it: the placement moves the drawing, not the piece inside it.
TEST_F(Library, ALoneTextOrImageKeepsItsOffsetWherePlaced) {
    const char* file = R"({
  "drawings": {"d.digit": [{"text": "7", "x": -11, "y": -17, "size": 28, "width": 22}],
               "d.picture": [{"image": "spark", "x": 5, "y": -4, "width": 8, "height": 4}],
               "d.plain": [{"text": "0", "size": 28, "width": 22}]},
  "symbols": {"s.Plate": {"frames": 1, "children": [{"draw": "d.digit", "x": 100, "y": 50},
                                                         {"draw": "d.picture", "x": 100, "y": 50},
                                                         {"draw": "d.plain", "x": 100, "y": 50}]}}
})";
    ASSERT_TRUE(lib.loadString(file, "lone.json").empty());
    Ref<TimelineClip> plate = lib.createClip("s.Plate");
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->numChildren(), 3);
    struct Case {
        int child;
        double left, top;
    };
    // The expected corner is the placement plus the piece's own offset: 100 - 11 = 89 and 50 - 17
    // = 33 for the text, 100 + 5 = 105 and 50 - 4 = 46 for the picture. The plain text has no
    // offset and stays at 100, 50.
    for (const Case& c : {Case{0, 89, 33}, Case{1, 105, 46}, Case{2, 100, 50}}) {
        // Bounds are taken in the plate's coordinates, so they include the placement as well as
        // any offset inside the drawing.
        const Rectangle r = plate->getChildAt(c.child)->getBounds(plate.get());
        EXPECT_DOUBLE_EQ(r.x, c.left) << "child " << c.child;
        EXPECT_DOUBLE_EQ(r.y, c.top) << "child " << c.child;
    }
    EXPECT_NE(std::dynamic_pointer_cast<TextField>(plate->getChildAt(2)), nullptr)
        << "a lone text at the origin is still the drawing itself";
}

// Image names the archive lacks are said once the archive is there: one line per name, at its
// first use, with the file, the symbol or drawing and the field.
TEST_F(Library, ImagesTheArchiveLacksAreNamedOnceEach) {
    const char* file = R"({
  "drawings": {"d.withImages": [{"image": "spark"}, {"image": "ghost"}]},
  "symbols": {
    "s.Button": {"base": "StateButton", "states": {"up": {"image": "ghost"}, "down": {"image": "lamp"}}},
    "s.Panel": {"base": "Sprite", "children": [{"draw": "d.withImages"}, {"name": "pic", "image": "moon"},
                                               {"image": "spark"}]}
  }
})";
    ASSERT_TRUE(lib.loadString(file, "images.json").empty());
    EXPECT_TRUE(lib.checkImages().empty()) << "without a lookup there is nothing to check against";

    auto spark = make<PixelBuffer>(8, 4, true, 0xFF00FF00);
    // Only "spark" is known, which leaves "ghost", "lamp" and "moon" to be reported.
    lib.setImageLookup([&](const std::string& name) { return name == "spark" ? spark : nullptr; });
    ::testing::internal::CaptureStderr();
    std::vector<SymbolError> faults = lib.checkImages();
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    for (const SymbolError& e : faults) lines.push_back(e.text());
    const std::string tail = " in the image archive; it shows the placeholder";
    // "ghost" is used by the drawing and again by the button's up state, but is named only under
    // the drawing, since drawings come before symbols. The button is therefore listed for "lamp"
    // alone.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "images.json: \"d.withImages\": /drawings/d.withImages/1/image: no image \"ghost\"" + tail,
                         "images.json: \"s.Button\": /symbols/s.Button/states/down: no image \"lamp\"" + tail,
                         "images.json: \"s.Panel\": /symbols/s.Panel/children/1/image: no image \"moon\"" + tail,
                     }));
    // The same faults that are returned also go to stderr, one line each with a prefix, in the
    // same order.
    EXPECT_EQ(said, "symbols: " + lines[0] + "\nsymbols: " + lines[1] + "\nsymbols: " + lines[2] + "\n");
}

TEST_F(Library, UnknownNamesGiveNullAndOneLineEach) {
    testing::internal::CaptureStderr();
    // The same unknown name is asked for three times, through both create and createClip, and must
    // give one line in all, so the library has to remember what it has reported.
    EXPECT_EQ(lib.create("enemy.nobody"), nullptr);
    EXPECT_EQ(lib.create("enemy.nobody"), nullptr);
    EXPECT_EQ(lib.createClip("enemy.nobody"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("enemy.nobody"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(lib.has("enemy.nobody"));
}

TEST_F(Library, TimelineOfAGoneLibraryMakesNoMoreChildren) {
    Ref<TimelineClip> clip;
    {
        // The library goes at the end of this block while the clip lives on. The clip's timeline
        // must not reach into it afterwards.
        SymbolLibrary shortLived;
        ASSERT_TRUE(shortLived.loadString(kEnemyFile, "enemy.json").empty());
        clip = shortLived.createClip("enemy.testLv1");
    }
    ASSERT_NE(clip, nullptr);
    // The playhead still moves to frame 30, but piece1, which would begin there, cannot be made
    // any more and is left out.
    clip->stopAt("killed");
    EXPECT_EQ(clip->getChildByName("piece1"), nullptr);
    EXPECT_EQ(clip->currentFrame(), 30);
}

TEST_F(Library, SpriteBasedClassIsToldOnceItsChildrenExist) {
    ASSERT_TRUE(lib.loadString(R"({
      "drawings": {"box": [{"rect": [0, 0, 10, 10], "fill": "#000000"}]},
      "symbols": {"ui.TestPanel": {"base": "TestPanel",
                  "children": [{"name": "a", "draw": "box"}, {"name": "b", "draw": "box"}]}}
    })", "panel.json").empty());
    auto panel = std::dynamic_pointer_cast<TestPanel>(lib.create("ui.TestPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->builtCalls, 1);
    // Both children must be in place before the hook, just as for a clip, although a Sprite has no
    // frames to enter.
    EXPECT_EQ(panel->childrenWhenBuilt, 2);
}
