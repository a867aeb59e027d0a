#include "platform/store/Json.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace vh {

namespace {

using ordered = nlohmann::ordered_json;

constexpr const char* NUMBER_TAG = "$number";

// Integral doubles go out as integers so that a count reads "5", not "5.0".
ordered numberToJson(double n, JsonFlavour flavour) {
    if (!std::isfinite(n)) {
        if (flavour == JsonFlavour::Plain) return nullptr;
        const char* name = std::isnan(n) ? "NaN" : (n > 0 ? "Infinity" : "-Infinity");
        ordered tag = ordered::object();
        tag[NUMBER_TAG] = name;
        return tag;
    }
    constexpr double limit = 9007199254740992.0;  // 2^53: every integer below is exact
    if (n == std::trunc(n) && std::fabs(n) <= limit && !(n == 0 && std::signbit(n)))
        return static_cast<std::int64_t>(n);
    return n;
}

ordered toJson(const StoreValue& v, JsonFlavour flavour) {
    switch (v.type()) {
    case StoreValue::Type::Null: return nullptr;
    case StoreValue::Type::Boolean: return v.asBoolean();
    case StoreValue::Type::Number: return numberToJson(v.asNumber(), flavour);
    case StoreValue::Type::Text: return v.asText();
    case StoreValue::Type::List: {
        ordered a = ordered::array();
        for (const auto& item : v.asList()) a.push_back(toJson(item, flavour));
        return a;
    }
    case StoreValue::Type::Map: {
        ordered o = ordered::object();
        // The map's keys are distinct, and so are their escaped forms: they are appended
        // without the library's key-by-key search for a duplicate, which is quadratic.
        auto& entries = static_cast<ordered::object_t::Container&>(o.get_ref<ordered::object_t&>());
        entries.reserve(v.size());
        for (const auto& [k, item] : v.asMap()) {
            std::string key = (flavour == JsonFlavour::Store && !k.empty() && k[0] == '$') ? "$" + k : k;
            entries.emplace_back(std::move(key), toJson(item, flavour));
        }
        return o;
    }
    }
    return nullptr;
}

std::optional<double> taggedNumber(const StoreValue& text) {
    const std::string& s = text.asText();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Builds the value tree straight from the parser's events, in time linear in the text: each
// key goes through StoreValue::set, whose lookup is hashed (the library's own ordered object
// looks keys up one by one, which made a file of many keys take minutes).
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(JsonFlavour flavour) : flavour_(flavour) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool b) override { return add(b); }
    bool number_integer(number_integer_t n) override { return add(static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return add(static_cast<double>(n)); }
    bool number_float(number_float_t n, const string_t&) override { return add(static_cast<double>(n)); }
    bool string(string_t& s) override { return add(StoreValue(std::move(s))); }
    bool binary(binary_t&) override { return add(nullptr); }

    bool start_object(std::size_t) override { return open(StoreValue::map()); }
    bool start_array(std::size_t) override { return open(StoreValue::list()); }
    bool key(string_t& k) override {
        Level& top = stack_.back();
        if (top.value.size() == 0 && flavour_ == JsonFlavour::Store && k == NUMBER_TAG) top.tagged = true;
        // "$x" of the file is "x" only if it was escaped, i.e. "$$x"; an unescaped "$x"
        // (written by hand) keeps its name.
        if (flavour_ == JsonFlavour::Store && k.size() > 1 && k[0] == '$' && k[1] == '$') k.erase(0, 1);
        top.key = std::move(k);
        return true;
    }
    bool end_object() override {
        Level top = std::move(stack_.back());
        stack_.pop_back();
        // {"$number": "NaN"} (and "Infinity", "-Infinity") is a number that JSON cannot write.
        if (top.tagged && top.value.size() == 1) {
            const StoreValue* text = top.value.find(NUMBER_TAG);
            if (text) {
                if (auto n = taggedNumber(*text)) return add(*n);
            }
        }
        return add(std::move(top.value));
    }
    bool end_array() override {
        StoreValue list = std::move(stack_.back().value);
        stack_.pop_back();
        return add(std::move(list));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

    std::optional<StoreValue> take() { return std::move(root_); }
    const std::string& error() const { return error_; }

private:
    struct Level {
        StoreValue value;
        std::string key;      // of the map entry being read
        bool tagged = false;  // the map's first key is "$number" as written
    };

    bool open(StoreValue container) {
        if (stack_.size() >= static_cast<std::size_t>(Json::maxDepth)) {
            error_ = "nesting deeper than " + std::to_string(Json::maxDepth);
            return false;
        }
        stack_.push_back(Level{std::move(container), {}, false});
        return true;
    }
    bool add(StoreValue v) {
        if (stack_.empty())
            root_ = std::move(v);
        else if (stack_.back().value.isList())
            stack_.back().value.push(std::move(v));
        else
            stack_.back().value.set(stack_.back().key, std::move(v));
        return true;
    }

    JsonFlavour flavour_;
    std::vector<Level> stack_;
    std::optional<StoreValue> root_;
    std::string error_;
};

std::string dump(const ordered& j, int indent) {
    return j.dump(indent, ' ', false, ordered::error_handler_t::replace);
}

}  // namespace

std::string Json::encode(const StoreValue& value, JsonFlavour flavour) { return dump(toJson(value, flavour), -1); }

std::string Json::encodePretty(const StoreValue& value, JsonFlavour flavour) {
    return dump(toJson(value, flavour), 1);
}

Json::Decoded Json::decode(std::string_view text, JsonFlavour flavour) {
    Decoded out;
    TreeBuilder builder(flavour);
    try {
        if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                                      false))
            out.value = builder.take();
        if (!out.value) out.error = builder.error().empty() ? "not a JSON text" : builder.error();
    } catch (const std::exception& e) {
        out.value.reset();
        out.error = e.what();
    }
    return out;
}

}  // namespace vh
