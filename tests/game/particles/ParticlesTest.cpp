/*
 * Checks how a clip breaks into flying pieces: which children take part, which way they go, and
 * when each one ends. ParticlesCast gathers the pieces of a clip and launches them, while
 * ParticleHandle carries one piece through its flight. Pieces move out of the clip into a static
 * container layer, which must be set first; without it nothing flies. The tests read speeds right
 * after the launch and then step frames to follow the fall.
 */
#include "game/particles/ParticlesCast.h"

#include "game/display/EngineFixture.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace varnholt;

namespace {

struct Particles : test::EngineFixture {
    vh::Ref<vh::Sprite> layer = vh::make<vh::Sprite>();
    vh::Ref<vh::Sprite> clip = vh::make<vh::Sprite>();

    void SetUp() override {
        EngineFixture::SetUp();
        stage->addChild(layer);
        layer->setY(100);
        // The container is static, so each test puts its own new layer in place of the one left by
        // the test before.
        ParticleHandle::particleContainer = layer;
        clip->setX(300);
        clip->setY(200);
        layer->addChild(clip);
    }
    vh::Ref<vh::Sprite> piece(double x, double y) {
        auto p = vh::make<vh::Sprite>();
        p->setX(x);
        p->setY(y);
        clip->addChild(p);
        return p;
    }
};

TEST_F(Particles, EveryVisiblePieceFliesAndTheClipHides) {
    auto a = piece(10, 0), b = piece(-10, 0), c = piece(0, 10), d = piece(0, -10);
    auto hidden = piece(5, 5);
    hidden->setVisible(false);
    auto transparent = piece(5, -5);
    transparent->setAlpha(0);
    clip->addChild(vh::make<vh::Shape>());
    ParticlesCast burst(*clip, 0, -4, 3);
    // Four of the seven children fly. The invisible piece, the fully transparent one and the bare
    // Shape are passed over.
    EXPECT_EQ(burst.particles.size(), 4u);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(hidden->parent(), clip.get());
    EXPECT_EQ(transparent->parent(), clip.get());
    // Moved into the particle layer where they were on screen.
    EXPECT_EQ(a->parent(), layer.get());
    // The clip stands at 300 in the layer and the piece at 10 in the clip, which makes 310. The
    // layer's own offset of 100 doesn't enter, as both positions are measured inside the layer.
    EXPECT_EQ(a->x(), 310);
    EXPECT_EQ(a->y(), 200);
}

TEST_F(Particles, PiecesFlyAwayFromTheOrigin) {
    struct Case {
        double x, y, scaleX;
        double vxMin, vxMax, vy;
    };
    // Base speed 3, added vertical velocity -4: the radial part lies in [3, 9).
    const Case cases[] = {
        {10, 0, 1, 3, 9, -4},
        {-10, 0, 1, -9, -3, -4},
        {10, 0, -1, -9, -3, -4},
    };
    // The third case mirrors the clip: a piece at 10 with scale -1 appears on the left, so it must
    // fly left as well. The piece keeps the mirrored scale after it has left the clip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * c.scaleX);
        if (clip->numChildren() > 0) clip->removeChildren();
        clip->setScaleX(c.scaleX);
        auto p = piece(c.x, c.y);
        ParticlesCast burst(*clip, 0, -4, 3);
        ASSERT_EQ(burst.particles.size(), 1u);
        const auto& h = *burst.particles[0];
        EXPECT_GE(h.vX, c.vxMin);
        EXPECT_LT(h.vX, c.vxMax);
        EXPECT_NEAR(h.vY, c.vy, 1e-12);
        EXPECT_GE(h.vRot, -3);
        EXPECT_LT(h.vRot, 3);
        EXPECT_EQ(p->scaleX(), c.scaleX);
    }
    // The second draw sets the radial speed, 2 + 0.25 * 4 = 3, straight down for a piece at (0,
    // 10), so vX is just the added 1. The third sets the spin: -3 + 0.75 * 6 = 1.5. The first has
    // no part in the values checked.
    vh::Rng::script({0.5, 0.25, 0.75});
    if (clip->numChildren() > 0) clip->removeChildren();
    clip->setScaleX(1);
    piece(0, 10);
    ParticlesCast burst(*clip, 1, 0, 2);
    EXPECT_NEAR(burst.particles[0]->vX, 1, 1e-12);
    EXPECT_NEAR(burst.particles[0]->vY, 2 + 0.25 * 4, 1e-12);
    EXPECT_NEAR(burst.particles[0]->vRot, 1.5, 1e-12);
}

TEST_F(Particles, FlightFallsWithFrictionAndEndsBelowTheScreen) {
    auto p = piece(0, 10);
    auto h = ParticleHandle::create(p);
    h->cast(0, 0);
    const double y0 = p->y();
    // The first frame after the launch leaves the piece in place; it starts to fall in the second.
    frames(1);
    EXPECT_EQ(p->y(), y0);
    frames(1);
    EXPECT_DOUBLE_EQ(p->y(), y0 + 0.495);
    frames(200);
    EXPECT_TRUE(h->ended());
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(Particles, ClearingTheRunOrDestroyingThePieceEndsTheParticle) {
    auto p = piece(0, 10), q = piece(10, 0);
    auto hp = ParticleHandle::create(p), hq = ParticleHandle::create(q);
    vh::Event destroy("destroy");
    q->dispatchEvent(destroy);
    EXPECT_TRUE(hq->ended());
    EXPECT_EQ(q->parent(), nullptr);
    send("destroyAllCoreClips");
    EXPECT_TRUE(hp->ended());
    // Both pieces are gone from the layer, and the clip is the one child left.
    EXPECT_EQ(layer->numChildren(), 1);
    // Two more frames run to show that ended particles can be stepped past without trouble.
    frames(2);
}

TEST_F(Particles, WithoutAContainerNothingFlies) {
    ParticleHandle::particleContainer.reset();
    auto p = piece(10, 0);
    ParticlesCast burst(*clip);
    ASSERT_EQ(burst.particles.size(), 1u);
    // A handle is still made for the piece, but it is over from the start and leaves the piece in
    // its clip.
    EXPECT_TRUE(burst.particles[0]->ended());
    EXPECT_EQ(p->parent(), clip.get());
}

}  // namespace
