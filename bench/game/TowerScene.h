#pragma once

// The scrolling tower of a run as a stand-alone scene, for the headless screenshot tool and
// the frame benchmark: the level's layer stack in the camera, scrolling at a given global
// speed, the tower pictures of the image archive, a lava edge with its fires, floating
// labels, life bars, explosion looks and particle bursts.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/display/advanced/ExtendedCam.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/display/visualHelper/LifeBar.h"
#include "game/display/visualHelper/PtsClip.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/ui/Launcher.h"
#include "game/management/GameplayMain.h"
#include "game/particles/ParticlesCast.h"
#include "game/support/EffectSymbols.h"
#include "game/visual/FireAnimation.h"
#include "game/visual/ImageSource.h"
#include "game/visual/LevelSprite.h"
#include "platform/archive/ImageCodec.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/Rng.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

namespace varnholt::bench {

// The archive's pictures decoded once; every fetch is a new bitmap sharing the pixels. Each
// keeps its entry's bytes, so that its straight pixels can go while a whole picture of them is
// held elsewhere (decoded again only if something reads them): a transparent picture's
// premultiplied pixels are prepared as it is loaded, and once the renderer holds the whole of
// one it lets its pixels go.
class ArchiveImages {
public:
    bool load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "tower: cannot read %s\n", path.c_str());
            return false;
        }
        vh::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto zip = vh::ZipArchive::openFromMemory(std::move(bytes));
        if (!zip) {
            std::fprintf(stderr, "tower: %s: %s\n", path.c_str(), zip.error().c_str());
            return false;
        }
        for (std::size_t i = 0; i < zip->entries().size(); ++i) {
            const std::string& name = zip->entries()[i].name;
            auto data = zip->read(i);
            if (!data) continue;
            auto image = vh::ImageCodec::decodeImage(data.value());
            if (!image) continue;
            std::string key = name.substr(name.find_last_of('/') + 1);
            key = key.substr(0, key.find_last_of('.'));
            auto buffer = std::make_shared<vh::PixelBuffer>(std::move(image.value()));
            buffer->setReload([bytes = std::make_shared<vh::Bytes>(std::move(data.value()))] {
                auto again = vh::ImageCodec::decodeImage(*bytes);
                return again ? std::move(again.value()) : vh::PixelImage();
            });
            // Drawn by the compositor from its premultiplied pixels, prepared now rather than
            // in the frame that first shows it; a transparent picture then keeps those alone.
            buffer->preparePremultiplied();
            if (!buffer->opaque()) buffer->releasePixels();
            pictures_[key] = std::move(buffer);
        }
        ImageSource::install([this](const std::string& key) -> vh::Ref<vh::DisplayObject> {
            auto it = pictures_.find(key);
            if (it == pictures_.end()) return nullptr;
            return vh::make<vh::Bitmap>(it->second, vh::PixelRounding::autoSnap, true);
        });
        return !pictures_.empty();
    }
    ~ArchiveImages() { ImageSource::reset(); }
    std::size_t size() const { return pictures_.size(); }

private:
    std::map<std::string, std::shared_ptr<vh::PixelBuffer>> pictures_;
};

class TowerScene {
public:
    static constexpr int LAVA_TOP = 440;

    // `speed` is the run's global speed; floor marks pass every `floorEvery` frames (0: none),
    // the first one `floorEvery` frames after the tower has left its ground floor (see
    // frame()).
    TowerScene(vh::Stage& stage, double speed, int floorEvery)
        : stage_(stage), floorEvery_(floorEvery) {
        FrameMaster& fm = FrameMaster::instance();
        fm.setPossibleModes({"interface", "playing", "paused", "generic"});
        fm.setCurrentMode("playing");

        root_ = vh::make<vh::Sprite>();
        stage.addChild(root_);
        GameplayMain::camera = ExtendedCam::create(root_.get());
        Launcher::instance = makeLauncher();
        LevelEventMonitor::numDoors = 0;
        level_ = vh::make<LevelSprite>();
        GameplayMain::levelContent = level_;
        EvntMed::inst().dispatchEvent(EventCache::event("initializeGameplay"));
        GameplayMain::camera->registerEnvironement(level_, false, true);
        level_->setY(-100);
        backTurns_.watch(*level_->bgLayer);
        sideTurns_.watch(*level_->layer2);
        ParticleHandle::particleContainer = level_->gameLayer;
        addLava();
        GameplayMain::globalSpeed = speed;
        GameplayMain::camera->camShake(1, 1, 1);
    }

    ~TowerScene() {
        EvntMed::inst().dispatchEvent(EventCache::event("destroyAllCoreClips"));
        GameplayMain::camera->purge();
        GameplayMain::camera->destroy();
        GameplayMain::camera.reset();
        GameplayMain::levelContent.reset();
        Launcher::instance.reset();
        stage_.removeChild(root_.get());
    }

    // One display frame of the run: the floors, the effects the run would make now (unless
    // the caller makes its own), then the stage's frame (timelines, the scheduler, frame
    // scripts).
    //
    // In a run the first floor mark is 500 m up: every panel of both walls has turned at
    // least once before it, so the tower has entered its first section on the ground floor.
    // The scene keeps that order whatever the pace: no floor mark passes until every panel
    // of the back wall and of the side walls has turned once. A pace faster than the walls
    // turn still skips what a run that fast would skip (a section is entered only on a turn
    // at its exact floor count, and the side walls show their outer pair from a panel's
    // third turn in a section).
    void frame(bool ownEffects = true) {
        ++frame_;
        if (floorEvery_ > 0) LevelEventMonitor::numDoors = groundLeftAt_ > 0 ? (frame_ - groundLeftAt_) / floorEvery_ : 0;
        for (auto& fire : fires_) fire->update();
        if (ownEffects && frame_ % 9 == 0) speedLabel();
        if (ownEffects && frame_ % 13 == 0) goldLabel();
        if (ownEffects && frame_ % 40 == 0) burst();
        if (ownEffects && frame_ % 25 == 0) ExplosionVisX::instanciateOne(120 + 560 * vh::Rng::next(), 120 + 200 * vh::Rng::next(),
                                                             *level_->effectsLayer);
        moveMonsters();
        stage_.advanceFrame();
        const bool backTurned = backTurns_.watch(*level_->bgLayer);
        const bool sideTurned = sideTurns_.watch(*level_->layer2);
        if (groundLeftAt_ == 0 && backTurned && sideTurned) groundLeftAt_ = frame_;
    }

    int frameNumber() const { return frame_; }
    // The frame in which the tower left its ground floor; 0 while it has not.
    int groundLeftAt() const { return groundLeftAt_; }
    const vh::Ref<LevelSprite>& level() const { return level_; }

    void speedLabel() {
        auto label = symbols_.library.createAs<PtsClip>("objects.speedAddClip");
        if (!label) return;
        place(*label, 150, 500, 80, 320);
        level_->effectsLayer->addChild(label);
        label->init2(5 + int(vh::Rng::next() * 40));
    }

    void goldLabel() {
        auto label = symbols_.library.createAs<PtsClipCash>("objects.ptsClipCashClip");
        if (!label) return;
        place(*label, 150, 500, 80, 320);
        level_->effectsLayer->addChild(label);
        static const int amounts[] = {25, 50, 100, 250, 500};
        label->init2(amounts[int(vh::Rng::next() * 5)]);
    }

    // A monster's drawing broken into six pieces around its origin.
    void burst() {
        auto clip = vh::make<vh::Sprite>();
        place(*clip, 180, 440, 120, 260);
        static const std::uint32_t colours[] = {0x6aa84f, 0x38761d, 0x93c47d, 0xb45f06, 0xe69138, 0x783f04};
        for (int i = 0; i < 6; ++i) {
            auto piece = vh::make<vh::Sprite>();
            const double a = i * M_PI / 3;
            piece->setX(std::cos(a) * 14);
            piece->setY(std::sin(a) * 14);
            auto& g = piece->graphics();
            g.lineStyle(2, 0x1f2a18);
            g.beginFill(colours[i]);
            g.moveTo(-9, -7);
            g.lineTo(11, -4);
            g.lineTo(6, 9);
            g.lineTo(-8, 6);
            g.lineTo(-9, -7);
            g.endFill();
            clip->addChild(piece);
        }
        level_->gameLayer->addChildAt(clip, 0);
        ParticlesCast(*clip, 0, -4, 3);
        level_->gameLayer->removeChild(clip.get());
    }

    // A few monsters hovering with their life bars.
    void addMonsters(int count) {
        for (int i = 0; i < count; ++i) {
            auto monster = vh::make<vh::Sprite>();
            auto& g = monster->graphics();
            g.lineStyle(2, 0x1f1030);
            g.beginFill(0x8e5bd6);
            g.drawEllipse(-28, -24, 56, 44);
            g.endFill();
            g.beginFill(0xffffff);
            g.drawCircle(-9, -8, 6);
            g.drawCircle(9, -8, 6);
            g.endFill();
            g.beginFill(0x1f1030);
            g.drawCircle(-8, -7, 2.5);
            g.drawCircle(10, -7, 2.5);
            g.endFill();
            monster->setX(200 + i * 200);
            monster->setY(150 + (i % 2) * 70);
            level_->gameLayer->addChild(monster);
            auto bar = symbols_.library.createAs<LifeBar>("objects.lifeBar");
            if (bar) {
                level_->effectsLayer->addChild(bar);
                bar->init2(monster);
                bar->diffY = -40;
                bar->update(i == 1 ? 0.25 : 0.8, i == 1);
                bars_.push_back(bar);
            }
            monsters_.push_back(monster);
        }
    }

private:
    // Counts a scroller's panel turns by its top panel, which changes with every turn (at
    // most one a frame). True once it has turned as many times as it has panels.
    struct TurnWatch {
        const ScrollingPanel* top = nullptr;
        std::size_t turns = 0;

        bool watch(const ScrollingBg& scroller) {
            const auto& panels = scroller.panels();
            if (panels.empty()) return false;
            const ScrollingPanel* now = panels.back().get();
            if (top && now != top) ++turns;
            top = now;
            return turns >= panels.size();
        }
    };

    static void place(vh::DisplayObject& o, double x0, double x1, double y0, double y1) {
        o.setX(x0 + (x1 - x0) * vh::Rng::next());
        o.setY(y0 + (y1 - y0) * vh::Rng::next());
    }

    void moveMonsters() {
        for (std::size_t i = 0; i < monsters_.size(); ++i) {
            monsters_[i]->setY(150 + (i % 2) * 70 + 12 * std::sin((frame_ + 20.0 * i) / 14));
        }
    }

    static vh::Ref<Launcher> makeLauncher() {
        auto launcher = vh::make<Launcher>();
        auto& g = launcher->graphics();
        g.lineStyle(2, 0x2e241a);
        g.beginFill(0x7f6a52);
        g.drawRoundRect(0, -150, 36, 150, 10, 10);
        g.endFill();
        g.beginFill(0xe8b21c);
        g.drawRect(8, -60, 20, 52);
        g.endFill();
        return launcher;
    }

    void addLava() {
        auto lava = vh::make<vh::Sprite>();
        auto& g = lava->graphics();
        g.beginFill(0x6b0f06);
        g.drawRect(-20, 40, 840, 200);
        g.endFill();
        g.beginFill(0xd8420e);
        g.drawRect(-20, 30, 840, 16);
        g.endFill();
        lava->setY(LAVA_TOP + 100);
        struct Fire {
            double sx, sy;
            int frames;
        };
        const Fire fires[] = {{3, 3, 6}, {2.5, 2.5, 3}, {3.5, 2, 3}, {2, 2.5, 4}, {2.5, 3, 5}, {2.7, 3.8, 7}};
        for (int i = 0; i < 6; ++i) {
            auto fire = vh::make<FireAnimation>(fires[i].sx, fires[i].sy, fires[i].frames);
            fire->setX(-30 + i * 140);
            fire->setY(50 - 96 * fires[i].sy * 0.5);
            lava->addChild(fire);
            fires_.push_back(fire);
        }
        level_->addChild(lava);
    }

    vh::Stage& stage_;
    int floorEvery_;
    int frame_ = 0;
    int groundLeftAt_ = 0;
    TurnWatch backTurns_, sideTurns_;
    // The effect and font symbols; the labels' bitmap-font texts make their font clips
    // through the asset registry, which creates from them while the scene lives.
    test::EffectSymbols symbols_;
    vh::Ref<vh::Sprite> root_;
    vh::Ref<LevelSprite> level_;
    std::vector<vh::Ref<FireAnimation>> fires_;
    std::vector<vh::Ref<vh::Sprite>> monsters_;
    std::vector<vh::Ref<LifeBar>> bars_;
};

}  // namespace varnholt::bench
