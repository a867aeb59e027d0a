/*
 * Writes value trees as text between marks that carry the nesting depth, and reads them back.
 * Writer appends a tree to one string, and stringify puts PREFIX in front. read strips PREFIX or,
 * when it is absent, decodes and inflates the text first; Reader then parses the marks, and
 * restoreInstance turns an object with a type entry into an instance from the class registry.
 * Writer and Reader both count depth from 0 and must agree on every mark.
 */
#include "game/connectivity/TaggedTextSerializer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "platform/archive/Zlib.h"
#include "platform/crypto/Base64.h"

namespace varnholt {

namespace {

constexpr std::string_view NULL_MARK = "__NULL__";
constexpr std::string_view TRUE_MARK = "__true__";
constexpr std::string_view FALSE_MARK = "__false__";
constexpr std::string_view OBJECT_OPEN = "__{";
constexpr std::string_view LIST_OPEN = "__[";
constexpr std::string_view TAG = "__TAG__";
constexpr const char* ACCESS_KEY = "myAccessKey";

// "(d>" or "<d)" without allocating.
struct Mark {
    // A 32-bit int takes at most 11 characters with its sign, so a mark fills at most 13 of the
    // 16.
    std::array<char, 16> buf{};
    std::size_t size = 0;

    Mark(char open, int depth, char close) {
        buf[0] = open;
        // The bound stops one short of the buffer's end, leaving room for the closing character.
        auto [end, ec] = std::to_chars(buf.data() + 1, buf.data() + buf.size() - 1, depth);
        *end++ = close;
        size = static_cast<std::size_t>(end - buf.data());
    }
    // Points into this object, so the Mark must live as long as the view is used.
    std::string_view view() const { return {buf.data(), size}; }
};

// As the depth is part of the mark, a text at depth 1 may hold "<2)" and still end at its own
// "<1)".
Mark openMark(int depth) { return Mark('(', depth, '>'); }
Mark closeMark(int depth) { return Mark('<', depth, ')'); }

// Built at the first call, so registering works even during static initialisation. std::less<>
// allows lookups by string_view without making a string.
std::map<std::string, TaggedTextSerializer::Factory, std::less<>>& registry() {
    static std::map<std::string, TaggedTextSerializer::Factory, std::less<>> classes;
    return classes;
}

std::string shortened(std::string_view text) {
    constexpr std::size_t limit = 40;
    return text.size() <= limit ? std::string(text) : std::string(text.substr(0, limit)) + "...";
}

// Whole numbers below 1e21 are written out in full, so 1e20 becomes a 1 and twenty zeros, while
// 1e21 becomes "1e+21". Others take the shortest text that reads back as the same double. The zero
// test also turns -0 into "0".
std::string numberText(double v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    std::array<char, 64> buf{};
    std::to_chars_result r;
    if (v == std::trunc(v) && std::fabs(v) < 1e21)
        r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    else
        r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

class Writer {
public:
    std::string out;

    void open(int depth) { out += openMark(depth).view(); }
    void close(int depth) { out += closeMark(depth).view(); }

    void body(const vh::StoreValue& v, int depth) {
        switch (v.type()) {
            case vh::StoreValue::Type::Null: out += NULL_MARK; break;
            case vh::StoreValue::Type::Boolean: out += v.asBoolean() ? TRUE_MARK : FALSE_MARK; break;
            case vh::StoreValue::Type::Number:
                // An unset number shares the null mark; SerializableRecord::coerce turns null back
                // into unset for a number field.
                if (v.isUnset()) out += NULL_MARK;
                else out += numberText(v.asNumber());
                break;
            case vh::StoreValue::Type::Text: text(v.asText(), depth); break;
            case vh::StoreValue::Type::List:
                out += LIST_OPEN;
                for (const vh::StoreValue& item : v.asList()) member(item, depth + 1);
                out += ']';
                break;
            case vh::StoreValue::Type::Map:
                out += OBJECT_OPEN;
                for (const auto& [name, value] : v.asMap()) entry(name, value, depth + 1);
                out += '}';
                break;
        }
    }

    // The same depth goes to both marks, and body adds one for children: a list holding true, at
    // depth 0, becomes "(0>__[(1>__true__<1)]<0)".
    void member(const vh::StoreValue& v, int depth) {
        open(depth);
        body(v, depth);
        close(depth);
    }

    void entry(std::string_view name, const vh::StoreValue& v, int depth) {
        // The reader ends a name at its first "=", so "a=b" holding 1 would come back as "a"
        // holding "b=1". The entry is written all the same; only a message is given.
        if (name.find('=') != std::string_view::npos || name.find(closeMark(depth).view()) != std::string_view::npos)
            std::cerr << "Saver: the entry name \"" << shortened(name)
                      << "\" holds \"=\" or a closing mark and will not read back from tagged text\n";
        open(depth);
        out += TAG;
        out += name;
        out += '=';
        body(v, depth);
        close(depth);
    }

    // Texts go out as they are, with no escaping. One equal to "__NULL__" would come back as null,
    // and one holding its own closing mark would end early, hence the message.
    void text(std::string_view t, int depth) {
        bool markLike = t == NULL_MARK || t == TRUE_MARK || t == FALSE_MARK || t.starts_with(OBJECT_OPEN) ||
                        t.starts_with(LIST_OPEN);
        if (markLike || t.find(closeMark(depth).view()) != std::string_view::npos)
            std::cerr << "Saver: the text \"" << shortened(t)
                      << "\" reads as a mark of the tagged text form and will not read back as itself\n";
        out += t;
    }
};

// Reads the form back, checking every mark it expects. Recursion is bounded by MAX_DEPTH.
class Reader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit Reader(std::string_view text) : s_(text) {}

    // Reads one value from its opening mark to just past its closing mark, calling members for
    // nested ones. `name` is written only when `tagged` is set and may be null otherwise. On
    // false, `out` may hold part of a tree.
    bool value(int depth, bool tagged, std::string* name, vh::StoreValue& out) {
        if (depth > TaggedTextSerializer::MAX_DEPTH) return fail("nested deeper than the limit");
        if (!take(openMark(depth).view())) return fail("expected the mark " + std::string(openMark(depth).view()));
        if (tagged) {
            if (!take(TAG)) return fail("an entry without a name");
            std::size_t eq = s_.find('=', pos_);
            // The name ends at the first "=", and a closing mark inside it means the entry had
            // none. The mark is looked for in the name alone: a search from here would run
            // through the entry's whole body again at every level of nesting.
            if (eq == std::string_view::npos ||
                s_.substr(pos_, eq - pos_).find(closeMark(depth).view()) != std::string_view::npos)
                return fail("an entry without a name");
            *name = std::string(s_.substr(pos_, eq - pos_));
            pos_ = eq + 1;
        }
        // Objects and lists are tried before the search for a closing mark, because their content
        // is parsed piece by piece. Only a plain body is cut at the first closing mark of its
        // depth.
        if (take(OBJECT_OPEN)) return members(depth, true, '}', out);
        if (take(LIST_OPEN)) return members(depth, false, ']', out);
        Mark close = closeMark(depth);
        std::size_t end = s_.find(close.view(), pos_);
        if (end == std::string_view::npos) return fail("no closing mark " + std::string(close.view()));
        std::string_view body = s_.substr(pos_, end - pos_);
        pos_ = end + close.size;
        // A number has no mark of its own, so 5 arrives as the text "5" and the instance's
        // setPublicVariable decides its type.
        if (body == NULL_MARK) out = nullptr;
        else if (body == TRUE_MARK) out = true;
        else if (body == FALSE_MARK) out = false;
        else out = body;
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // Starts just after the opening "__{" or "__[" and reads children until the end character.
    // That character cannot be taken for a child, as each child begins with "(".
    bool members(int depth, bool tagged, char end, vh::StoreValue& out) {
        if (tagged) out = vh::StoreValue::map();
        else out = vh::StoreValue::list();
        Mark next = openMark(depth + 1);
        while (!take(std::string_view(&end, 1))) {
            // Tested here as well as in value, so the message can name the end character that
            // would also have fitted.
            if (!s_.substr(pos_).starts_with(next.view()))
                return fail(std::string("expected an entry or \"") + end + "\"");
            std::string name;
            vh::StoreValue item;
            if (!value(depth + 1, tagged, &name, item)) return false;
            if (tagged) out.set(name, std::move(item));
            else out.push(std::move(item));
        }
        if (!take(closeMark(depth).view())) return fail("expected the mark " + std::string(closeMark(depth).view()));
        return true;
    }

    // Moves on only when the literal matches, so after a miss the next alternative is tried from
    // the same place. pos_ never passes the end of the text, which substr requires.
    bool take(std::string_view literal) {
        if (!s_.substr(pos_).starts_with(literal)) return false;
        pos_ += literal.size();
        return true;
    }

    // Returns false so that a failed check can return it directly. The first message is kept, with
    // the offset where reading stopped.
    bool fail(std::string what) {
        if (error_.empty()) error_ = std::move(what) + " at offset " + std::to_string(pos_);
        return false;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string error_;
};

// The enclosed value of a compressed text, or nothing (said on stderr).
std::optional<std::string> uncompress(std::string_view text) {
    std::string bytes = vh::Base64::decodeLenient(text);
    if (bytes.empty()) {
        std::cerr << "Saver: tagged text is neither \"(UNCOMPRESS)\" text nor Base64; read as null\n";
        return std::nullopt;
    }
    // The size limit bounds the memory that a short text can expand into.
    auto inflated = vh::Zlib::inflate(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                      TaggedTextSerializer::MAX_INFLATED_BYTES);
    if (!inflated) {
        std::cerr << "Saver: compressed tagged text does not inflate (" << inflated.error() << "); read as null\n";
        return std::nullopt;
    }
    std::string content(inflated->begin(), inflated->end());
    // The inflated content may carry the prefix or lack it; both lead to the same body.
    if (content.starts_with(TaggedTextSerializer::PREFIX)) content.erase(0, TaggedTextSerializer::PREFIX.size());
    return content;
}

// Expects result.plain to be a map, which read checks. Without a class name, or with an unknown
// one, the result stays a plain object that keeps its type entry.
void restoreInstance(TaggedTextSerializer::Value& result) {
    const vh::StoreValue* type = result.plain.find(TaggedTextSerializer::TYPE_ENTRY);
    if (!type || type->asText().empty()) return;
    auto it = registry().find(type->asText());
    if (it == registry().end()) {
        std::cerr << "Saver: tagged text names the unknown class \"" << shortened(type->asText())
                  << "\"; read as a plain object\n";
        return;
    }
    vh::Ref<SerializableObject> instance = it->second();
    if (!instance) return;
    // Removed so that it is not offered to the instance as a variable. `type` must not be used
    // after this, so the messages below take the name from the registry entry.
    result.plain.erase(TaggedTextSerializer::TYPE_ENTRY);
    // A refused value does not stop the rest, and result.plain keeps each entry whether the
    // instance took it or not.
    for (const auto& [name, value] : result.plain.asMap())
        if (!instance->setPublicVariable(name, value))
            std::cerr << "Saver: " << it->first << " does not take the value read for \"" << name
                      << "\"; it keeps its own\n";
    result.instance = std::move(instance);
}

std::string enclosed(const std::string& body) {
    std::string text(TaggedTextSerializer::PREFIX);
    text += body;
    return text;
}

}  // namespace

std::string TaggedTextSerializer::stringify(const vh::StoreValue& value) {
    Writer w;
    w.member(value, 0);
    return enclosed(w.out);
}

// The type entry comes first, then the variables in reverse order, without the access key: a, b is
// written as b, a. Without classNames the text reads back as a plain object, since nothing names
// its class.
std::string TaggedTextSerializer::stringify(const SerializableObject& object, bool classNames) {
    Writer w;
    w.open(0);
    w.out += OBJECT_OPEN;
    if (classNames) w.entry(TYPE_ENTRY, vh::StoreValue(object.qualifiedClassName()), 1);
    auto variables = object.publicVariables();
    for (auto it = variables.rbegin(); it != variables.rend(); ++it)
        if (it->first != ACCESS_KEY) w.entry(it->first, it->second, 1);
    w.out += '}';
    w.close(0);
    return enclosed(w.out);
}

TaggedTextSerializer::Value TaggedTextSerializer::read(std::string_view text) {
    Value result;
    if (text.empty()) return result;
    // Declared outside the branch because `text` becomes a view of it and the reader uses that
    // view below.
    std::optional<std::string> inflated;
    if (text.starts_with(PREFIX)) {
        text.remove_prefix(PREFIX.size());
    } else {
        inflated = uncompress(text);
        if (!inflated) return result;
        text = *inflated;
    }
    Reader reader(text);
    if (!reader.value(0, false, nullptr, result.plain)) {
        std::cerr << "Saver: malformed tagged text (" << reader.error() << "); read as null\n";
        // Drops the part of the tree read before the error, so callers get null rather than half
        // an object.
        result.plain = nullptr;
        return result;
    }
    if (result.plain.isMap()) restoreInstance(result);
    return result;
}

void TaggedTextSerializer::registerClass(std::string qualifiedName, Factory factory) {
    // A name registered again takes the new factory in place of the old one.
    registry()[std::move(qualifiedName)] = std::move(factory);
}

void TaggedTextSerializer::unregisterClass(std::string_view qualifiedName) {
    auto it = registry().find(qualifiedName);
    // An unknown name is passed over without a message.
    if (it != registry().end()) registry().erase(it);
}

}  // namespace varnholt
