#include "game/utils/AssetsZipDispenser.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "platform/archive/PackageFiles.h"
#include "platform/archive/ZipArchive.h"
#include "platform/archive/ZipImageReader.h"
#include "platform/display/DisplayEvents.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt {

namespace {

struct State : vh::Object {
    vh::PackageFiles* files = nullptr;
    std::map<std::string, vh::Ref<vh::PixelBuffer>> _bmds;
    std::map<std::string, std::vector<vh::Ref<vh::Shape>>> _bmps;
    int _validFilesFound = 0;
    int _validFilesCompleted = 0;
    bool completed = false;
    vh::EventDispatcher _dispatcher;
};

State& state() {
    static State s;
    return s;
}

const vh::Ref<vh::PixelBuffer>& placeholder() {
    auto& bmds = state()._bmds;
    auto& err = bmds[AssetsZipDispenser::PLACEHOLDER_KEY];
    if (!err)
        err = std::make_shared<vh::PixelBuffer>(AssetsZipDispenser::PLACEHOLDER_SIZE,
                                               AssetsZipDispenser::PLACEHOLDER_SIZE, true,
                                               AssetsZipDispenser::PLACEHOLDER_COLOR);
    return err;
}

void complete() {
    State& s = state();
    if (s.completed) return;
    s.completed = true;
    vh::Event e(AssetsZipDispenser::COMPLETE);
    s._dispatcher.dispatchEvent(e);
}

void checkCompletion() {
    State& s = state();
    if (s._validFilesCompleted == s._validFilesFound) complete();
}

// A pooled shape is free while it is off the display tree; moving it from one container to
// another takes it off and puts it back, so it ends acquired. A shape freed with a container
// that leaves the stage is in use again when that container comes back.
void watchTree(const vh::Ref<vh::Shape>& shape) {
    vh::Shape* raw = shape.get();
    auto setFree = [raw](vh::Event& e) {
        if (e.target() == raw) raw->setName(AssetsZipDispenser::FREE);
    };
    auto setAcquired = [raw](vh::Event& e) {
        if (e.target() == raw) raw->setName(AssetsZipDispenser::ACQUIRED);
    };
    shape->addEventListener(vh::DisplayEvents::REMOVED, &state(), setFree);
    shape->addEventListener(vh::DisplayEvents::OFF_STAGE, &state(), setFree);
    shape->addEventListener(vh::DisplayEvents::ADDED, &state(), setAcquired);
    shape->addEventListener(vh::DisplayEvents::ON_STAGE, &state(), setAcquired);
}

// Drops the key's free shapes: they paint what the key showed before (the placeholder, or an
// earlier entry of the same key), and the key has a new image now. Shapes in use keep the
// picture they were drawn with.
void dropFreeShapes(const std::string& key) {
    State& s = state();
    auto pool = s._bmps.find(key);
    if (pool == s._bmps.end()) return;
    std::erase_if(pool->second, [&s](const vh::Ref<vh::Shape>& shape) {
        if (shape->name() != AssetsZipDispenser::FREE) return false;
        shape->removeListenersOf(&s);
        return true;
    });
}

void decodeEntry(const vh::ZipArchive& zip, vh::ZipImageReader& reader, std::size_t index) {
    State& s = state();
    const std::string& name = zip.entries()[index].name;
    auto image = reader.decode(index);
    if (image) {
        const std::string key = AssetsZipDispenser::keyOf(name);
        s._bmds[key] = std::make_shared<vh::PixelBuffer>(std::move(image.value()), true);
        if (key == AssetsZipDispenser::PLACEHOLDER_KEY)
            for (const auto& [other, pool] : s._bmps)
                if (!s._bmds.count(other)) dropFreeShapes(other);
        dropFreeShapes(key);
        AssetsZipDispenser::getImage(key)->setName(AssetsZipDispenser::FREE);
    } else {
        std::fprintf(stderr, "images: %s: %s; its key shows the placeholder\n", name.c_str(), image.error().c_str());
    }
    ++s._validFilesCompleted;
    checkCompletion();
}

void onBytes(vh::Outcome<vh::Bytes> bytes, const std::string& fn) {
    placeholder();
    if (!bytes) {
        std::fprintf(stderr, "images: cannot read %s: %s; every image shows the placeholder\n", fn.c_str(),
                     bytes.error().c_str());
        complete();
        return;
    }
    auto zip = vh::ZipArchive::openFromMemory(std::move(bytes.value()));
    if (!zip) {
        std::fprintf(stderr, "images: %s is not a readable zip archive: %s; every image shows the placeholder\n",
                     fn.c_str(), zip.error().c_str());
        complete();
        return;
    }
    State& s = state();
    std::vector<std::size_t> images;
    for (std::size_t i = 0; i < zip->entries().size(); ++i) {
        const auto& entry = zip->entries()[i];
        if (!entry.isDirectory && AssetsZipDispenser::isImageEntry(entry.name)) images.push_back(i);
    }
    s._validFilesFound += static_cast<int>(images.size());
    checkCompletion();
    // One reader for the whole archive, so its limits hold over all entries together.
    vh::ZipImageReader reader(zip.value());
    for (std::size_t index : images) decodeEntry(zip.value(), reader, index);
}

}  // namespace

void AssetsZipDispenser::setPackageFiles(vh::PackageFiles* files) { state().files = files; }

void AssetsZipDispenser::installImageLookup(vh::SymbolLibrary& library) {
    library.setImageLookup([](const std::string& name) { return pixelBuffer(name); });
}

void AssetsZipDispenser::loadZip(const std::string& fn) {
    State& s = state();
    s.completed = false;
    if (!s.files) {
        std::fprintf(stderr, "images: no package to read %s from; every image shows the placeholder\n", fn.c_str());
        placeholder();
        complete();
        return;
    }
    s.files->readAsync(fn, [fn](vh::Outcome<vh::Bytes> bytes) { onBytes(std::move(bytes), fn); });
}

vh::EventDispatcher& AssetsZipDispenser::getDispatcher() { return state()._dispatcher; }

vh::Ref<vh::Shape> AssetsZipDispenser::getImage(const std::string& key) {
    State& s = state();
    auto& pool = s._bmps[key];
    for (const auto& shape : pool) {
        if (shape->name() == FREE) {
            shape->setName(ACQUIRED);
            return shape;
        }
    }
    auto found = s._bmds.find(key);
    vh::Ref<vh::PixelBuffer> image = found != s._bmds.end() && found->second ? found->second : placeholder();
    auto shape = vh::make<vh::Shape>();
    shape->setName(ACQUIRED);
    auto& g = shape->graphics();
    g.beginBitmapFill(image, nullptr, false, true);
    g.drawRect(0, 0, image->width(), image->height());
    g.endFill();
    watchTree(shape);
    pool.push_back(shape);
    return shape;
}

vh::Ref<vh::PixelBuffer> AssetsZipDispenser::pixelBuffer(const std::string& key) {
    const auto& bmds = state()._bmds;
    auto found = bmds.find(key);
    return found == bmds.end() ? nullptr : found->second;
}

bool AssetsZipDispenser::loaded() { return state().completed; }

std::string AssetsZipDispenser::keyOf(const std::string& entryName) {
    const std::size_t slash = entryName.rfind('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = entryName.rfind('.');
    const std::size_t to = dot == std::string::npos || dot < from ? entryName.size() : dot;
    return entryName.substr(from, to - from);
}

bool AssetsZipDispenser::isImageEntry(const std::string& entryName) {
    return entryName.find(".png") != std::string::npos || entryName.find(".jpg") != std::string::npos;
}

void AssetsZipDispenser::reset() {
    State& s = state();
    for (auto& [key, pool] : s._bmps)
        for (auto& shape : pool) shape->removeListenersOf(&s);
    s._bmds.clear();
    s._bmps.clear();
    s._validFilesFound = 0;
    s._validFilesCompleted = 0;
    s.completed = false;
    s._dispatcher.removeAllListeners();
}

}  // namespace varnholt
