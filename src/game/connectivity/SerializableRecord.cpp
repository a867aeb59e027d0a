/*
 * Adapts a stored game record to the tagged text form. Writing lists the record's key and its
 * stored fields. Reading takes one named value at a time, coerces it to the shape of the field's
 * present value and loads it into the record as a one-entry map. The registered factories make a
 * fresh record for each text that names their class.
 */
#include "game/connectivity/SerializableRecord.h"

#include <charconv>
#include <cmath>

#include "game/connectivity/GameStats.h"
#include "game/connectivity/SettingsParam.h"
#include "game/connectivity/TaggedTextSerializer.h"

namespace varnholt {

namespace {

// The whole text must be one number: "12" gives 12, while "12px" gives nothing because parsing
// stops before the last character.
std::optional<double> numberFromText(const std::string& text) {
    if (text == "NaN") return std::nan("");
    if (text == "Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::vector<std::pair<std::string, vh::StoreValue>> SerializableRecord::publicVariables() const {
    std::vector<std::pair<std::string, vh::StoreValue>> variables;
    variables.emplace_back("myAccessKey", vh::StoreValue(record_->myAccessKey));
    // Named so that the value stays alive while the loop walks its map.
    vh::StoreValue fields = record_->toStoreValue();
    for (const auto& entry : fields.asMap()) variables.push_back(entry);
    return variables;
}

bool SerializableRecord::setPublicVariable(std::string_view name, const vh::StoreValue& value) {
    vh::StoreValue current = record_->toStoreValue();
    const vh::StoreValue* like = current.find(name);
    if (!like) return false;
    std::optional<vh::StoreValue> fitted = coerce(value, like);
    if (!fitted) return false;
    vh::StoreValue entry = vh::StoreValue::map();
    entry.set(name, std::move(*fitted));
    record_->assignLoaded(entry);
    vh::StoreValue after = record_->toStoreValue();
    // Reading the field back catches a value the record altered or did not take, which then counts
    // as refused.
    return *after.find(name) == *entry.find(name);
}

// Works down the tree with `like` as the wanted shape; null means no shape is known. One item that
// does not fit fails the whole value: for a field holding [1, 2], the texts "3" and "4" give [3,
// 4], but "3" and "x" give nothing.
std::optional<vh::StoreValue> SerializableRecord::coerce(const vh::StoreValue& value, const vh::StoreValue* like) {
    using Type = vh::StoreValue::Type;
    if (!like) {
        if (value.isText())
            if (auto n = numberFromText(value.asText()); n && std::isfinite(*n))
                return vh::StoreValue(*n);
        // The map is passed as its own shape only to reach the Map case, which spots this and
        // gives its members no shape. Otherwise each text would match itself and {"a": "5"} would
        // keep the text instead of getting 5.
        if (value.isMap()) return coerce(value, &value);
        return value;
    }
    switch (like->type()) {
        case Type::Number:
            if (value.isNull()) return vh::StoreValue::unset();
            if (value.isNumber()) return value;
            if (value.isText())
                if (auto n = numberFromText(value.asText())) return vh::StoreValue(*n);
            return std::nullopt;
        case Type::Boolean:
            if (value.isBoolean()) return value;
            return std::nullopt;
        case Type::Text:
        // A field that is null now gives no sign of a number, so the text "5" stays a text.
        case Type::Null:
            if (value.isText() || value.isNull()) return value;
            return std::nullopt;
        case Type::List: {
            if (!value.isList()) return std::nullopt;
            const vh::StoreValue* item = like->asList().empty() ? nullptr : &like->asList().front();
            vh::StoreValue out = vh::StoreValue::list();
            for (const vh::StoreValue& v : value.asList()) {
                auto fitted = coerce(v, item);
                if (!fitted) return std::nullopt;
                out.push(std::move(*fitted));
            }
            return out;
        }
        case Type::Map: {
            if (!value.isMap()) return std::nullopt;
            vh::StoreValue out = vh::StoreValue::map();
            for (const auto& [key, v] : value.asMap()) {
                // A key the shape lacks gets a null shape, so it is kept rather than refused.
                const vh::StoreValue* shape = like == &value ? nullptr : like->find(key);
                auto fitted = coerce(v, shape);
                if (!fitted) return std::nullopt;
                out.set(key, std::move(*fitted));
            }
            return out;
        }
    }
    return std::nullopt;
}

// Must run before a text naming these classes is read, or the reader leaves such a text as a plain
// object.
void SerializableRecord::registerRecords() {
    TaggedTextSerializer::registerClass("connectivity::GameStats", [] {
        return vh::make<SerializableRecord>("connectivity::GameStats", vh::make<GameStats>());
    });
    TaggedTextSerializer::registerClass("connectivity::SettingsParam", [] {
        return vh::make<SerializableRecord>("connectivity::SettingsParam", vh::make<SettingsParam>());
    });
}

}  // namespace varnholt
