#include "game/connectivity/Saver.h"

#include "platform/store/LocalStore.h"

namespace varnholt {

namespace {

struct State {
    std::unique_ptr<vh::KeyValueStore> store;
    std::optional<std::filesystem::path> dataDir;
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

void Saver::setDataDir(const std::filesystem::path& dir) {
    state().dataDir = dir;
    state().store.reset();
}

void Saver::useStore(std::unique_ptr<vh::KeyValueStore> store) { state().store = std::move(store); }

}  // namespace varnholt
