/*
 * Turns the argument list into a filled CommandLine, or into nothing plus messages on the error
 * stream. parse() looks each argument up in two tables: switches, which point at bool fields, and
 * setters, which check and store the argument that follows. A bad argument does not end the scan,
 * so one call reports every mistake it meets. Rules between options are tested after the loop, so
 * the order of the arguments does not matter to them. The help text of printUsage() is written by
 * hand and does not follow the tables.
 */
#include "platform/app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <ostream>
#include <string_view>

namespace vh {

namespace {

// Reads the whole string as one number. std::from_chars skips no blanks and takes no plus sign,
// and the end test refuses leftovers: "12a" stops at the "a" and fails, though out already holds
// 12. An empty string, a value too large for T, and a minus sign for an unsigned T fail as well.
template <class T>
bool number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first lower-case "x": "800x480" gives 800 and 480, while "800x480x2" leaves
// "480x2" for the height and is refused. A refused size can still have changed w or h, which does
// no harm because parse() then returns nothing.
bool size(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    // The test for npos has to come first: without an "x", x + 1 would wrap to 0 and the whole
    // string would be read as the height.
    return x != std::string::npos && number(s.substr(0, x), w) && number(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 8192 && h <= 8192;
}

// An http or https address with a host: "http://host..." or "https://host...", the scheme in
// any case.
bool httpAddress(const std::string& s) {
    auto startsWith = [&](std::string_view scheme) {
        if (s.size() <= scheme.size()) return false;
        // Only the argument's letters are lowered, so the schemes passed in must be written in
        // lower case.
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != scheme[i]) return false;
        const char first = s[scheme.size()];
        return first != '/' && first != '?' && first != '#' && !std::isspace(static_cast<unsigned char>(first));
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

// The defaults named in this text (450 frames, a trace line every frame, 800x480) repeat the
// initial values in CommandLine and have to be changed together with them.
void CommandLine::printUsage(std::ostream& out) {
    out << "usage: varnholt [options]\n"
           "  --headless             run without a window (virtual time, no waiting)\n"
           "  --frames F             stop after F frames, F at least 1 (default: a window runs until\n"
           "                         closed, a headless run for 450 frames)\n"
           "  --seed N               seed of the game's random generator\n"
           "  --data-dir DIR         folder of the stored records (made when missing; a path that is\n"
           "                         no writable folder is refused)\n"
           "  --input FILE           timed input script (docs/input-format.md), headless\n"
           "  --screenshot-every K   write every K-th frame shown as DIR/frame-NNNNNN.png (with --out)\n"
           "  --out DIR              folder of the screenshots (with --screenshot-every)\n"
           "  --show-zones           draw the hit zones\n"
           "  --start-time MS        wall clock of a headless run at its start, ms since 1970\n"
           "  --autoplay             the game plays itself, run after run, by a simple seeded policy\n"
           "                         (starts a story run unless --start-run says otherwise)\n"
           "  --runs N               with --autoplay: end after N runs, one JSON line per run on\n"
           "                         standard output (no frame limit unless --frames is given)\n"
           "  --buy-relives          with --autoplay: buy the relive offer while the gold lasts\n"
           "  --trace FILE           write the run's state and events as JSON lines (- for stdout)\n"
           "  --trace-every K        the trace's state line every K frames of a run (default 1)\n"
           "  --status FILE          a JSON line of the shown screens, gold, hearts and the run each\n"
           "                         time they change (- for stdout; drivers of a window run)\n"
           "  --symbols DIR          folder of the drawn symbols (*.json)\n"
           "  --assets DIR           folder of the generated assets (images.zip, sounds)\n"
           "  --font FILE            font file for the texts (default: WenQuanYi Micro Hei)\n"
           "  --size WxH             window size, or picture size of a headless run (800x480)\n"
           "  --server URL           base address of the game server, http:// or https:// (default:\n"
           "                         none, nothing is sent)\n"
           "  --device NAME          the device to stand in for: android, ios or desktop\n"
           "  --fact NAME=VALUE      one device fact (manufacturer, languages, dpi, locale, country,\n"
           "                         connected, interfaces); may be repeated\n"
           "  --start-run MODE       start a story or endless run right after start-up (tests)\n"
           "  --demo                 show the platform's demo scene instead of the game\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::ostream& errors) {
    // Both tables below hold pointers or references into this object, so it must outlive them and
    // stay in place until the loop is done.
    CommandLine c;
    bool ok = true;
    using Setter = std::function<bool(const std::string&)>;
    // A switch takes no value and giving it twice changes nothing. Two spellings may share one
    // field, as --help and -h do.
    const std::map<std::string, bool*> flags = {{"--headless", &c.headless}, {"--show-zones", &c.showZones},
                                                {"--autoplay", &c.autoplay}, {"--buy-relives", &c.buyRelives}, {"--help", &c.help},
                                                {"--demo", &c.demoScene},
                                                {"-h", &c.help}};
    // A setter returns false to refuse its value. Many store first and test afterwards, which is
    // fine since one refusal discards the whole object. The path setters refuse an empty argument,
    // so an empty string in these fields means "not given".
    const std::map<std::string, Setter> valued = {
        {"--frames", [&](const std::string& v) { return number(v, c.frames) && c.frames > 0; }},
        {"--seed",
         [&](const std::string& v) {
             // Read into a local first, so the optional is filled only by a good number. Seed 0
             // therefore stays distinct from no seed.
             std::uint64_t s;
             if (!number(v, s)) return false;
             c.seed = s;
             return true;
         }},
        {"--data-dir", [&](const std::string& v) { return !(c.dataDir = v).empty(); }},
        {"--input", [&](const std::string& v) { return !(c.inputFile = v).empty(); }},
        {"--screenshot-every", [&](const std::string& v) { return number(v, c.screenshotEvery) && c.screenshotEvery > 0; }},
        {"--out", [&](const std::string& v) { return !(c.outDir = v).empty(); }},
        {"--start-time", [&](const std::string& v) { return number(v, c.startTimeMs) && c.startTimeMs >= 0; }},
        {"--trace", [&](const std::string& v) { return !(c.traceFile = v).empty(); }},
        {"--runs", [&](const std::string& v) { return number(v, c.runs) && c.runs > 0; }},
        {"--status", [&](const std::string& v) { return !(c.statusFile = v).empty(); }},
        {"--trace-every", [&](const std::string& v) { return number(v, c.traceEvery) && c.traceEvery > 0; }},
        {"--symbols", [&](const std::string& v) { return !(c.symbolsDir = v).empty(); }},
        {"--assets", [&](const std::string& v) { return !(c.assetsDir = v).empty(); }},
        {"--font", [&](const std::string& v) { return !(c.fontFile = v).empty(); }},
        {"--size", [&](const std::string& v) { return size(v, c.width, c.height); }},
        {"--server", [&](const std::string& v) { return httpAddress(c.serverUrl = v); }},
        {"--device", [&](const std::string& v) { return !(c.devicePreset = v).empty(); }},
        {"--start-run", [&](const std::string& v) { return (v == "story" || v == "endless") && !(c.startRun = v).empty(); }},
        {"--fact",
         [&](const std::string& v) {
             // Cuts at the first "=", so "a=b=c" is the fact "a" with the value "b=c". An empty
             // value is accepted, an empty name is not, and the name is not compared with the
             // known facts. Repeated names are all kept in order.
             std::size_t eq = v.find('=');
             if (eq == std::string::npos || eq == 0) return false;
             c.deviceFacts.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return true;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The whole argument has to match a table key, so "--size=800x480" is an unknown option.
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
        } else if (auto v = valued.find(a); v != valued.end()) {
            // The next argument is the value whatever it looks like: "--out --headless" names a
            // folder "--headless" and does not switch the window off.
            if (i + 1 >= args.size()) {
                errors << "varnholt: " << a << " needs a value\n";
                ok = false;
            } else if (!v->second(args[++i])) {
                // The index has moved on to the value by now, while the reference a still names
                // the option.
                errors << "varnholt: bad value \"" << args[i] << "\" for " << a << "\n";
                ok = false;
            }
        } else {
            errors << "varnholt: unknown option \"" << a << "\"\n";
            ok = false;
        }
    }
    // The setter accepts only numbers above 0, so a positive value means that --runs was given.
    if (c.runs > 0 && !c.autoplay) {
        errors << "varnholt: --runs needs --autoplay\n";
        ok = false;
    }
    if (c.buyRelives && !c.autoplay) {
        errors << "varnholt: --buy-relives needs --autoplay\n";
        ok = false;
    }
    if (c.screenshotEvery > 0 && c.outDir.empty()) {
        errors << "varnholt: --screenshot-every needs --out DIR\n";
        ok = false;
    }
    if (!c.outDir.empty() && c.screenshotEvery == 0)
        errors << "varnholt: --out without --screenshot-every writes no screenshots\n";
    // This holds with --help too: a mistake elsewhere on the line still gives the caller nothing.
    if (!ok) return std::nullopt;
    return c;
}

}  // namespace vh
