/*
 * Reads the JSON of a symbol file into drawing and symbol definitions, and goes on after a fault
 * so that one run can report many. parse checks the root and hands its two sections to
 * readDrawings and readSymbols, which give each named item its own Checker; the read functions
 * then descend with the JSON value, its path and the definition to fill. A failed check records an
 * error and marks the Checker, and only items whose Checker is still ok reach the result. A
 * definition may therefore be half filled after a fault, since it is dropped at the end. Within a
 * symbol the order of reading matters, because later fields are checked against earlier ones.
 */
#include "platform/symbols/SymbolFileParser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>

namespace vh {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::initializer_list<std::string_view>;

// Keys that may stand in any object of a symbol file, for the artist's notes.
constexpr std::string_view kComment = "comment";

// Limit for a symbol's own "frames"; labels, scripts and children are then held to the count the
// symbol gives.
constexpr int kMaxFrames = 100000;

// Escapes a key for use in a JSON Pointer, so that "a/b" becomes "a~1b" and does not look like two
// levels. Going letter by letter escapes each character once; replacing in two passes could escape
// the "~" of a fresh "~1" again.
std::string pointerToken(std::string_view key) {
    std::string s;
    for (char c : key) {
        if (c == '~')
            s += "~0";
        else if (c == '/')
            s += "~1";
        else
            s += c;
    }
    return s;
}

// Both overloads add one level to a path. Indices count from 0, so the third child of a symbol
// ends in /children/2.
std::string child(const std::string& path, std::string_view key) { return path + "/" + pointerToken(key); }
std::string child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

// Counts the single-letter insertions, deletions and replacements that turn a into b, ignoring
// case: "colour" to "color" is 1, "Fill" to "fill" is 0. One row replaces the full table: left of
// j it holds the values for the current letter of a, from j on those of the letter before.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because the next column needs it as its
            // diagonal.
            std::size_t up = row[j];
            // tolower is undefined for negative values, which bytes beyond ASCII can be where char
            // is signed; hence the cast to unsigned char.
            char ca = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i - 1])));
            char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j - 1])));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (ca == cb ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The wording is made to follow "must be ..., not " in the messages.
const char* typeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

// Takes digits only, so a sign, a space or a decimal point is refused. The limit of nine digits
// keeps the sum within int, as 999999999 is below 2147483647. Leading zeros pass: "007" gives 7.
// On failure out is left alone.
bool parseInteger(std::string_view s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Checks one drawing or symbol; every fault is recorded and marks the item refused.
class Checker {
public:
    // Holds file and errors by reference, so both must outlive the Checker. An empty item stands
    // for the file itself.
    Checker(const std::string& file, std::string item, std::vector<SymbolError>& errors)
        : file_(file), item_(std::move(item)), errors_(errors) {}

    bool ok() const { return ok_; }

    // Nothing sets ok_ back to true, so callers may carry on after a fault and look for more
    // without losing the refusal.
    void fail(const std::string& path, std::string message) {
        ok_ = false;
        errors_.push_back({file_, item_, path, std::move(message)});
    }

    // The two number types are taken loosely. number_float stands for any number, so 3 passes as
    // well as 3.5; number_integer covers signed and unsigned whole numbers, but not 3.0, which the
    // JSON library reads as a float.
    bool expect(const Json& j, Json::value_t type, const std::string& path, const char* what) {
        bool fits = j.type() == type ||
                    (type == Json::value_t::number_float && j.is_number()) ||
                    (type == Json::value_t::number_integer && j.is_number_integer());
        if (!fits) fail(path, std::string("must be ") + what + ", not " + typeName(j));
        return fits;
    }

    // Reports every key of j that is not among `allowed` (or "comment").
    void knownFields(const Json& j, const std::string& path, Fields allowed) {
        // j must be an object, since key() throws for the elements of anything else; callers check
        // that first.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == kComment) continue;
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string message = "unknown field \"" + key + "\"";
            std::string_view best;
            // Starting at 3 lets only names at distance 0 to 2 be suggested, and the strict
            // comparison keeps the first of equally near ones. On a text, "colour" brings up
            // "color", while "description" is near nothing and gets the list of known fields
            // instead.
            std::size_t bestDistance = 3;
            for (std::string_view f : allowed) {
                std::size_t d = editDistance(key, f);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = f;
                }
            }
            if (!best.empty()) {
                message += " (did you mean \"" + std::string(best) + "\"?)";
            } else {
                message += " (known here:";
                for (std::string_view f : allowed) message += " " + std::string(f);
                message += ")";
            }
            fail(child(path, key), message);
        }
    }

    // Both bounds are allowed values. On a fault out keeps what it had, so an optional field stays
    // at its default.
    bool number(const Json& j, const std::string& path, double& out, double lo = -1e9, double hi = 1e9) {
        if (!expect(j, Json::value_t::number_float, path, "a number")) return false;
        double v = j.get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            fail(path, "must lie between " + trim(lo) + " and " + trim(hi));
            return false;
        }
        out = v;
        return true;
    }

    bool integer(const Json& j, const std::string& path, int& out, int lo, int hi) {
        if (!expect(j, Json::value_t::number_integer, path, "a whole number")) return false;
        // Read as long long and compared before the cast: 4294967297 is reported as out of range,
        // where a direct conversion to a 32-bit int could turn it into 1.
        auto v = j.get<long long>();
        if (v < lo || v > hi) {
            fail(path, std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    bool text(const Json& j, const std::string& path, std::string& out, bool mayBeEmpty = false) {
        if (!expect(j, Json::value_t::string, path, "a text")) return false;
        // Unlike the number readers, this has already replaced out when an empty text is refused.
        out = j.get<std::string>();
        if (out.empty() && !mayBeEmpty) {
            fail(path, "must not be empty");
            return false;
        }
        return true;
    }

    bool flag(const Json& j, const std::string& path, bool& out) {
        if (!expect(j, Json::value_t::boolean, path, "true or false")) return false;
        out = j.get<bool>();
        return true;
    }

    bool color(const Json& j, const std::string& path, std::uint32_t& out) {
        std::string s;
        if (!text(j, path, s)) return false;
        // Length, "#" and all six digits are checked first, so stoul below has only hex digits to
        // read and cannot throw. "#ff8000" gives 0xFF8000; the short form "#fff" is refused.
        bool good = s.size() == 7 && s[0] == '#' &&
                    std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!good) {
            fail(path, "colour \"" + s + "\" must be written #rrggbb");
            return false;
        }
        out = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        return true;
    }

    // A frame number written as an object key ("12").
    bool frameKey(const std::string& key, const std::string& path, int& out, int lo, int hi) {
        // JSON keys are texts, so the number has to be parsed out. With frames 1..40, "0" and "41"
        // are reported as outside, "-1" and "1.5" as no frame number.
        int v = 0;
        if (!parseInteger(key, v)) {
            fail(path, "\"" + key + "\" is not a frame number");
            return false;
        }
        if (v < lo || v > hi) {
            fail(path, "frame " + key + " is outside frames " + std::to_string(lo) + ".." + std::to_string(hi));
            return false;
        }
        out = v;
        return true;
    }

private:
    // Shortens a bound for the messages. to_string writes six decimals: 0.5 comes as "0.500000"
    // and ends as "0.5", 500 comes as "500.000000" and ends as "500". The point stops the erasing,
    // so zeros before it survive.
    static std::string trim(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const std::string& file_;
    std::string item_;
    std::vector<SymbolError>& errors_;
    bool ok_ = true;
};

// The one key of `keys` that the object j holds, left empty when it holds none. An object
// holding two of them is reported at path and gives false.
bool soleKey(Checker& c, const Json& j, const std::string& path, std::span<const std::string_view> keys,
             std::string_view& found) {
    // found must come in empty, or what it holds would count as a first match. The message names
    // the two keys in the order of the list, not of the file.
    for (std::string_view k : keys) {
        if (!j.contains(k)) continue;
        if (!found.empty()) {
            c.fail(path, "holds both \"" + std::string(found) + "\" and \"" + std::string(k) + "\"");
            return false;
        }
        found = k;
    }
    return true;
}

// ---- drawings ----

constexpr std::string_view kShapeKeys[] = {"rect", "roundRect", "circle", "ellipse", "polygon", "path", "text", "image"};

// hasFill and hasLine follow from a valid colour alone. A "fillAlpha" without "fill", or a
// "lineWidth" without "line", is checked and stored but draws nothing.
void readStyle(Checker& c, const Json& j, const std::string& path, DrawPrimitive& p) {
    if (j.contains("fill")) p.hasFill = c.color(j["fill"], child(path, "fill"), p.fill);
    if (j.contains("fillAlpha")) c.number(j["fillAlpha"], child(path, "fillAlpha"), p.fillAlpha, 0, 1);
    if (j.contains("line")) p.hasLine = c.color(j["line"], child(path, "line"), p.line);
    if (j.contains("lineWidth")) c.number(j["lineWidth"], child(path, "lineWidth"), p.lineWidth, 0, 1000);
    if (j.contains("lineAlpha")) c.number(j["lineAlpha"], child(path, "lineAlpha"), p.lineAlpha, 0, 1);
}

// A count of 0 accepts any length and leaves that check to the caller. Elements that are not valid
// numbers are reported and skipped, so out can end up shorter than the array; callers must test
// its size before they index it.
void readNumbers(Checker& c, const Json& j, const std::string& path, std::vector<double>& out,
                 std::size_t count, const char* what) {
    if (!c.expect(j, Json::value_t::array, path, what)) return;
    if (count && j.size() != count) {
        c.fail(path, std::string("must be ") + what);
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        double v = 0;
        if (c.number(j[i], child(path, i), v)) out.push_back(v);
    }
}

void readPath(Checker& c, const Json& j, const std::string& path, DrawPrimitive& p) {
    if (!c.expect(j, Json::value_t::array, path, "an array of steps such as [\"M\", x, y]")) return;
    if (j.empty()) c.fail(path, "a path needs at least one step");
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string sp = child(path, i);
        const Json& step = j[i];
        if (!c.expect(step, Json::value_t::array, sp, "a step such as [\"L\", x, y]")) continue;
        // The test for an empty step comes first, because step[0] on an empty array is undefined.
        if (step.empty() || !step[0].is_string()) {
            c.fail(sp, "a step begins with \"M\", \"L\", \"Q\", \"C\" or \"Z\"");
            continue;
        }
        std::string op = step[0].get<std::string>();
        PathCommand cmd;
        // How many numbers must follow the letter.
        std::size_t n = 0;
        if (op == "M") { cmd.op = PathCommand::Op::moveTo; n = 2; }
        else if (op == "L") { cmd.op = PathCommand::Op::lineTo; n = 2; }
        else if (op == "Q") { cmd.op = PathCommand::Op::curveTo; n = 4; }
        else if (op == "C") { cmd.op = PathCommand::Op::cubicTo; n = 6; }
        else if (op == "Z") { cmd.op = PathCommand::Op::close; n = 0; }
        else {
            c.fail(child(sp, 0), "unknown path step \"" + op + "\" (M, L, Q, C or Z)");
            continue;
        }
        // The letter counts as an element too: ["Q", cx, cy, x, y] has five, ["Z"] has one. The
        // check also makes the indexing in the loop below valid.
        if (step.size() != n + 1) {
            c.fail(sp, "step \"" + op + "\" takes " + std::to_string(n) + " numbers");
            continue;
        }
        // Drawing needs a starting point: DrawingBuilder::draw remembers it from moveTo and closes
        // the outline back to it.
        if (i == 0 && cmd.op != PathCommand::Op::moveTo) c.fail(sp, "a path begins with \"M\"");
        // Element 0 is the letter, so number k stands at k + 1, both in the array and in the
        // reported path.
        for (std::size_t k = 0; k < n; ++k) c.number(step[k + 1], child(sp, k + 1), cmd.v[k]);
        p.path.push_back(cmd);
    }
}

// Shared by texts in drawings and text children. It leaves out x and y, which a drawing's text
// keeps in its TextSpec but a child keeps in its Placement.
void readTextFields(Checker& c, const Json& j, const std::string& path, TextSpec& t) {
    if (j.contains("size")) c.number(j["size"], child(path, "size"), t.size, 1, 500);
    if (j.contains("color")) c.color(j["color"], child(path, "color"), t.color);
    if (j.contains("width")) c.number(j["width"], child(path, "width"), t.width, 0, 10000);
    if (j.contains("height")) c.number(j["height"], child(path, "height"), t.height, 0, 10000);
    if (j.contains("bold")) c.flag(j["bold"], child(path, "bold"), t.bold);
    if (j.contains("wrap")) {
        c.flag(j["wrap"], child(path, "wrap"), t.wrap);
        // Relies on "width" having been read above. A missing width is still 0 here and fails just
        // as an explicit 0 does.
        if (t.wrap && !(t.width > 0)) c.fail(child(path, "wrap"), "a wrapped text needs a \"width\"");
    }
    if (j.contains("align")) {
        std::string a;
        std::string ap = child(path, "align");
        if (c.text(j["align"], ap, a)) {
            if (a == "left") t.align = TextAlign::left;
            else if (a == "center") t.align = TextAlign::center;
            else if (a == "right") t.align = TextAlign::right;
            else c.fail(ap, "alignment \"" + a + "\" must be \"left\", \"center\" or \"right\"");
        }
    }
}

void readPrimitive(Checker& c, const Json& j, const std::string& path, DrawPrimitive& p) {
    if (!c.expect(j, Json::value_t::object, path, "an object such as {\"rect\": [x, y, w, h]}")) return;
    std::string_view shape;
    if (!soleKey(c, j, path, kShapeKeys, shape)) return;
    if (shape.empty()) {
        // With no shape found, fields of every shape are allowed, so a misspelt "circl" is
        // answered with "circle" before the missing shape itself is reported.
        c.knownFields(j, path, {"rect", "roundRect", "circle", "ellipse", "polygon", "path", "text", "image",
                                "fill", "fillAlpha", "line", "lineWidth", "lineAlpha"});
        c.fail(path, "names no shape (rect, roundRect, circle, ellipse, polygon, path, text or image)");
        return;
    }
    std::string sp = child(path, shape);
    // soleKey has found this key in j, which matters because operator[] on a const object requires
    // the key to exist.
    const Json& v = j[std::string(shape)];
    if (shape == "text") {
        p.kind = DrawPrimitive::Kind::text;
        // Each kind has its own list of fields, so a "fill" on a text is reported instead of being
        // ignored.
        c.knownFields(j, path, {"text", "x", "y", "size", "color", "align", "width", "height", "bold", "wrap"});
        c.text(v, sp, p.text.text, true);
        if (j.contains("x")) c.number(j["x"], child(path, "x"), p.text.x);
        if (j.contains("y")) c.number(j["y"], child(path, "y"), p.text.y);
        readTextFields(c, j, path, p.text);
        return;
    }
    if (shape == "image") {
        p.kind = DrawPrimitive::Kind::image;
        c.knownFields(j, path, {"image", "x", "y", "width", "height"});
        c.text(v, sp, p.image);
        double x = 0, y = 0;
        if (j.contains("x")) c.number(j["x"], child(path, "x"), x);
        if (j.contains("y")) c.number(j["y"], child(path, "y"), y);
        // Position first, then the size only as a pair. The list has two or four numbers, and
        // DrawingBuilder tells by that count whether to scale the picture.
        p.numbers = {x, y};
        // True when exactly one of the two is there. One alone would leave the scale of the other
        // direction open.
        if (j.contains("width") != j.contains("height")) {
            c.fail(path, "an image gives both \"width\" and \"height\" or neither");
        } else if (j.contains("width")) {
            double w = 0, h = 0;
            c.number(j["width"], child(path, "width"), w, 0, 10000);
            c.number(j["height"], child(path, "height"), h, 0, 10000);
            p.numbers.push_back(w);
            p.numbers.push_back(h);
        }
        return;
    }
    Fields vectorFields = {"rect", "roundRect", "circle", "ellipse", "polygon", "path",
                           "fill", "fillAlpha", "line", "lineWidth", "lineAlpha"};
    c.knownFields(j, path, vectorFields);
    readStyle(c, j, path, p);
    if (shape == "rect") {
        p.kind = DrawPrimitive::Kind::rect;
        readNumbers(c, v, sp, p.numbers, 4, "[x, y, width, height]");
    } else if (shape == "roundRect") {
        p.kind = DrawPrimitive::Kind::roundRect;
        readNumbers(c, v, sp, p.numbers, 5, "[x, y, width, height, corner radius]");
    } else if (shape == "circle") {
        p.kind = DrawPrimitive::Kind::circle;
        readNumbers(c, v, sp, p.numbers, 3, "[centre x, centre y, radius]");
    } else if (shape == "ellipse") {
        p.kind = DrawPrimitive::Kind::ellipse;
        readNumbers(c, v, sp, p.numbers, 4, "[x, y, width, height] of its box");
    } else if (shape == "polygon") {
        p.kind = DrawPrimitive::Kind::polygon;
        readNumbers(c, v, sp, p.numbers, 0, "[x1, y1, x2, y2, x3, y3, ...]");
        // Looks at the array in the file, not at p.numbers, where faulty elements are missing. Six
        // values make three points; seven fail because the last x has no y. The is_array test
        // avoids a second fault for a value that is no array.
        if (v.is_array() && (v.size() < 6 || v.size() % 2 != 0))
            c.fail(sp, "a polygon needs at least three points, as x, y pairs");
    } else {
        p.kind = DrawPrimitive::Kind::path;
        readPath(c, v, sp, p);
    }
    // The size test is needed because a list that failed its check may be short or empty. Zero
    // width or height is accepted.
    if (p.kind == DrawPrimitive::Kind::rect || p.kind == DrawPrimitive::Kind::roundRect ||
        p.kind == DrawPrimitive::Kind::ellipse) {
        if (p.numbers.size() >= 4 && (p.numbers[2] < 0 || p.numbers[3] < 0))
            c.fail(sp, "width and height must not be negative");
    }
    if (p.kind == DrawPrimitive::Kind::circle && p.numbers.size() == 3 && p.numbers[2] < 0)
        c.fail(sp, "the radius must not be negative");
}

void readDrawings(const Json& j, const std::string& file, SymbolFile& out, std::vector<SymbolError>& errors) {
    const std::string path = "/drawings";
    if (!j.is_object()) {
        errors.push_back({file, "", path, std::string("must be an object of named drawings, not ") + typeName(j)});
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == kComment) continue;
        // A fresh Checker for each drawing, so a fault refuses that drawing and not its
        // neighbours.
        Checker c(file, it.key(), errors);
        std::string dp = child(path, it.key());
        DrawingDef d;
        d.name = it.key();
        d.file = file;
        if (c.expect(it.value(), Json::value_t::array, dp, "an array of shapes")) {
            for (std::size_t i = 0; i < it.value().size(); ++i) {
                DrawPrimitive p;
                readPrimitive(c, it.value()[i], child(dp, i), p);
                // Faulty primitives are added as well; the whole drawing is dropped below in that
                // case. An empty array is no fault and gives a drawing without primitives.
                d.primitives.push_back(std::move(p));
            }
        }
        if (c.ok()) out.drawings.push_back(std::move(d));
    }
}

// ---- symbols ----

void readPlacement(Checker& c, const Json& j, const std::string& path, Placement& p) {
    // Only fields present in j are written. readKeys depends on this to carry the other values
    // over from one key to the next.
    if (j.contains("x")) c.number(j["x"], child(path, "x"), p.x);
    if (j.contains("y")) c.number(j["y"], child(path, "y"), p.y);
    if (j.contains("scaleX")) c.number(j["scaleX"], child(path, "scaleX"), p.scaleX);
    if (j.contains("scaleY")) c.number(j["scaleY"], child(path, "scaleY"), p.scaleY);
    if (j.contains("rotation")) c.number(j["rotation"], child(path, "rotation"), p.rotation);
    if (j.contains("alpha")) c.number(j["alpha"], child(path, "alpha"), p.alpha, 0, 1);
}

bool readContent(Checker& c, const Json& j, const std::string& path, ContentRef& out) {
    // A button state: a drawing's name, or {"symbol": name} / {"draw": name} / {"image": name}.
    if (j.is_string()) {
        // A bare text is short for {"draw": name}. The kind is set before the name is checked, so
        // an "up" state with an empty name is not reported as missing too.
        out.kind = ContentRef::Kind::drawing;
        return c.text(j, path, out.name);
    }
    if (!c.expect(j, Json::value_t::object, path, "a drawing's name or {\"symbol\": name}")) return false;
    c.knownFields(j, path, {"symbol", "draw", "image"});
    // Counted instead of stopping at the first match, so that none and several both end in the
    // same message.
    int found = 0;
    for (auto [key, kind] : {std::pair{"symbol", ContentRef::Kind::symbol}, std::pair{"draw", ContentRef::Kind::drawing},
                             std::pair{"image", ContentRef::Kind::image}}) {
        if (!j.contains(key)) continue;
        ++found;
        out.kind = kind;
        c.text(j[key], child(path, key), out.name);
    }
    if (found != 1) {
        c.fail(path, "names exactly one of \"symbol\", \"draw\" or \"image\"");
        return false;
    }
    return true;
}

void readStates(Checker& c, const Json& j, const std::string& path, ButtonStatesDef& s) {
    if (!c.expect(j, Json::value_t::object, path, "an object with \"up\", \"over\", \"down\" and \"hit\"")) return;
    c.knownFields(j, path, {"up", "over", "down", "hit"});
    // Tells SymbolCatalog::create that there are states to put on the button.
    s.present = true;
    // Pairs each key with the address of its field in s, so one loop fills all four.
    for (auto [key, ref] : {std::pair{"up", &s.up}, std::pair{"over", &s.over}, std::pair{"down", &s.down},
                            std::pair{"hit", &s.hit}}) {
        if (j.contains(key)) readContent(c, j[key], child(path, key), *ref);
    }
    // The other three may be left out; a missing hit state falls back to up when the button is
    // filled.
    if (s.up.kind == ContentRef::Kind::none) c.fail(path, "a button needs at least an \"up\" state");
}

bool readTarget(Checker& c, const Json& j, const std::string& path, const SymbolDef& s, FrameAction& a, bool play) {
    if (j.is_string()) {
        std::string label = j.get<std::string>();
        // Searches the labels read so far, which is why readSymbol reads "labels" before
        // "scripts". A label refused there is not in the list, so a jump to it is reported here as
        // well.
        bool known = std::any_of(s.labels.begin(), s.labels.end(), [&](const FrameLabel& l) { return l.name == label; });
        if (!known) {
            c.fail(path, "goes to label \"" + label + "\" that the symbol does not have");
            return false;
        }
        a = FrameAction::gotoLabel(label, play);
        return true;
    }
    int frame = 0;
    // Tested ahead of integer, whose message would ask for a whole number and not mention that a
    // label is allowed.
    if (!j.is_number_integer()) {
        c.fail(path, std::string("must be a frame label or a frame number, not ") + typeName(j));
        return false;
    }
    if (!c.integer(j, path, frame, 1, s.frames)) return false;
    a = FrameAction::gotoFrame(frame, play);
    return true;
}

// Adds at most one action to out. A faulty step adds none, and the steps after it are still
// checked.
void readAction(Checker& c, const Json& j, const std::string& path, const SymbolDef& s, std::vector<FrameAction>& out) {
    if (j.is_string()) {
        std::string word = j.get<std::string>();
        if (word == "stop") out.push_back(FrameAction::stopAction());
        else if (word == "play") out.push_back(FrameAction::playAction());
        else c.fail(path, "unknown script step \"" + word + "\" (\"stop\", \"play\", {\"event\": ...}, {\"playFrom\": ...} or {\"stopAt\": ...})");
        return;
    }
    if (!c.expect(j, Json::value_t::object, path, "\"stop\", \"play\" or an object such as {\"event\": \"destroy\"}")) return;
    c.knownFields(j, path, {"event", "playFrom", "stopAt"});
    if (j.size() != 1) {
        c.fail(path, "a script step holds exactly one of \"event\", \"playFrom\" or \"stopAt\"");
        return;
    }
    FrameAction a;
    if (j.contains("event")) {
        std::string type;
        if (c.text(j["event"], child(path, "event"), type)) out.push_back(FrameAction::eventAction(type));
    } else if (j.contains("playFrom")) {
        if (readTarget(c, j["playFrom"], child(path, "playFrom"), s, a, true)) out.push_back(a);
    } else if (j.contains("stopAt")) {
        if (readTarget(c, j["stopAt"], child(path, "stopAt"), s, a, false)) out.push_back(a);
    }
}

void readKeys(Checker& c, const Json& j, const std::string& path, ChildDef& ch, int lastFrame) {
    if (!c.expect(j, Json::value_t::object, path, "an object of key frames such as {\"1\": {\"y\": 0}}")) return;
    std::vector<std::pair<int, const Json*>> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == kComment) continue;
        std::string kp = child(path, it.key());
        int frame = 0;
        // Keys must lie within the child's own frames, so ch.firstFrame has to be settled before
        // this is called. For a child on frames 5 to 20, a key "3" is refused.
        if (!c.frameKey(it.key(), kp, frame, ch.firstFrame, lastFrame)) continue;
        if (!c.expect(it.value(), Json::value_t::object, kp, "an object such as {\"x\": 10, \"alpha\": 0.5}")) continue;
        c.knownFields(it.value(), kp, {"x", "y", "scaleX", "scaleY", "rotation", "alpha"});
        // The pointer stays valid because the JSON tree is not changed while it is being read.
        keys.emplace_back(frame, &it.value());
    }
    // The file may list keys in any order, but each one builds on the key before it, and
    // SymbolCatalog::create takes the first as the earliest. The stable sort keeps file order for
    // keys that name the same frame, such as "5" and "05".
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A key states what changes; everything it leaves out holds from the key before it
    // (the first key starts from the child's own placement).
    Placement running = ch.placement;
    // For a child at x 10, y 20 with the keys {"8": {"x": 50}, "1": {"y": 0}}, frame 1 gets x 10,
    // y 0 and frame 8 gets x 50, y 0. Each stored key is a full placement, so users need not look
    // back.
    for (auto& [frame, kj] : keys) {
        readPlacement(c, *kj, child(path, std::to_string(frame)), running);
        ch.keys.push_back({frame, running});
    }
}

constexpr std::string_view kChildKinds[] = {"symbol", "draw", "text", "image", "button"};

void readChild(Checker& c, const Json& j, const std::string& path, const SymbolDef& s, ChildDef& ch) {
    if (!c.expect(j, Json::value_t::object, path, "an object such as {\"name\": \"body\", \"draw\": \"blob\"}")) return;
    std::string_view kind;
    if (!soleKey(c, j, path, kChildKinds, kind)) return;
    if (kind == "text") {
        // Only a text child may carry size, colour, wrapping and input fields; on another kind
        // they are reported as unknown.
        c.knownFields(j, path, {"name", "text", "frames", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "keys", "visible",
                                "size", "color", "align", "width", "height", "bold", "wrap", "input", "maxChars"});
    } else {
        // Also used when no kind was found, so it names all five and a misspelt one can be
        // suggested.
        c.knownFields(j, path, {"name", "symbol", "draw", "text", "image", "button", "frames", "x", "y", "scaleX", "scaleY",
                                "rotation", "alpha", "keys", "visible"});
    }
    if (kind.empty()) {
        c.fail(path, "names no content (\"symbol\", \"draw\", \"text\", \"image\" or \"button\")");
        return;
    }
    // The name is optional, but once given it must not be empty.
    if (j.contains("name")) c.text(j["name"], child(path, "name"), ch.name);
    std::string kp = child(path, kind);
    const Json& v = j[std::string(kind)];
    if (kind == "symbol") {
        ch.content.kind = ContentRef::Kind::symbol;
        c.text(v, kp, ch.content.name);
    } else if (kind == "draw") {
        ch.content.kind = ContentRef::Kind::drawing;
        c.text(v, kp, ch.content.name);
    } else if (kind == "image") {
        ch.content.kind = ContentRef::Kind::image;
        c.text(v, kp, ch.content.name);
    } else if (kind == "button") {
        ch.content.kind = ContentRef::Kind::button;
        readStates(c, v, kp, ch.button);
    } else {
        ch.content.kind = ContentRef::Kind::text;
        c.text(v, kp, ch.text.text, true);
        readTextFields(c, j, path, ch.text);
        if (j.contains("input")) c.flag(j["input"], child(path, "input"), ch.text.input);
        if (j.contains("maxChars")) c.integer(j["maxChars"], child(path, "maxChars"), ch.text.maxChars, 0, 100000);
    }
    // Without a valid "frames" the child spans the whole symbol.
    ch.firstFrame = 1;
    ch.lastFrame = s.frames;
    if (j.contains("frames")) {
        std::string fp = child(path, "frames");
        const Json& f = j["frames"];
        if (!f.is_array() || f.size() != 2) {
            c.fail(fp, "must be [first frame, last frame]");
        } else {
            int first = 0, last = 0;
            bool good = c.integer(f[0], child(fp, 0), first, 1, s.frames);
            // The call stands left of && good so that the second number is checked even if the
            // first has failed.
            good = c.integer(f[1], child(fp, 1), last, 1, s.frames) && good;
            if (good && first > last) c.fail(fp, "the first frame comes after the last");
            // A refused range leaves the full span in place, so the keys below are still checked
            // against usable limits.
            if (good && first <= last) {
                ch.firstFrame = first;
                ch.lastFrame = last;
            }
        }
    }
    // Must come before the keys, since the first of them starts from this placement.
    readPlacement(c, j, path, ch.placement);
    if (j.contains("visible")) c.flag(j["visible"], child(path, "visible"), ch.visible);
    if (j.contains("keys")) readKeys(c, j["keys"], child(path, "keys"), ch, ch.lastFrame);
}

void readSymbol(Checker& c, const Json& j, const std::string& path, SymbolDef& s) {
    if (!c.expect(j, Json::value_t::object, path, "an object")) return;
    c.knownFields(j, path, {"base", "frames", "labels", "scripts", "children", "hitZone", "states"});
    if (j.contains("base")) c.text(j["base"], child(path, "base"), s.base);
    // Read before labels, scripts and children, whose frame numbers are all checked against it.
    // When it is absent or refused, s.frames stays 1, and anything placed on a later frame is
    // reported too.
    if (j.contains("frames")) c.integer(j["frames"], child(path, "frames"), s.frames, 1, kMaxFrames);
    if (j.contains("hitZone")) c.flag(j["hitZone"], child(path, "hitZone"), s.hitZone);
    if (j.contains("labels")) {
        std::string lp = child(path, "labels");
        const Json& labels = j["labels"];
        if (c.expect(labels, Json::value_t::object, lp, "an object such as {\"killed\": 30}")) {
            // ordered_json keeps the keys as written, so the labels end up in file order.
            for (auto it = labels.begin(); it != labels.end(); ++it) {
                if (it.key() == kComment) continue;
                std::string p = child(lp, it.key());
                int frame = 0;
                if (it.key().empty()) {
                    // A whole number out of range gets its own message here: with 30 frames, 31
                    // gives "label on missing frame 31 (the symbol has 30)". Other values fall
                    // through to integer, which reports their type.
                    c.fail(p, "a label has a name");
                } else if (it.value().is_number_integer() && (it.value().get<long long>() < 1 ||
                                                              it.value().get<long long>() > s.frames)) {
                    c.fail(p, "label on missing frame " + std::to_string(it.value().get<long long>()) +
                                  " (the symbol has " + std::to_string(s.frames) + ")");
                } else if (c.integer(it.value(), p, frame, 1, s.frames)) {
                    s.labels.push_back({it.key(), frame});
                }
            }
        }
    }
    if (j.contains("scripts")) {
        std::string sp = child(path, "scripts");
        const Json& scripts = j["scripts"];
        if (c.expect(scripts, Json::value_t::object, sp, "an object such as {\"40\": [\"stop\"]}")) {
            for (auto it = scripts.begin(); it != scripts.end(); ++it) {
                if (it.key() == kComment) continue;
                std::string p = child(sp, it.key());
                int frame = 0;
                if (!c.frameKey(it.key(), p, frame, 1, s.frames)) continue;
                if (!c.expect(it.value(), Json::value_t::array, p, "an array of steps such as [\"stop\"]")) continue;
                std::vector<FrameAction> actions;
                for (std::size_t i = 0; i < it.value().size(); ++i)
                    readAction(c, it.value()[i], child(p, i), s, actions);
                // Stored in file order, not sorted by frame. An empty array is accepted and leaves
                // an entry without actions.
                s.scripts.emplace_back(frame, std::move(actions));
            }
        }
    }
    // Read whatever the base is; SymbolCatalog puts them to use only when the instance made is a
    // StateButton.
    if (j.contains("states")) readStates(c, j["states"], child(path, "states"), s.states);
    if (j.contains("children")) {
        std::string cp = child(path, "children");
        const Json& children = j["children"];
        if (c.expect(children, Json::value_t::array, cp, "an array of children")) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                ChildDef ch;
                readChild(c, children[i], child(cp, i), s, ch);
                // File order is kept and later decides the order in which SymbolCatalog adds the
                // children.
                s.children.push_back(std::move(ch));
            }
        }
    }
}

void readSymbols(const Json& j, const std::string& file, SymbolFile& out, std::vector<SymbolError>& errors) {
    const std::string path = "/symbols";
    if (!j.is_object()) {
        errors.push_back({file, "", path, std::string("must be an object of named symbols, not ") + typeName(j)});
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == kComment) continue;
        Checker c(file, it.key(), errors);
        SymbolDef s;
        s.name = it.key();
        s.file = file;
        // JSON allows an empty key, which could not serve as a name to create the symbol by.
        if (s.name.empty()) c.fail(path + "/", "a symbol has a name");
        readSymbol(c, it.value(), child(path, it.key()), s);
        if (c.ok()) out.symbols.push_back(std::move(s));
    }
}

}  // namespace

// Faults are appended to errors, which is not cleared, so one list can gather those of several
// files. A file that is not valid JSON or has no object at its root gives an empty result. Whether
// the symbols, drawings and images that are named exist is not checked here.
SymbolFile SymbolFileParser::parse(std::string_view text, const std::string& file, std::vector<SymbolError>& errors) {
    SymbolFile out;
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        errors.push_back({file, "", "", std::string("not valid JSON: ") + e.what()});
        return out;
    }
    if (!root.is_object()) {
        errors.push_back({file, "", "", std::string("must hold an object with \"drawings\" and \"symbols\", not ") + typeName(root)});
        return out;
    }
    // Its ok() is not asked: an unknown field at the root is reported, but both sections are still
    // read.
    Checker top(file, "", errors);
    top.knownFields(root, "", {"drawings", "symbols"});
    // Either section may be missing without a fault.
    if (root.contains("drawings")) readDrawings(root["drawings"], file, out, errors);
    if (root.contains("symbols")) readSymbols(root["symbols"], file, out, errors);
    return out;
}

}  // namespace vh
