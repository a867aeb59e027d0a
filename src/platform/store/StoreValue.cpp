/*
 * Implements the value tree over a variant whose alternatives stand in the order of the Type enum.
 * Typed reads never convert: on a mismatch they give a fallback or a shared empty object. Writes
 * do the opposite and replace a value of the wrong type with an empty list or map. Map entries
 * live in a vector that gives the order, and larger maps add a hash index of positions, which
 * set() and erase() must keep in step with it.
 */
#include "platform/store/StoreValue.h"

#include <cmath>
#include <limits>

namespace vh {

namespace {
// asText(), asList() and asMap() return references, so a mismatch needs objects that outlive the
// call.
const std::string emptyText;
const StoreValue::List emptyList;
const StoreValue::Map emptyMap;
}  // namespace

// Rebuilds every position. Below INDEX_FROM the index stays empty and find() scans instead:
// erasing from 8 entries leaves 7 and no index.
void StoreValue::MapData::reindex() {
    index.clear();
    if (entries.size() < INDEX_FROM) return;
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
}

// Goes through set() so that repeated keys merge: a=1, b=2, a=3 becomes a=3, b=2.
StoreValue::StoreValue(Map map) : data_(MapData{}) {
    std::get<MapData>(data_).entries.reserve(map.size());
    for (auto& [k, v] : map) set(k, std::move(v));
}

StoreValue::MapData& StoreValue::mapData() {
    if (!isMap()) data_ = MapData{};
    return std::get<MapData>(data_);
}

const StoreValue::MapData* StoreValue::mapDataIf() const { return std::get_if<MapData>(&data_); }

StoreValue StoreValue::unset() { return StoreValue(std::numeric_limits<double>::quiet_NaN()); }

StoreValue StoreValue::list(std::initializer_list<StoreValue> items) { return StoreValue(List(items)); }

StoreValue StoreValue::map(std::initializer_list<Entry> entries) {
    StoreValue v{Map{}};
    for (const auto& e : entries) v.set(e.first, e.second);
    return v;
}

bool StoreValue::isUnset() const {
    const double* n = std::get_if<double>(&data_);
    return n && std::isnan(*n);
}

bool StoreValue::asBoolean(bool fallback) const {
    const bool* b = std::get_if<bool>(&data_);
    return b ? *b : fallback;
}

double StoreValue::asNumber(double fallback) const {
    const double* n = std::get_if<double>(&data_);
    return n ? *n : fallback;
}

const std::string& StoreValue::asText() const {
    const std::string* t = std::get_if<std::string>(&data_);
    return t ? *t : emptyText;
}

const StoreValue::List& StoreValue::asList() const {
    const List* l = std::get_if<List>(&data_);
    return l ? *l : emptyList;
}

const StoreValue::Map& StoreValue::asMap() const {
    const MapData* m = mapDataIf();
    return m ? m->entries : emptyMap;
}

StoreValue::List& StoreValue::mutableList() {
    if (!isList()) data_ = List{};
    return std::get<List>(data_);
}

const StoreValue* StoreValue::find(std::string_view key) const {
    const MapData* m = mapDataIf();
    if (!m) return nullptr;
    if (m->entries.size() >= INDEX_FROM) {
        auto it = m->index.find(key);
        return it == m->index.end() ? nullptr : &m->entries[it->second].second;
    }
    for (const auto& [k, v] : m->entries)
        if (k == key) return &v;
    return nullptr;
}

StoreValue* StoreValue::find(std::string_view key) {
    return const_cast<StoreValue*>(static_cast<const StoreValue*>(this)->find(key));
}

// The returned reference points into the entries vector, so adding or erasing a key may invalidate
// it.
StoreValue& StoreValue::set(std::string_view key, StoreValue value) {
    mapData();
    if (StoreValue* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    MapData& m = std::get<MapData>(data_);
    m.entries.emplace_back(std::string(key), std::move(value));
    // The index appears with the eighth entry, covering all eight; from the ninth on only the new
    // entry's position is added.
    if (m.entries.size() == INDEX_FROM)
        m.reindex();
    else if (m.entries.size() > INDEX_FROM)
        m.index.emplace(m.entries.back().first, m.entries.size() - 1);
    return m.entries.back().second;
}

bool StoreValue::erase(std::string_view key) {
    MapData* m = std::get_if<MapData>(&data_);
    if (!m) return false;
    for (auto it = m->entries.begin(); it != m->entries.end(); ++it) {
        if (it->first == key) {
            m->entries.erase(it);
            // Every entry behind the erased one has moved down a place, so the stored positions
            // are stale.
            m->reindex();
            return true;
        }
    }
    return false;
}

void StoreValue::push(StoreValue value) { mutableList().push_back(std::move(value)); }

std::size_t StoreValue::size() const {
    if (isList()) return asList().size();
    if (isMap()) return asMap().size();
    return 0;
}

bool operator==(const StoreValue& a, const StoreValue& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case StoreValue::Type::Null: return true;
    case StoreValue::Type::Boolean: return a.asBoolean() == b.asBoolean();
    // NaN never equals itself, so two unset numbers need the extra test.
    case StoreValue::Type::Number:
        return a.asNumber() == b.asNumber() || (a.isUnset() && b.isUnset());
    case StoreValue::Type::Text: return a.asText() == b.asText();
    case StoreValue::Type::List: return a.asList() == b.asList();
    case StoreValue::Type::Map: return a.asMap() == b.asMap();
    }
    return false;
}

}  // namespace vh
