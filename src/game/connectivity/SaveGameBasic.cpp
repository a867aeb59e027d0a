/*
 * Turns a record's fields into a named map of store values and back, through a table of name,
 * address and codec. A derived constructor fills the table through bindFields(), which also
 * snapshots the reset values. Saving writes the fields out through their codecs, loading reads
 * them in, and resetting reads the snapshot back the same way. Saver moves the map to and from the
 * store under myAccessKey.
 */
#include "game/connectivity/SaveGameBasic.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "game/connectivity/Saver.h"

namespace varnholt {

// How one field type meets the store: written as a value, read back only from a value of
// the right type, and (for numeric types) read and written as a number.
struct SaveGameBasic::Codec {
    // Completes the "holds ... where ... belongs" message when a read is refused.
    const char* expected;
    vh::StoreValue (*write)(const void* field);
    // Returns false for a value of the wrong type and must then leave the field untouched, since
    // loading relies on that to keep the old value.
    bool (*read)(void* field, const vh::StoreValue& value);
    // Null, like setNumber, for types without a numeric form; readProperty and writeProperty test
    // for that before calling.
    bool (*number)(const void* field, double& out);
    void (*setNumber)(void* field, double value);
};

namespace {

using vh::StoreValue;

// Cuts a fraction off rather than refusing it, so 12.7 loads as 12. NaN, infinities and values
// outside the int range are refused, and out keeps its value.
bool wholeNumber(const StoreValue& v, int& out) {
    if (!v.isNumber()) return false;
    double d = v.asNumber();
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

// The property-write counterpart of wholeNumber, which has to yield some int: 3e9 becomes the
// largest int, while NaN and both infinities become 0. The limits are tested before the cast
// because converting an out-of-range double to int is undefined.
int toInt(double d) {
    if (!std::isfinite(d)) return 0;
    if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

const char* typeName(const StoreValue& v) {
    switch (v.type()) {
        case StoreValue::Type::Null: return "null";
        case StoreValue::Type::Boolean: return "a boolean";
        case StoreValue::Type::Number: return "a number";
        case StoreValue::Type::Text: return "a text";
        case StoreValue::Type::List: return "a list";
        case StoreValue::Type::Map: return "an object";
    }
    return "a value";
}

// Unchecked cast: T must be the field's real type. The FieldTable::add overloads ensure it by
// pairing each address with the codec of its static type.
template <class T>
T& as(void* p) {
    return *static_cast<T*>(p);
}
template <class T>
const T& as(const void* p) {
    return *static_cast<const T*>(p);
}

// All four entries must be present and of the right type, or the timer is dropped whole; there are
// no defaults for missing parts. A maxDelay of 600.9 is accepted as 600.
std::optional<BonusSpawnVO> bonusSpawnFrom(const StoreValue& v) {
    if (!v.isMap()) return std::nullopt;
    const StoreValue* id = v.find("id");
    if (!id || !id->isText()) return std::nullopt;
    BonusSpawnVO b;
    b.id = id->asText();
    const StoreValue* delay = v.find("delay");
    const StoreValue* maxDelay = v.find("maxDelay");
    const StoreValue* randomFactor = v.find("randomFactor");
    if (!delay || !delay->isNumber() || !std::isfinite(delay->asNumber())) return std::nullopt;
    if (!maxDelay || !wholeNumber(*maxDelay, b.maxDelay)) return std::nullopt;
    if (!randomFactor || !randomFactor->isNumber() || !std::isfinite(randomFactor->asNumber()))
        return std::nullopt;
    b.delay = delay->asNumber();
    b.randomFactor = randomFactor->asNumber();
    return b;
}

namespace codecs {

// The codec is a function-local static, so there is one object per field type.
// transmitInformations depends on this when it compares codec addresses to compare types.
const SaveGameBasic::Codec& integer() {
    static const SaveGameBasic::Codec c{
        "a whole number",
        [](const void* f) { return StoreValue(as<int>(f)); },
        [](void* f, const StoreValue& v) { return wholeNumber(v, as<int>(f)); },
        [](const void* f, double& out) {
            out = as<int>(f);
            return true;
        },
        [](void* f, double v) { as<int>(f) = toInt(v); },
    };
    return c;
}

const SaveGameBasic::Codec& real() {
    static const SaveGameBasic::Codec c{
        "a number",
        [](const void* f) { return StoreValue(as<double>(f)); },
        [](void* f, const StoreValue& v) {
            // Unlike wholeNumber, there is no finiteness test here; a new player's
            // endIncreasedTime is itself NaN.
            if (!v.isNumber()) return false;
            as<double>(f) = v.asNumber();
            return true;
        },
        [](const void* f, double& out) {
            out = as<double>(f);
            return true;
        },
        [](void* f, double v) { as<double>(f) = v; },
    };
    return c;
}

const SaveGameBasic::Codec& boolean() {
    static const SaveGameBasic::Codec c{
        "a boolean",
        [](const void* f) { return StoreValue(as<bool>(f)); },
        [](void* f, const StoreValue& v) {
            if (!v.isBoolean()) return false;
            as<bool>(f) = v.asBoolean();
            return true;
        },
        [](const void* f, double& out) {
            out = as<bool>(f) ? 1 : 0;
            return true;
        },
        [](void* f, double v) { as<bool>(f) = v != 0; },
    };
    return c;
}

const SaveGameBasic::Codec& text() {
    static const SaveGameBasic::Codec c{
        "a text",
        [](const void* f) { return StoreValue(as<std::string>(f)); },
        [](void* f, const StoreValue& v) {
            if (!v.isText()) return false;
            as<std::string>(f) = v.asText();
            return true;
        },
        nullptr,
        nullptr,
    };
    return c;
}

const SaveGameBasic::Codec& optionalText() {
    using T = std::optional<std::string>;
    static const SaveGameBasic::Codec c{
        "a text or null",
        [](const void* f) { return as<T>(f) ? StoreValue(*as<T>(f)) : StoreValue(nullptr); },
        [](void* f, const StoreValue& v) {
            // Null is a proper value here and clears the text, so resetting a record can take a
            // name away again.
            if (v.isNull()) {
                as<T>(f).reset();
                return true;
            }
            if (!v.isText()) return false;
            as<T>(f) = v.asText();
            return true;
        },
        nullptr,
        nullptr,
    };
    return c;
}

const SaveGameBasic::Codec& bonusSpawns() {
    using T = std::vector<BonusSpawnVO>;
    static const SaveGameBasic::Codec c{
        "a list of bonus timers",
        [](const void* f) {
            StoreValue list = StoreValue::list();
            for (const BonusSpawnVO& b : as<T>(f))
                list.push(StoreValue::map({{"id", b.id},
                                           {"delay", b.delay},
                                           {"maxDelay", b.maxDelay},
                                           {"randomFactor", b.randomFactor}}));
            return list;
        },
        [](void* f, const StoreValue& v) {
            if (!v.isList()) return false;
            // Collected apart and moved in at the end, so the loaded list replaces the old timers
            // instead of adding to them. Malformed items are only counted: a list of five with one
            // bad item loads four, in their order, and still succeeds.
            T timers;
            std::size_t skipped = 0;
            for (const StoreValue& item : v.asList()) {
                if (auto b = bonusSpawnFrom(item))
                    timers.push_back(std::move(*b));
                else
                    ++skipped;
            }
            if (skipped)
                std::fprintf(stderr, "store: %zu malformed bonus timer(s) left out of the record\n", skipped);
            as<T>(f) = std::move(timers);
            return true;
        },
        nullptr,
        nullptr,
    };
    return c;
}

}  // namespace codecs

}  // namespace

SaveGameBasic::SaveGameBasic() = default;
SaveGameBasic::~SaveGameBasic() = default;

// Copies the name but keeps the field's address, so the field must live as long as the record. The
// overload chosen by the field's type picks the codec.
void SaveGameBasic::FieldTable::add(std::string_view name, int& f) {
    record_.fields_.push_back({std::string(name), &f, &codecs::integer()});
}
void SaveGameBasic::FieldTable::add(std::string_view name, double& f) {
    record_.fields_.push_back({std::string(name), &f, &codecs::real()});
}
void SaveGameBasic::FieldTable::add(std::string_view name, bool& f) {
    record_.fields_.push_back({std::string(name), &f, &codecs::boolean()});
}
void SaveGameBasic::FieldTable::add(std::string_view name, std::string& f) {
    record_.fields_.push_back({std::string(name), &f, &codecs::text()});
}
void SaveGameBasic::FieldTable::add(std::string_view name, std::optional<std::string>& f) {
    record_.fields_.push_back({std::string(name), &f, &codecs::optionalText()});
}
void SaveGameBasic::FieldTable::add(std::string_view name, std::vector<BonusSpawnVO>& f) {
    record_.fields_.push_back({std::string(name), &f, &codecs::bonusSpawns()});
}

// Call it from the derived constructor, not the base one, where describeFields is still pure
// virtual. Clearing first lets a further derived class bind again without doubling entries. The
// snapshot comes last because it is written through the finished table, and a later call would
// take the values of that moment as the reset values.
void SaveGameBasic::bindFields() {
    fields_.clear();
    FieldTable table(*this);
    describeFields(table);
    resetValues_ = toStoreValue();
}

// Null when no field has that name; the match is exact, including a leading underscore.
const SaveGameBasic::Field* SaveGameBasic::field(std::string_view name) const {
    for (const Field& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

vh::StoreValue SaveGameBasic::toStoreValue() const {
    StoreValue out = StoreValue::map();
    for (const Field& f : fields_) out.set(f.name, f.codec->write(f.target));
    return out;
}

std::vector<std::string> SaveGameBasic::storedFieldNames() const {
    std::vector<std::string> names;
    for (const Field& f : fields_) names.push_back(f.name);
    return names;
}

bool SaveGameBasic::save() const { return Saver::save(toStoreValue(), myAccessKey); }

bool SaveGameBasic::load() {
    std::optional<StoreValue> stored = Saver::load(myAccessKey);
    if (!stored) {
        initialize();
        return false;
    }
    if (!stored->isMap()) {
        // Whatever it is, it is the player's: it is kept under a key of its own before the
        // new player's values take the record's place.
        std::string aside = myAccessKey + CORRUPT_SUFFIX;
        // Looks for a free key: if "userData.corrupt" is taken, it tries "userData.corrupt-2",
        // then "-3". The bound ends the search at "-999".
        for (int n = 2; Saver::load(aside) && n < 1000; ++n)
            aside = myAccessKey + CORRUPT_SUFFIX + "-" + std::to_string(n);
        const bool kept = Saver::save(*stored, aside);
        std::fprintf(stderr, "store: \"%s\" holds %s instead of a record; %s \"%s\", starting from new values\n",
                     myAccessKey.c_str(), typeName(*stored), kept ? "kept as" : "could not write it aside as",
                     aside.c_str());
        // Comes after the copy is written, because initialize() saves under myAccessKey and so
        // replaces the odd value there.
        initialize();
        return false;
    }
    return assignLoaded(*stored);
}

// Fields are not reset first, so loading into a record already in use keeps its current values
// wherever the map has no entry. Fields are set directly, without accessors.
bool SaveGameBasic::assignLoaded(const vh::StoreValue& value) {
    if (!value.isMap()) {
        std::fprintf(stderr, "store: \"%s\" holds %s instead of a record; starting from new values\n",
                     myAccessKey.c_str(), typeName(value));
        initialize();
        return false;
    }
    for (const Field& f : fields_) {
        const StoreValue* entry = value.find(f.name);
        if (!entry) continue;
        if (!f.codec->read(f.target, *entry))
            std::fprintf(stderr, "store: \"%s\" field \"%s\" holds %s where %s belongs; keeping its value\n",
                         myAccessKey.c_str(), f.name.c_str(), typeName(*entry), f.codec->expected);
    }
    return true;
}

// Goes through the codecs' read, as loading does, so list and text fields are replaced as a whole.
void SaveGameBasic::resetFields() {
    for (const Field& f : fields_)
        if (const StoreValue* v = resetValues_.find(f.name)) f.codec->read(f.target, *v);
}

// Virtual, so load() and assignLoaded() also run a derived record's extra steps when they fall
// back to new values.
void SaveGameBasic::initialize() {
    resetFields();
    save();
}

void SaveGameBasic::transmitInformations(SaveGameBasic& other) const {
    for (const Field& theirs : other.fields_) {
        const Field* mine = field(theirs.name);
        // Equal codec addresses mean equal field types, so read gets a value of the kind it
        // expects. Fields missing here or of another type are left alone in other.
        if (!mine || mine->codec != theirs.codec) continue;
        StoreValue v = mine->codec->write(mine->target);
        // An empty optional text is written as null, so a missing name here does not erase the
        // name in other.
        if (v.isNull() || v.isUnset()) continue;
        theirs.codec->read(theirs.target, v);
    }
}

bool SaveGameBasic::readProperty(std::string_view name, double& value) const {
    const Field* f = field(name);
    // An unknown name and a text or list field both give false, with value left unchanged.
    if (!f || !f->codec->number) return false;
    return f->codec->number(f->target, value);
}

bool SaveGameBasic::writeProperty(std::string_view name, double value) {
    const Field* f = field(name);
    if (!f || !f->codec->setNumber) return false;
    // Out-of-range numbers are fitted to the field's type by its codec, so true means the field
    // was found and set, not that it holds exactly the number given.
    f->codec->setNumber(f->target, value);
    return true;
}

}  // namespace varnholt
