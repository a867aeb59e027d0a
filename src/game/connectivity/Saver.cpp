/*
 * Keeps one process-wide store behind static calls: load and save both go through store(), which
 * opens the file store when none is held. setDataDir and useStore drop or replace that store and
 * raise the generation, so holders of values read earlier can notice the change. The text calls
 * pass straight to TaggedTextSerializer and touch no store.
 */
#include "game/connectivity/Saver.h"

#include "platform/store/LocalStore.h"

namespace varnholt {

namespace {

struct State {
    std::unique_ptr<vh::KeyValueStore> store;
    std::optional<std::filesystem::path> dataDir;
    std::uint64_t generation = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

vh::KeyValueStore& Saver::store() {
    State& s = state();
    if (!s.store) s.store = vh::LocalStore::open(s.dataDir ? *s.dataDir : vh::LocalStore::defaultDataDir(), STORE_NAME);
    return *s.store;
}

std::optional<vh::StoreValue> Saver::load(std::string_view key) { return store().load(key); }

bool Saver::save(const vh::StoreValue& value, std::string_view key) { return store().save(key, value); }

std::string Saver::stringify(const vh::StoreValue& value, bool) { return TaggedTextSerializer::stringify(value); }

std::string Saver::stringify(const SerializableObject& object, bool classNames) {
    return TaggedTextSerializer::stringify(object, classNames);
}

TaggedTextSerializer::Value Saver::getObjectFromString(std::string_view text) { return TaggedTextSerializer::read(text); }

void Saver::setDataDir(const std::filesystem::path& dir) {
    state().dataDir = dir;
    // Without this reset the open store would stay on the old folder. References got from store()
    // earlier end here.
    state().store.reset();
    ++state().generation;
}

void Saver::useStore(std::unique_ptr<vh::KeyValueStore> store) {
    state().store = std::move(store);
    ++state().generation;
}

std::uint64_t Saver::storeGeneration() { return state().generation; }

}  // namespace varnholt
