#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/StoreValue.h"

namespace varnholt {

// An object of a game class that the tagged text form can write with its public variables
// and make again by its qualified class name (TaggedTextSerializer::registerClass). It
// stands in for the reflection over public fields that C++ lacks: the class lists its own
// variables.
class SerializableObject {
public:
    virtual ~SerializableObject() = default;

    // The name the class is registered under, e.g. "connectivity::GameStats".
    virtual std::string qualifiedClassName() const = 0;
    // The public variables and their values, in declaration order. Functions are not
    // variables and are not listed.
    virtual std::vector<std::pair<std::string, vh::StoreValue>> publicVariables() const = 0;
    // Sets one public variable from a value read back from tagged text, where numbers arrive
    // as texts. False, with the variable unchanged, when there is no such variable or the
    // value does not fit its type.
    virtual bool setPublicVariable(std::string_view name, const vh::StoreValue& value) = 0;
};

}  // namespace varnholt
