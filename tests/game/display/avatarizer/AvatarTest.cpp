/*
 * Tests avatars: bitmaps that stand in for animated clips, their masters. Bitmapifier renders a
 * master's frames once into a shared cache under a key, and each scheduler frame the avatars copy
 * position, scale and current frame from their masters. A counting rasterizer replaces the real
 * one, so the tests can tell a cache hit from a new rendering without looking at pixels. The later
 * tests drive a game being that owns an avatar and passes its visibility on to it. Cache, avatar
 * list and rasterizer are shared state that the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include "game/display/avatarizer/Avatar.h"
#include "game/display/avatarizer/Bitmapifier.h"
#include "game/display/avatarizer/ChangeDepthEvent.h"
#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/beings/AvatarizedDisplayedBeign.h"
#include "platform/display/BitmapRasterizer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/timeline/TimelineBuilder.h"

namespace varnholt {
namespace {

// Counts renderings and remembers the last transform.
struct CountingRasterizer : vh::BitmapRasterizer {
    void draw(vh::PixelBuffer& target, const vh::DisplayObject&, const vh::Matrix& matrix, const vh::ColorTransform*,
              bool) override {
        // No pixels are drawn; the tests need only the number of calls and the matrix used.
        ++draws;
        last = matrix;
        target.touch();
    }
    int draws = 0;
    vh::Matrix last;
};

// A clip of `frames` frames with a 40 by 20 box at (-20, -10).
vh::Ref<vh::TimelineClip> clipOf(int frames, const std::string& symbol) {
    // The symbol becomes the cache key, so two clips with the same symbol share their frames. The
    // box is placed off the origin to make the frame offsets visible in the results.
    auto c = vh::make<vh::TimelineClip>(vh::TimelineBuilder(frames, symbol).build());
    auto box = vh::make<vh::Shape>();
    box->graphics().beginFill(0x336699);
    box->graphics().drawRect(-20, -10, 40, 20);
    c->addChild(box);
    return c;
}

class Avatars : public ::testing::Test {
protected:
    void SetUp() override {
        fm = vh::make<FrameMaster>();
        // Ties the avatar refresh to this test's scheduler, so that fm->onFrame() updates the
        // avatars.
        Bitmapifier::instance().attachTo(*fm);
        raster = std::make_shared<CountingRasterizer>();
        // The rasterizer that was installed before is kept and put back in TearDown, so later
        // tests do not draw into the counter.
        previous = vh::BitmapRasterizer::install(raster);
        Bitmapifier::clearAllData();
    }
    void TearDown() override {
        // Clips are ended and released before the cached frames they may be showing are cleared.
        CoreClip::destroyAll();
        CoreClip::releaseEnded();
        Bitmapifier::clearAllData();
        vh::BitmapRasterizer::install(previous);
    }

    vh::Ref<Avatar> avatarOf(vh::TimelineClip& master, const std::string& suffix = "", bool isStatic = false) {
        auto a = vh::make<Avatar>();
        EXPECT_TRUE(a->init(master, suffix, isStatic));
        return a;
    }

    vh::Ref<FrameMaster> fm;
    std::shared_ptr<CountingRasterizer> raster;
    std::shared_ptr<vh::BitmapRasterizer> previous;
    vh::Ref<vh::Sprite> layer = vh::make<vh::Sprite>();
};

TEST_F(Avatars, FramesAreRenderedOncePerKey) {
    auto m1 = clipOf(5, "test.five");
    auto m2 = clipOf(5, "test.five");
    layer->addChild(m1);
    layer->addChild(m2);
    auto a1 = avatarOf(*m1);
    EXPECT_EQ(raster->draws, 5);
    auto a2 = avatarOf(*m2);
    EXPECT_EQ(raster->draws, 5);
    // Frames are stored under their timeline numbers, which start at 1, so five frames take six
    // entries and entry 0 stays empty.
    ASSERT_EQ(Bitmapifier::basicAnims["test.five"]->size(), 6u);
    EXPECT_FALSE((*Bitmapifier::basicAnims["test.five"])[0].data);
    // The suffix is part of the key: "test.five90" is a separate set, so five more renderings
    // follow.
    auto a3 = avatarOf(*m2, "90");
    EXPECT_EQ(raster->draws, 10);
    EXPECT_EQ(a3->clipString, "test.five90");
}

TEST_F(Avatars, RefreshShowsTheMastersFrameBelowIt) {
    auto m = clipOf(5, "test.follow");
    layer->addChild(m);
    auto a = avatarOf(*m);
    EXPECT_EQ(layer->getChildIndex(a.get()) + 1, layer->getChildIndex(m.get()));
    const auto& frames = *Bitmapifier::basicAnims["test.follow"];
    EXPECT_EQ(frames[3].x, -20);
    EXPECT_EQ(frames[3].y, -10);
    m->stopAt(3);
    m->setX(100);
    m->setY(50);
    fm->onFrame();
    EXPECT_EQ(a->pixelBuffer(), frames[3].data);
    // The master's position plus the frame's offset: 100 - 20 = 80 and 50 - 10 = 40.
    EXPECT_EQ(a->x(), 80);
    EXPECT_EQ(a->y(), 40);
}

TEST_F(Avatars, ScaledMasterIsRenderedAtScaleOneAndShownScaled) {
    auto m = clipOf(2, "test.scaled");
    m->setScaleX(2);
    m->setScaleY(2);
    layer->addChild(m);
    auto a = avatarOf(*m);
    // The frame is rendered at scale 1 even though the master stands at 2, and shifted by 20 so
    // that the box's left edge at -20 falls on pixel 0. The cached bitmap can thus serve masters
    // of any scale.
    EXPECT_EQ(raster->last.a, 1);
    EXPECT_EQ(raster->last.tx, 20);
    EXPECT_EQ(m->scaleX(), 2);
    m->stopAt(1);
    fm->onFrame();
    EXPECT_EQ(a->scaleX(), 2);
    // The offset grows with the scale: -20 * 2 = -40, and -10 * 2 = -20 below.
    EXPECT_EQ(a->x(), -40);
    EXPECT_EQ(a->y(), -20);
}

TEST_F(Avatars, RenderRectServesClipsOfSeveralFramesOnly) {
    auto several = clipOf(3, "test.rectSeveral");
    auto one = clipOf(1, "test.rectOne");
    layer->addChild(several);
    layer->addChild(one);
    for (auto& m : {several, one}) {
        auto a = vh::make<Avatar>();
        a->setRenderRect(vh::Rectangle(-5, -5, 10, 10));
        a->init(*m);
    }
    const auto& s = *Bitmapifier::basicAnims["test.rectSeveral"];
    // Buffers are one pixel wider than the area: 10 becomes 11 here, and the full box of 40
    // becomes 41 for the single frame, which ignores the rectangle.
    EXPECT_EQ(s[1].data->width(), 11);
    EXPECT_EQ(s[1].x, -5);
    const auto& o = *Bitmapifier::basicAnims["test.rectOne"];
    // A clip of one frame is stored at entry 0, without the empty entry that longer clips have in
    // front.
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].data->width(), 41);
}

TEST_F(Avatars, RefreshListSurvivesDestroysAnywhere) {
    std::vector<vh::Ref<vh::TimelineClip>> masters;
    std::vector<vh::Ref<Avatar>> avatars;
    // The count covers all avatars in the process, so the test compares differences and not
    // absolute numbers.
    const int before = Avatar::avatarCount();
    for (int i = 0; i < 3; ++i) {
        masters.push_back(clipOf(2, "test.list"));
        layer->addChild(masters.back());
        avatars.push_back(avatarOf(*masters.back()));
    }
    EXPECT_EQ(Avatar::lastAvatar(), avatars[2].get());
    // Takes one out of the middle; both neighbours must still be reached by the refresh, at 300 -
    // 20 and 200 - 20.
    avatars[1]->destroy();
    EXPECT_EQ(Avatar::avatarCount(), before + 2);
    masters[0]->setX(300);
    masters[2]->setX(200);
    fm->onFrame();
    EXPECT_EQ(avatars[0]->x(), 280);
    EXPECT_EQ(avatars[2]->x(), 180);
    vh::Event destroyed("destroyed");
    // The master's event alone ends the avatar, without waiting for a frame, and the end of the
    // list moves back to the first one.
    masters[2]->dispatchEvent(destroyed);
    EXPECT_TRUE(avatars[2]->ended());
    EXPECT_EQ(Avatar::lastAvatar(), avatars[0].get());
    // A master that is simply gone ends its avatar at the next refresh.
    layer->removeChild(masters[0].get());
    // The layer's reference and this one both have to go. The avatar itself must not keep its
    // master alive, or it would never notice the loss.
    masters[0].reset();
    fm->onFrame();
    EXPECT_TRUE(avatars[0]->ended());
    EXPECT_EQ(Avatar::avatarCount(), before);
}

TEST_F(Avatars, ParkedAvatarIsStillRefreshedAndComesBackBelowItsMaster) {
    auto m = clipOf(2, "test.parked");
    // Something below the master, so that "directly below the master" and "depth 0" are different
    // places for the last check.
    layer->addChild(vh::make<vh::Sprite>());
    layer->addChild(m);
    auto a = avatarOf(*m);
    a->similiDestroy();
    EXPECT_EQ(a->parent(), nullptr);
    m->setX(50);
    fm->onFrame();
    // Out of the layer, but still in the refresh list: 50 - 20 = 30.
    EXPECT_EQ(a->x(), 30);
    a->similiInit();
    EXPECT_EQ(a->parent(), layer.get());
    EXPECT_EQ(layer->getChildIndex(a.get()) + 1, layer->getChildIndex(m.get()));
    ChangeDepthEvent depth(0);
    m->dispatchEvent(depth);
    EXPECT_EQ(layer->getChildIndex(a.get()), 0);
}

TEST_F(Avatars, StaticAvatarOfOneFrameTakesTheMastersPlace) {
    auto m = clipOf(1, "test.static");
    m->setX(10);
    layer->addChild(m);
    auto a = avatarOf(*m, "", true);
    // With a single frame and a fixed position the master has nothing left to contribute, so it
    // leaves the layer. The avatar stays at 10 - 20 = -10 wherever the master goes.
    EXPECT_EQ(m->parent(), nullptr);
    EXPECT_EQ(a->x(), -10);
    m->setX(300);
    fm->onFrame();
    EXPECT_EQ(a->x(), -10);
}

TEST_F(Avatars, StaticAvatarOfSeveralFramesStaysButFollowsTheFrame) {
    auto m = clipOf(3, "test.staticSeveral");
    m->setX(100);
    layer->addChild(m);
    auto a = avatarOf(*m, "", true);
    const auto& frames = *Bitmapifier::basicAnims["test.staticSeveral"];
    m->setX(400);
    m->stopAt(2);
    fm->onFrame();
    // The position is the one from init, not the 400 set later, while the frame shown still
    // follows the master. That is why the master remains in the layer here.
    EXPECT_EQ(a->x(), 100 - 20);
    EXPECT_EQ(a->pixelBuffer(), frames[2].data);
    EXPECT_EQ(m->parent(), layer.get());
}

TEST_F(Avatars, MasterWithoutParentGetsNoAvatar) {
    auto m = clipOf(2, "test.orphan");
    const int before = Avatar::avatarCount();
    auto a = vh::make<Avatar>();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(a->init(*m));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(Avatar::avatarCount(), before);
    EXPECT_EQ(raster->draws, 0);
    // A refresh after the failed init must not touch the avatar that never joined the list.
    fm->onFrame();
}

// A four-frame being whose using-declarations make the inherited members public, so the tests can
// set the key and the switch before init and look at the avatar.
class Shot : public AvatarizedDisplayedBeign {
public:
    Shot() {
        setTimeline(vh::TimelineBuilder(4, "test.shot").build());
        auto box = vh::make<vh::Shape>();
        box->graphics().beginFill(0xffcc00);
        box->graphics().drawRect(-4, -4, 8, 8);
        addChild(box);
    }
    using AvatarizedDisplayedBeign::avatar;
    using AvatarizedDisplayedBeign::avatarized;
    using AvatarizedDisplayedBeign::makeVisible;
    using AvatarizedDisplayedBeign::uniKey;
};

TEST_F(Avatars, AvatarizedBeingRoutesItsVisibilityToTheAvatar) {
    auto shot = vh::make<Shot>();
    layer->addChild(shot);
    shot->uniKey = "45";
    shot->init();
    ASSERT_TRUE(shot->avatar);
    // The qualified call skips the override and asks the being's own flag: the being is hidden
    // because its avatar is shown, while visible() answers for the avatar.
    EXPECT_FALSE(shot->vh::DisplayObject::visible());
    EXPECT_TRUE(shot->visible());
    EXPECT_EQ(layer->getChildIndex(shot->avatar.get()) + 1, layer->getChildIndex(shot.get()));
    shot->setVisible(false);
    EXPECT_FALSE(shot->avatar->vh::DisplayObject::visible());
    // Shows the being itself again, regardless of the avatar.
    shot->makeVisible();
    EXPECT_TRUE(shot->vh::DisplayObject::visible());
    shot->setVisible(true);

    shot->similiDestroy();
    EXPECT_EQ(shot->avatar->parent(), nullptr);
    EXPECT_FALSE(shot->visible());
    // The shot has to be back in the layer before similiInit, which places the avatar directly
    // below it.
    layer->addChild(shot);
    shot->similiInit();
    EXPECT_TRUE(shot->visible());
    EXPECT_EQ(layer->getChildIndex(shot->avatar.get()) + 1, layer->getChildIndex(shot.get()));

    // Holds its own reference, because destroy() clears the shot's and the ended avatar could not
    // be checked otherwise.
    auto avatar = shot->avatar;
    shot->destroy();
    EXPECT_TRUE(avatar->ended());
    EXPECT_FALSE(shot->avatar);
}

TEST_F(Avatars, SwitchIsReadAtInitAndShotsShareFramesPerRotation) {
    auto a = vh::make<Shot>(), b = vh::make<Shot>(), c = vh::make<Shot>(), off = vh::make<Shot>();
    for (auto& s : {a, b, c, off}) layer->addChild(s);
    a->uniKey = b->uniKey = "90";
    c->uniKey = "180";
    a->init();
    b->init();
    // Both shots have the key "90", so the four frames are rendered once; "180" then adds another
    // four.
    EXPECT_EQ(raster->draws, 4);
    c->init();
    EXPECT_EQ(raster->draws, 8);
    off->avatarized = false;
    off->init();
    EXPECT_FALSE(off->avatar);
    // Turning the switch on after init creates nothing; the shot stays visible as itself.
    off->avatarized = true;
    EXPECT_FALSE(off->avatar);
    EXPECT_TRUE(off->vh::DisplayObject::visible());
}

TEST_F(Avatars, AvatarsShowWhereTasksLeftTheirMasters) {
    auto shot = vh::make<Shot>();
    layer->addChild(shot);
    shot->init();
    shot->vX = 5;
    // A later task of the same frame moves the shot again: the avatar shows the end state.
    auto later = FrameTask::create([&] { shot->setY(shot->y() + 7); });
    fm->onFrame();
    EXPECT_EQ(shot->x(), 5);
    // The avatars are refreshed after all tasks of the frame, so both moves count: 5 - 4 across
    // and 7 - 4 down, with -4 as the box's offset.
    EXPECT_EQ(shot->avatar->x(), 5 - 4);
    EXPECT_EQ(shot->avatar->y(), 7 - 4);
    // The task refers to the local shot by reference, so it is switched off before the shot goes
    // out of scope.
    later->setEnabled(false);
}

}  // namespace
}  // namespace varnholt
