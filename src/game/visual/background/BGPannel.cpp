/*
 * Keeps one picture and a changing set of randomly placed decorations on a scrolling panel.
 * Subclasses swap the picture with showPicture and then, on the turns that need it, call
 * refreshDecorations, which picks a set by the shared section. The random methods place images
 * through addMiscObjects, whose record lets freeMiscObjects remove them on the next refresh.
 */
#include "game/visual/background/BGPannel.h"

#include "game/visual/ImageSource.h"
#include "platform/core/Rng.h"

namespace varnholt {

int BGPannel::section = 0;
int BGPannel::level = 0;

namespace {
// A whole random number from 0 to n.
int wholeUpTo(int n) { return int(vh::Rng::next() * (n + 1)); }
}  // namespace

// The counters are static, so building a panel also resets them for panels that already exist.
BGPannel::BGPannel() {
    section = 0;
    level = 0;
}

// The new picture is added last and covers decorations already on the panel until
// refreshDecorations places a fresh set.
void BGPannel::showPicture(const std::string& name, double x, double y) {
    if (backgImage && backgImage->parent() == this) removeChild(backgImage.get());
    backgImage = ImageSource::getImage(name);
    backgImage->setX(x);
    backgImage->setY(y);
    backgImage->setWidth(PICTURE_WIDTH);
    backgImage->setHeight(PICTURE_HEIGHT);
    addChild(backgImage);
}

void BGPannel::addMiscObjects(const vh::Ref<vh::DisplayObject>& image) {
    if (!image) return;
    const double px = backgImage ? backgImage->x() : 0, py = backgImage ? backgImage->y() : 0;
    const double pw = backgImage ? backgImage->width() : PICTURE_WIDTH;
    const double ph = backgImage ? backgImage->height() : PICTURE_HEIGHT;
    const double r1 = vh::Rng::next();
    const double r2 = vh::Rng::next();
    // The free span keeps the image inside the picture: at x -30 and width 860, an image 60 wide
    // lands between -30 and 770.
    image->setX(px + (pw - image->width()) * r1);
    image->setY(py + (ph - image->height()) * r2);
    addChild(image);
    miscobjects.push_back(image);
}

void BGPannel::freeMiscObjects() {
    for (auto& o : miscobjects) {
        if (o->parent() == this) removeChild(o.get());
    }
    miscobjects.clear();
}

void BGPannel::addWithChance(const std::string& name, double chance) {
    // The image is fetched only when the draw succeeds. Placing it then takes two more draws, so
    // the outcome shifts the later random sequence.
    if (vh::Rng::next() < chance) addMiscObjects(ImageSource::getImage(name));
}

void BGPannel::addScaled(const std::string& name, double maxExtra) {
    auto image = ImageSource::getImage(name);
    const double s = 1 + maxExtra * vh::Rng::next();
    image->setScaleX(s);
    image->setScaleY(s);
    addMiscObjects(image);
}

void BGPannel::randomChainAndTorch() {
    addWithChance("pipe", 0.8);
    addWithChance("pipe", 0.6);
    addWithChance("chain", 0.5);
    addWithChance("torch", 0.5);
    addWithChance("torch", 0.3);
}

void BGPannel::randomSparkle() {
    // Drawn once, so both chances below use the same crystal: a draw of 0.6 gives int(2.4) = 2,
    // hence "crystal3".
    const std::string crystal = "crystal" + std::to_string(1 + wholeUpTo(3));
    addWithChance("sparkle2", 0.8);
    addWithChance("sparkle1", 0.5);
    addWithChance(crystal, 0.5);
    addWithChance(crystal, 0.3);
}

void BGPannel::randomCloud() {
    addScaled("cloud", 3);
    if (vh::Rng::next() < 0.8) addScaled("cloud", 3);
    if (vh::Rng::next() < 0.5) addScaled("cloud", 3);
}

void BGPannel::randomCloudAlot() {
    for (int i = 0; i < 3; ++i) addScaled("cloud", 5);
}

void BGPannel::randomStar() {
    addWithChance("star" + std::to_string(1 + wholeUpTo(5)), 0.7);
    addWithChance("star" + std::to_string(1 + wholeUpTo(5)), 0.6);
}

void BGPannel::refreshDecorations() {
    freeMiscObjects();
    switch (section) {
        case 1: randomChainAndTorch(); break;
        case 2: randomSparkle(); break;
        case 3: randomCloud(); break;
        case 4: randomStar(); break;
        default: break;
    }
}

}  // namespace varnholt
