#include "game/utils/AssetsZipDispenser.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "platform/archive/PackageFiles.h"
#include "platform/archive/ZipArchive.h"
#include "platform/archive/ZipImageReader.h"
#include "platform/core/WorkerQueue.h"
#include "platform/display/DisplayEvents.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt {

namespace {

using DecodeQueue = vh::WorkerQueue<vh::Outcome<vh::PixelImage>>;

// An admitted entry whose pixels the decode queue is making.
struct Pending {
    DecodeQueue::Ticket ticket;
    std::string entryName;
};

struct State : vh::Object {
    vh::PackageFiles* files = nullptr;
    std::map<std::string, vh::Ref<vh::PixelBuffer>> _bmds;
    // Keys whose entries are still decoding, their entries in archive order.
    std::map<std::string, std::vector<Pending>> pending;
    std::unique_ptr<DecodeQueue> queue;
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

// Files a decoded entry under its key, or says why its key keeps showing what it showed.
void fileImage(const std::string& name, vh::Outcome<vh::PixelImage> image) {
    State& s = state();
    if (!image) {
        std::fprintf(stderr, "images: %s: %s; its key shows the placeholder\n", name.c_str(), image.error().c_str());
        return;
    }
    const std::string key = AssetsZipDispenser::keyOf(name);
    s._bmds[key] = std::make_shared<vh::PixelBuffer>(std::move(image.value()), true);
    if (key == AssetsZipDispenser::PLACEHOLDER_KEY)
        for (const auto& [other, pool] : s._bmps)
            if (!s._bmds.count(other) && !s.pending.count(other)) dropFreeShapes(other);
    dropFreeShapes(key);
    AssetsZipDispenser::getImage(key)->setName(AssetsZipDispenser::FREE);
}

// Takes the key's images from the decode queue, waiting for the ones still decoding: what a
// key shows never depends on how far the workers have got.
void settle(const std::string& key) {
    State& s = state();
    auto found = s.pending.find(key);
    if (found == s.pending.end()) return;
    std::vector<Pending> entries = std::move(found->second);
    s.pending.erase(found);
    for (Pending& entry : entries)
        fileImage(entry.entryName,
                  s.queue->take(entry.ticket, vh::Outcome<vh::PixelImage>::failure("its decoding was dropped")));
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
    // One reader for the whole archive, so its limits hold over all entries together; its
    // checks run here in entry order, and the admitted entries are decoded by the queue's
    // workers. The load is complete once every entry is checked: a key still decoding is
    // settled when it is first asked for.
    vh::ZipImageReader reader(zip.value());
    if (!s.queue) s.queue = std::make_unique<DecodeQueue>(DecodeQueue::defaultWorkers(), "image decode");
    for (std::size_t index : images) {
        const std::string& name = zip->entries()[index].name;
        auto admitted = reader.admit(index);
        if (admitted) {
            auto job = [entry = std::make_shared<vh::ZipImageReader::Admitted>(std::move(admitted.value()))] {
                return vh::ZipImageReader::decodeAdmitted(*entry);
            };
            s.pending[AssetsZipDispenser::keyOf(name)].push_back({s.queue->add(std::move(job)), name});
        } else
            fileImage(name, vh::Outcome<vh::PixelImage>::failure(admitted.error()));
        ++s._validFilesCompleted;
        checkCompletion();
    }
}

}  // namespace

void AssetsZipDispenser::setPackageFiles(vh::PackageFiles* files) { state().files = files; }

void AssetsZipDispenser::installImageLookup(vh::SymbolLibrary& library) {
    library.setImageLookup([](const std::string& name) { return pixelBuffer(name); });
    library.setImagePresence([](const std::string& name) { return hasImage(name); });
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
    settle(key);
    auto& pool = s._bmps[key];
    for (const auto& shape : pool) {
        if (shape->name() == FREE) {
            shape->setName(ACQUIRED);
            return shape;
        }
    }
    auto found = s._bmds.find(key);
    if (found == s._bmds.end()) settle(PLACEHOLDER_KEY);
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
    settle(key);
    const auto& bmds = state()._bmds;
    auto found = bmds.find(key);
    return found == bmds.end() ? nullptr : found->second;
}

bool AssetsZipDispenser::hasImage(const std::string& key) {
    const State& s = state();
    return s.pending.count(key) > 0 || s._bmds.count(key) > 0;
}

void AssetsZipDispenser::settleAll() {
    while (!state().pending.empty()) settle(state().pending.begin()->first);
}

std::size_t AssetsZipDispenser::decoding() {
    const State& s = state();
    return s.queue ? s.queue->unfinished() : 0;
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
    s.pending.clear();
    s.queue.reset();
    s._validFilesFound = 0;
    s._validFilesCompleted = 0;
    s.completed = false;
    s._dispatcher.removeAllListeners();
}

}  // namespace varnholt
