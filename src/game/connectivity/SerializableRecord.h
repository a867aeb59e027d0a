#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/connectivity/SaveGameBasic.h"
#include "game/connectivity/SerializableObject.h"
#include "platform/core/Ref.h"

namespace varnholt {

// A stored record in the tagged text form: its public variables are myAccessKey (which the
// form leaves out) and its stored fields. The key is the record's own: a text cannot set it,
// so a record read back never saves under a key the text chose. Values read back arrive as texts and are turned
// into the type the field holds now: numbers from their text ("NaN" and null give unset),
// booleans and texts as they are; items of a list take the shape of the list's first item,
// or, in an empty list, a text that is a finite number becomes a number.
class SerializableRecord : public SerializableObject {
public:
    SerializableRecord(std::string qualifiedName, vh::Ref<SaveGameBasic> record)
        : name_(std::move(qualifiedName)), record_(std::move(record)) {}

    const vh::Ref<SaveGameBasic>& record() const { return record_; }

    std::string qualifiedClassName() const override { return name_; }
    std::vector<std::pair<std::string, vh::StoreValue>> publicVariables() const override;
    bool setPublicVariable(std::string_view name, const vh::StoreValue& value) override;

    // Makes "connectivity::GameStats" and "connectivity::SettingsParam" known to the tagged
    // text reader. Records made by the reader are not loaded from the store nor saved.
    static void registerRecords();

    // The read value in the shape of `like`, or nothing when it does not fit.
    static std::optional<vh::StoreValue> coerce(const vh::StoreValue& value, const vh::StoreValue* like);

private:
    std::string name_;
    vh::Ref<SaveGameBasic> record_;
};

}  // namespace varnholt
