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
        for (const auto& [k, item] : v.asMap()) {
            std::string key = (flavour == JsonFlavour::Store && !k.empty() && k[0] == '$') ? "$" + k : k;
            o[key] = toJson(item, flavour);
        }
        return o;
    }
    }
    return nullptr;
}

std::optional<double> taggedNumber(const ordered& o) {
    if (o.size() != 1) return std::nullopt;
    auto it = o.find(NUMBER_TAG);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

StoreValue fromJson(const ordered& j, JsonFlavour flavour) {
    switch (j.type()) {
    case ordered::value_t::boolean: return j.get<bool>();
    case ordered::value_t::number_integer: return static_cast<double>(j.get<std::int64_t>());
    case ordered::value_t::number_unsigned: return static_cast<double>(j.get<std::uint64_t>());
    case ordered::value_t::number_float: return j.get<double>();
    case ordered::value_t::string: return j.get_ref<const std::string&>();
    case ordered::value_t::array: {
        StoreValue::List list;
        list.reserve(j.size());
        for (const auto& item : j) list.push_back(fromJson(item, flavour));
        return StoreValue(std::move(list));
    }
    case ordered::value_t::object: {
        if (flavour == JsonFlavour::Store) {
            if (auto n = taggedNumber(j)) return *n;
        }
        StoreValue m = StoreValue::map();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            // "$x" of the file is "x" only if it was escaped, i.e. "$$x"; an unescaped "$x"
            // (written by hand) keeps its name.
            std::string key = (flavour == JsonFlavour::Store && k.size() > 1 && k[0] == '$' && k[1] == '$')
                                  ? k.substr(1)
                                  : k;
            m.set(key, fromJson(it.value(), flavour));
        }
        return m;
    }
    default: return nullptr;
    }
}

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
    bool tooDeep = false;
    ordered::parser_callback_t limitDepth = [&](int depth, ordered::parse_event_t event, ordered&) {
        if ((event == ordered::parse_event_t::object_start || event == ordered::parse_event_t::array_start) &&
            depth >= maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        ordered j = ordered::parse(text.begin(), text.end(), limitDepth, true, false);
        if (tooDeep) {
            out.error = "nesting deeper than " + std::to_string(maxDepth);
            return out;
        }
        out.value = fromJson(j, flavour);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

}  // namespace vh
