#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "game/connectivity/SerializableObject.h"
#include "platform/core/Ref.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

// The tagged text form of a value tree, offered by Saver next to its plain-object store.
//
// Every value at depth d is written as "(" d ">" body "<" d ")": "__NULL__" for null or an
// unset number, "__true__" / "__false__", the text of a text or a number as it stands,
// "__{" entries "}" for a map (each entry "__TAG__" name "=" body one level deeper), "__[" items
// "]" for a list. A whole text starts with "(UNCOMPRESS)"; a text without that prefix is
// read as Base64 of a zlib stream of the same form.
//
// The form has no escaping and no number type: numbers come back as texts, and a text that
// starts like a mark ("__{", "__[", "__NULL__", ...) or contains the closing mark of its own
// depth cannot be read back. stringify writes such texts anyway (the form is shared) and
// says so on stderr.
//
// Reading checks the structure: a malformed, truncated or too deeply nested text, a bad
// Base64 or zlib stream, or one that inflates beyond MAX_INFLATED_BYTES, gives null and one
// line on stderr; it never throws. Cost: linear in the length of the text.
//
// Objects of game classes are written and restored at the outermost level only; a typed
// object nested deeper comes back as a plain map that keeps its "__TYPE__" entry.
// Game thread only (the class registry is shared); the operations themselves keep no state.
class TaggedTextSerializer {
public:
    static constexpr std::string_view PREFIX = "(UNCOMPRESS)";
    static constexpr const char* TYPE_ENTRY = "__TYPE__";
    // Deeper nesting than this is refused rather than followed.
    static constexpr int MAX_DEPTH = 128;
    static constexpr std::size_t MAX_INFLATED_BYTES = 16u << 20;

    // What a read gives: the plain value (null when nothing could be read), and the restored
    // object when the outermost map named a registered class (plain then holds its entries).
    struct Value {
        vh::StoreValue plain;
        vh::Ref<SerializableObject> instance;

        bool isNull() const { return !instance && plain.isNull(); }
    };

    static std::string stringify(const vh::StoreValue& value);
    // The object's public variables in the reverse of their listed order, without
    // "myAccessKey"; with classNames a first "__TYPE__" entry names its class.
    static std::string stringify(const SerializableObject& object, bool classNames = false);

    // Null for an empty text.
    static Value read(std::string_view text);

    using Factory = std::function<vh::Ref<SerializableObject>()>;
    // Makes the class known by its qualified name to the reader. Replaces an earlier factory.
    static void registerClass(std::string qualifiedName, Factory factory);
    static void unregisterClass(std::string_view qualifiedName);
};

}  // namespace varnholt
