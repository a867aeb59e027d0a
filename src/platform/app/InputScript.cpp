/*
 * Reads a script of timed input events and plays it into the application. load() opens the file
 * and passes it to parse(), which turns each line into an entry, or reports and counts it, and
 * sorts the entries by frame. poll() then walks the sorted list with a cursor that only moves
 * forward, so each entry is delivered once.
 */
#include "platform/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string_view>

#include "platform/app/Application.h"

namespace vh {

namespace {

// Carriage returns count as blanks, so files with Windows line ends read the same. A string of
// blanks alone gives an empty view.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Splits off the next word; returns it and leaves the rest in s.
std::string_view nextWord(std::string_view& s) {
    s = trim(s);
    // For "12 press 3 4" the word is "12" and s becomes "press 3 4". Without a blank, end is npos
    // and the word is all of s.
    auto end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
    return word;
}

template <class T>
bool parseNumber(std::string_view word, T& out) {
    if (word.empty()) return false;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size();
}

// Parses one non-empty, non-comment line into entry; returns an error text or empty.
std::string parseLine(std::string_view line, InputScript::Entry& entry) {
    std::string_view rest = line;
    std::uint64_t frame = 0;
    std::string_view frameWord = nextWord(rest);
    // The frame is unsigned, so "-1" ends up here too.
    if (!parseNumber(frameWord, frame)) return "expected a frame number, found \"" + std::string(frameWord) + "\"";
    entry.frame = frame;
    std::string_view verb = nextWord(rest);
    InputEvent& e = entry.event;
    using K = InputEvent::Kind;
    if (verb == "press" || verb == "release" || verb == "move") {
        e.kind = verb == "press" ? K::press : verb == "release" ? K::release : K::move;
        // The || runs left to right, which is what makes the first word x and the second y.
        if (!parseNumber(nextWord(rest), e.x) || !parseNumber(nextWord(rest), e.y))
            return "\"" + std::string(verb) + "\" needs two numbers x y";
        // The number reader takes "nan" and "inf"; no point of the stage is there.
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            return "\"" + std::string(verb) + "\" needs finite coordinates";
    } else if (verb == "key") {
        // Only the key's press is stored; poll() adds its release.
        e.kind = K::keyDown;
        std::string_view code = nextWord(rest);
        if (code == "back")
            e.code = InputScript::KEY_BACK;
        else if (!parseNumber(code, e.code))
            return "\"key\" needs \"back\" or a key code";
    } else if (verb == "text") {
        e.kind = K::text;
        // The rest is already trimmed: blanks inside the text stay, those around it are gone.
        if (rest.empty()) return "\"text\" needs a text";
        e.text.assign(rest);
        // Leaves before the check for trailing words, so "5 text a # b" keeps "a # b" as its text.
        return {};
    } else if (verb == "cancel") {
        e.kind = K::cancel;
    } else if (verb == "activate") {
        e.kind = K::activate;
    } else if (verb == "deactivate") {
        e.kind = K::deactivate;
    } else if (verb == "quit") {
        e.kind = K::quit;
    } else {
        return "unknown event \"" + std::string(verb) + "\"";
    }
    // A comment must start a new word: "5 press 1 2 #x" passes, but in "5 press 1 2#x" the word
    // "2#x" has already failed as a number.
    if (!rest.empty() && rest.front() != '#') return "unexpected \"" + std::string(rest) + "\" at the end";
    return {};
}

}  // namespace

InputScript InputScript::parse(std::istream& in, const std::string& name, std::ostream& errors) {
    InputScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the reported number matches the line in the file.
        ++number;
        std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') continue;
        Entry entry;
        std::string error = parseLine(text, entry);
        if (!error.empty()) {
            errors << name << ":" << number << ": " << error << "; line skipped\n";
            ++script.malformed_;
            continue;
        }
        script.entries_.push_back(std::move(entry));
    }
    // poll() stops at the first entry of a later frame, so an unsorted list would hold events
    // back. The sort must be stable to keep the file's order within a frame.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path, std::ostream& errors) {
    std::ifstream in(path);
    if (!in) {
        errors << path << ": cannot open the input file; running without input\n";
        return {};
    }
    return parse(in, path, errors);
}

void InputScript::poll(Application& app, std::uint64_t frame) {
    // With entries for frames 0, 3 and 3, the call for frame 1 posts the first and the call for
    // frame 3 posts the other two.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const InputEvent& e = entries_[next_++].event;
        app.post(e);
        // The release follows in the same frame, before the next entry, with the same key code.
        if (e.kind == InputEvent::Kind::keyDown) {
            InputEvent up = e;
            up.kind = InputEvent::Kind::keyUp;
            app.post(up);
        }
    }
}

}  // namespace vh
