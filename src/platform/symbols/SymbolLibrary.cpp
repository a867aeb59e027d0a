/*
 * Turns the text of symbol files into checked definitions in a shared catalog, and answers lookups
 * and creation requests from that catalog. Loading a folder, a file or a string ends in
 * loadSources, which parses its sources as one batch, stages the results in a BatchCheck and moves
 * the accepted ones into the catalog. BatchCheck must be told of the parser's faults before it
 * runs; it then stages, checks each symbol, walks the references for cycles and depth, and last
 * spreads refusals to users. Faults are printed to stderr and returned, so one faulty symbol does
 * not keep unrelated ones from loading.
 */
#include "platform/symbols/SymbolLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/symbols/ClassFactory.h"
#include "platform/symbols/SymbolCatalog.h"
#include "platform/symbols/SymbolFileParser.h"

namespace vh {

namespace {

// A reference from a symbol to a drawing or another symbol, with the JSON path it stands at.
struct Reference {
    // Holds symbol or drawing; the collectors below pass on no other kind, which lets checkSymbol
    // treat whatever is not a symbol as a drawing.
    ContentRef::Kind kind;
    std::string name;
    std::string path;
};

// Images and buttons add nothing here: checkImages looks at images, and referencesOf sends a
// button child to collectStates instead.
void collectContent(const ContentRef& c, const std::string& path, std::vector<Reference>& out) {
    if (c.kind == ContentRef::Kind::symbol) out.push_back({c.kind, c.name, path + "/symbol"});
    if (c.kind == ContentRef::Kind::drawing) out.push_back({c.kind, c.name, path + "/draw"});
}

void collectStates(const ButtonStatesDef& s, const std::string& path, std::vector<Reference>& out) {
    for (auto [key, ref] : {std::pair{"up", &s.up}, std::pair{"over", &s.over}, std::pair{"down", &s.down},
                            std::pair{"hit", &s.hit}}) {
        std::string p = path + "/" + key;
        // A state written as a plain drawing name has no "/draw" below it.
        if (ref->kind == ContentRef::Kind::drawing) {
            // An "over" state given as a plain drawing name is thus reported at ".../states/over",
            // while one that holds a symbol is reported at ".../states/over/symbol".
            out.push_back({ref->kind, ref->name, p});
            continue;
        }
        collectContent(*ref, p, out);
    }
}

// The whole file as bytes; false when it cannot be opened or read.
bool readWhole(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file sets the failbit of `text`, as no
    // character was inserted, yet it counts as read and gives an empty string.
    if (!in) return false;
    out = text.str();
    return true;
}

std::string symbolPath(const std::string& name) { return "/symbols/" + name; }

// Lists the children by index, then the symbol's own states. Indexes count from 0, so a symbol
// named by the third child of "x" stands at "/symbols/x/children/2/symbol".
std::vector<Reference> referencesOf(const SymbolDef& s) {
    std::vector<Reference> out;
    const std::string base = symbolPath(s.name);
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const ChildDef& c = s.children[i];
        std::string p = base + "/children/" + std::to_string(i);
        if (c.content.kind == ContentRef::Kind::button)
            collectStates(c.button, p + "/button", out);
        else
            collectContent(c.content, p, out);
    }
    if (s.states.present) collectStates(s.states, base + "/states", out);
    return out;
}

// The phrases are worded to follow "is" in the messages of checkSymbol.
const char* kindName(ClassFactory::Kind k) {
    switch (k) {
        case ClassFactory::Kind::timelineClip: return "a timeline clip";
        case ClassFactory::Kind::button: return "a button";
        case ClassFactory::Kind::container: return "a container";
        default: return "a display object without children";
    }
}

// The checks that need every file and the class factory: duplicates, references, base
// classes, cycles. Refuses faulty symbols and, in turn, every symbol that uses one.
class BatchCheck {
    static constexpr int MAX_NESTING = SymbolLibrary::MAX_NESTING;

public:
    BatchCheck(const SymbolCatalog& catalog, std::vector<SymbolError>& errors) : catalog_(catalog), errors_(errors) {}

    // Everything is staged before the first check, so a symbol may use one from a later file of
    // the batch. Refusals are spread last because both steps before that can add to refused_.
    void run(std::vector<SymbolFile>& files) {
        for (SymbolFile& f : files) {
            for (DrawingDef& d : f.drawings) addDrawing(std::move(d));
            for (SymbolDef& s : f.symbols) addSymbol(std::move(s));
        }
        for (auto& [name, s] : symbols_) checkSymbol(s);
        findCyclesAndDepths();
        refuseUsersOfRefused();
    }

    // Not const, so that loadSources can move the definitions out once run is done.
    std::map<std::string, DrawingDef>& drawings() { return drawings_; }
    std::map<std::string, SymbolDef>& symbols() { return symbols_; }

    // Names refused while the files were parsed, so that references to them say so.
    void noteParserFaults(std::size_t from) {
        // Has to happen before run: checkSymbol reads the two sets filled here, and run appends
        // faults with the same path prefixes for repeated definitions, whose names are not
        // refused.
        for (std::size_t i = from; i < errors_.size(); ++i) {
            const SymbolError& e = errors_[i];
            if (e.symbol.empty()) continue;
            // With a start of 0, rfind can match only at the very front, which makes this a prefix
            // test.
            if (e.path.rfind("/drawings/", 0) == 0) refusedDrawings_.insert(e.symbol);
            if (e.path.rfind("/symbols/", 0) == 0) refusedByParser_.insert(e.symbol);
        }
    }

private:
    // Reports and refuses in one step. A symbol may gather several faults; refused_ is a set, so
    // its name is still held once.
    void fail(const SymbolDef& s, const std::string& path, std::string message) {
        errors_.push_back({s.file, s.name, path, std::move(message)});
        refused_.insert(s.name);
    }

    void addDrawing(DrawingDef d) {
        const DrawingDef* old = catalog_.drawing(d.name);
        auto staged = drawings_.find(d.name);
        // The first definition stays and the later one is dropped. With "box" in a.json and again
        // in b.json, the one from a.json is kept and the fault is put down to b.json. A definition
        // loaded earlier wins over the whole batch.
        if (old || staged != drawings_.end()) {
            const std::string& where = old ? old->file : staged->second.file;
            errors_.push_back({d.file, d.name, "/drawings/" + d.name, "drawing is defined again (first in " + where + ")"});
            return;
        }
        std::string name = d.name;
        drawings_.emplace(std::move(name), std::move(d));
    }

    void addSymbol(SymbolDef s) {
        const SymbolDef* old = catalog_.symbol(s.name);
        auto staged = symbols_.find(s.name);
        if (old || staged != symbols_.end()) {
            const std::string& where = old ? old->file : staged->second.file;
            // Appended directly and not through fail: refused_ goes by name, so fail would also
            // refuse the good definition that came first.
            errors_.push_back({s.file, s.name, symbolPath(s.name), "symbol is defined again (first in " + where + ")"});
            return;
        }
        // The key is a copy of its own, so it does not depend on when `s` is moved from.
        std::string name = s.name;
        symbols_.emplace(std::move(name), std::move(s));
    }

    // A staged symbol counts as known even when it has been refused; refuseUsersOfRefused reports
    // its users later.
    bool symbolKnown(const std::string& name) const {
        return symbols_.count(name) != 0 || catalog_.symbol(name) != nullptr;
    }
    bool drawingKnown(const std::string& name) const {
        return drawings_.count(name) != 0 || catalog_.drawing(name) != nullptr;
    }

    void checkSymbol(const SymbolDef& s) {
        const std::string base = symbolPath(s.name);
        // Without a known base there is no kind to test the fields against, so only the references
        // are checked further down.
        if (!ClassFactory::has(s.base)) {
            fail(s, base + "/base", "unknown base class \"" + s.base + "\" (register it with ClassFactory)");
        } else {
            ClassFactory::Kind kind = ClassFactory::kind(s.base);
            bool clip = kind == ClassFactory::Kind::timelineClip;
            // The tests on the kind do not exclude each other: a button base with two frames and a
            // label gets a fault for each.
            if (!clip && s.frames > 1)
                fail(s, base + "/frames", "base \"" + s.base + "\" is " + kindName(kind) + ", not a timeline clip; it has one frame");
            if (!clip && !s.labels.empty())
                fail(s, base + "/labels", "base \"" + s.base + "\" is " + kindName(kind) + " and has no frame labels");
            if (!clip && !s.scripts.empty())
                fail(s, base + "/scripts", "base \"" + s.base + "\" is " + kindName(kind) + " and runs no frame scripts");
            if (!s.children.empty() && kind != ClassFactory::Kind::timelineClip && kind != ClassFactory::Kind::container)
                fail(s, base + "/children", "base \"" + s.base + "\" is " + kindName(kind) + " and takes no children");
            if (s.states.present && kind != ClassFactory::Kind::button)
                fail(s, base + "/states", "\"states\" are for a StateButton base, not \"" + s.base + "\"");
            // There is no "states" entry to point at, so the path is that of the symbol itself.
            if (!s.states.present && kind == ClassFactory::Kind::button)
                fail(s, base, "a button symbol needs \"states\"");
        }
        for (const Reference& r : referencesOf(s)) {
            if (r.kind == ContentRef::Kind::symbol) {
                // Being known is tested before being refused by the parser: a name that was faulty
                // in one file but well defined in another resolves to the good definition. A
                // symbol that names itself is dealt with here, which is why the depth walks below
                // skip such references.
                if (r.name == s.name)
                    fail(s, r.path, "symbol \"" + r.name + "\" contains itself");
                else if (!symbolKnown(r.name) && refusedByParser_.count(r.name))
                    fail(s, r.path, "uses symbol \"" + r.name + "\", which was refused");
                else if (!symbolKnown(r.name))
                    fail(s, r.path, "unknown symbol \"" + r.name + "\"");
            } else if (!drawingKnown(r.name)) {
                if (refusedDrawings_.count(r.name))
                    fail(s, r.path, "uses drawing \"" + r.name + "\", which was refused");
                else
                    fail(s, r.path, "unknown drawing \"" + r.name + "\"");
            }
        }
    }

    // Depth-first over this batch, with a stack of its own so that a chain of thousands of
    // symbols cannot overflow the thread's stack. Symbols loaded before only refer to loaded
    // symbols, so a cycle lies wholly in the batch. On the way back, each symbol's nesting
    // depth is known (1 for a symbol without symbol children); past MAX_NESTING, instances
    // would nest that deep in every recursive walk of the display tree, so such a symbol is
    // refused, and so is every symbol that uses it.
    void findCyclesAndDepths() {
        // One symbol on the current path of the walk. Its `name` points at a key of symbols_,
        // which stays put because map nodes do not move and the walk neither adds nor removes
        // symbols.
        struct Level {
            const std::string* name;
            std::vector<Reference> refs;
            // Index of the reference to look at next. It is advanced before a child is entered, so
            // refs[next - 1] is the one being followed.
            std::size_t next = 0;
            int depth = 1;                        // so far, over the children seen
            const std::string* deepest = nullptr;  // the child that gives it
            std::string deepestPath;              // and where the symbol names it
            // A child of depth 3 makes this symbol 4 deep. On a tie the child seen first stays the
            // deepest one.
            void deepen(int childDepth, const std::string* child, const std::string& path) {
                if (1 + childDepth <= depth) return;
                depth = 1 + childDepth;
                deepest = child;
                deepestPath = path;
            }
        };
        std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
        std::set<std::string> inCycle;
        std::vector<Level> stack;
        auto enter = [&](const std::string& name) {
            // Marked before its references are looked at, so that a way back to it is seen as a
            // cycle. The push may move the stack's elements, so references into the stack held by
            // the caller are dead afterwards.
            state[name] = 1;
            stack.push_back({&symbols_.find(name)->first, referencesOf(symbols_.at(name)), 0, 1, nullptr, {}});
        };
        for (auto& [root, rootDef] : symbols_) {
            if (state[root] != 0) continue;
            enter(root);
            while (!stack.empty()) {
                // Stays valid until the next enter or pop, so it is fetched again on each round.
                Level& top = stack.back();
                if (top.next == top.refs.size()) {
                    // Name and depth are taken out first, as the pop destroys the level they are
                    // read from.
                    const std::string* done = top.name;
                    const int depth = top.depth;
                    finish(top);
                    state[*done] = 2;
                    stack.pop_back();
                    if (!stack.empty()) {
                        Level& parent = stack.back();
                        parent.deepen(depth, done, parent.refs[parent.next - 1].path);
                    }
                    continue;
                }
                const Reference& r = top.refs[top.next++];
                // Drawings do not add to the depth.
                if (r.kind != ContentRef::Kind::symbol || r.name == *top.name) continue;
                // Not in the batch: either loaded before, and its depth counts, or unknown, which
                // checkSymbol has already reported.
                if (!symbols_.count(r.name)) {
                    if (catalog_.symbol(r.name)) {
                        const int depth = catalogDepth(r.name);
                        // The name is taken from the key in catalogDepth_, which catalogDepth has
                        // just filled in. That key lives as long as this object, as deepest_
                        // needs.
                        top.deepen(depth, &catalogDepth_.find(r.name)->first, r.path);
                    }
                    continue;
                }
                int st = state[r.name];
                if (st == 1) {
                    // A child still on the path has no final depth, so this edge adds none.
                    reportCycle(stack, r, inCycle);
                } else if (st == 0) {
                    enter(symbols_.find(r.name)->first);  // a key of the map outlives the stack's growth
                } else if (auto d = depth_.find(r.name); d != depth_.end()) {
                    // Finished by way of another user, so its depth is reused and it is not walked
                    // again. If a uses b and c, and b uses c, then c gets 1, b 2 and a 3; the
                    // later look at c from a changes nothing.
                    top.deepen(d->second, &d->first, r.path);
                }
            }
        }
    }

    // A symbol whose children are all looked at: its depth is final, and its parent on the
    // stack learns it when the walk goes back up.
    template <class Level>
    void finish(const Level& level) {
        const std::string& name = *level.name;
        // Kept for a symbol that is too deep as well, so that its users still get their true
        // depth.
        depth_[name] = level.depth;
        if (level.deepest) deepest_[name] = level.deepest;
        // Only the symbol exactly one level too deep gets the message with the chain; those above
        // it are told that they use a refused one. A depth above 1 comes from deepen, which also
        // sets `deepest`.
        if (level.depth > MAX_NESTING + 1) {
            fail(symbols_.at(name), level.deepestPath, "uses symbol \"" + *level.deepest + "\", which was refused");
        } else if (level.depth == MAX_NESTING + 1) {
            std::string chain = name;
            const std::string* at = level.deepest;
            // Shows the symbol and up to three below it, as in "a -> b -> c -> d -> ...". deepest_
            // holds batch symbols only, so the chain ends at a symbol loaded before.
            for (int shown = 1; at && shown < 4; ++shown, at = deepestOf(*at)) chain += " -> " + *at;
            if (at) chain += " -> ...";
            fail(symbols_.at(name), level.deepestPath,
                 "nests symbols " + std::to_string(level.depth) + " deep, more than " + std::to_string(MAX_NESTING) +
                     " (" + chain + ")");
        }
    }

    const std::string* deepestOf(const std::string& name) const {
        auto it = deepest_.find(name);
        return it == deepest_.end() ? nullptr : it->second;
    }

    template <class Stack>
    void reportCycle(const Stack& stack, const Reference& r, std::set<std::string>& inCycle) {
        // The name is on the stack, since its state is 1. With m, a, b, c on the stack and c
        // naming a, the loop is "a -> b -> c -> a"; m merely leads to it and is refused later as a
        // user.
        auto from = std::find_if(stack.begin(), stack.end(), [&](const auto& l) { return *l.name == r.name; });
        // Every member names the loop; a long one is shortened, so the faults stay linear in
        // its length.
        const std::size_t members = static_cast<std::size_t>(stack.end() - from);
        std::string loop;
        std::size_t shown = 0;
        for (auto it = from; it != stack.end(); ++it, ++shown) {
            // Of ten members the first four are named, then "... (4 more)", then the last two: 10
            // - 6 = 4. The jump lands on the last but one, so the loop goes on and ends as usual.
            if (members > 8 && shown == 4) {
                loop += "... (" + std::to_string(members - 6) + " more) -> ";
                it = stack.end() - 2;
            }
            loop += *it->name + " -> ";
        }
        loop += r.name;
        for (auto it = from; it != stack.end(); ++it) {
            // The edge a member took along the cycle is the one it is following now.
            const std::string& path = it->refs[it->next - 1].path;
            // A symbol that lies on several loops is reported for the first one found.
            if (inCycle.insert(*it->name).second)
                fail(symbols_.at(*it->name), path, "is part of a cycle of symbols: " + loop);
        }
    }

    // Nesting depth of a symbol loaded before; those were checked, so the recursion is short.
    int catalogDepth(const std::string& name) {
        // Depths are kept, so a symbol shared by many users is worked out once per batch.
        if (auto it = catalogDepth_.find(name); it != catalogDepth_.end()) return it->second;
        const SymbolDef* def = catalog_.symbol(name);
        int depth = 1;
        if (def)
            for (const Reference& r : referencesOf(*def))
                if (r.kind == ContentRef::Kind::symbol && r.name != name) depth = std::max(depth, 1 + catalogDepth(r.name));
        catalogDepth_[name] = depth;
        return depth;
    }

    // Repeats until a pass refuses nothing new, since the map goes by name and not by use. If a
    // uses b, b uses c and c is refused, the first pass refuses b, the second a, and the third
    // ends the loop.
    void refuseUsersOfRefused() {
        bool changed = true;
        while (changed) {
            changed = false;
            for (auto& [name, s] : symbols_) {
                if (refused_.count(name)) continue;
                for (const Reference& r : referencesOf(s)) {
                    if (r.kind == ContentRef::Kind::symbol && symbols_.count(r.name) && refused_.count(r.name)) {
                        fail(s, r.path, "uses symbol \"" + r.name + "\", which was refused");
                        changed = true;
                        // One refused child is enough; further ones would add faults without
                        // changing the outcome.
                        break;
                    }
                }
            }
        }
    }

public:
    // Final only after run has returned.
    bool refused(const std::string& name) const { return refused_.count(name) != 0; }

private:
    // Only read here and unchanged during run, which keeps the depths in catalogDepth_ valid.
    const SymbolCatalog& catalog_;
    // Owned by the caller, and already holds the parser's faults when the check starts.
    std::vector<SymbolError>& errors_;
    std::map<std::string, DrawingDef> drawings_;
    // Refused symbols stay in here, so that later steps can still look them up; loadSources leaves
    // them out.
    std::map<std::string, SymbolDef> symbols_;
    std::set<std::string> refused_;
    // This set and the next hold names whose definitions the parser reported as faulty.
    std::set<std::string> refusedDrawings_;
    std::set<std::string> refusedByParser_;
    std::map<std::string, int> depth_;                       // of the batch's symbols
    std::map<std::string, const std::string*> deepest_;      // the child that gives it
    std::map<std::string, int> catalogDepth_;
};

}  // namespace

SymbolLibrary::SymbolLibrary() : catalog_(std::make_shared<SymbolCatalog>()) {}

SymbolLibrary::~SymbolLibrary() = default;

std::vector<SymbolError> SymbolLibrary::load(const std::string& folder) {
    namespace fs = std::filesystem;
    // File system errors in the listing come back through this and are not thrown.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::vector<SymbolError> errors{{folder, "", "", "no such folder of symbol files"}};
        std::fprintf(stderr, "symbols: %s\n", errors.front().text().c_str());
        return errors;
    }
    std::vector<fs::path> files;
    // Reads the folder itself and does not go down into subfolders.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The extension is compared exactly, so a file ending in ".JSON" is passed over.
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // The order of a directory listing is unspecified. Sorting makes it the same on each run which
    // of two definitions comes first and is kept.
    std::sort(files.begin(), files.end());
    std::vector<SymbolSource> sources;
    std::vector<SymbolError> unreadable;
    for (const fs::path& p : files) {
        std::string text;
        if (!readWhole(p, text)) {
            unreadable.push_back({p.string(), "", "", "cannot be read"});
            continue;
        }
        sources.push_back({p.string(), std::move(text)});
    }
    // Printed here because loadSources prints just its own faults; the two lists are joined after
    // that, so no fault is printed twice.
    for (const SymbolError& e : unreadable) std::fprintf(stderr, "symbols: %s\n", e.text().c_str());
    std::vector<SymbolError> errors = loadSources(sources);
    errors.insert(errors.begin(), unreadable.begin(), unreadable.end());
    return errors;
}

std::vector<SymbolError> SymbolLibrary::loadFile(const std::string& path) {
    std::string text;
    if (!readWhole(path, text)) {
        std::vector<SymbolError> errors{{path, "", "", "cannot be read"}};
        std::fprintf(stderr, "symbols: %s\n", errors.front().text().c_str());
        return errors;
    }
    // A batch of one: references resolve within this file or to what was loaded before, so files
    // that use each other need load.
    return loadSources({{path, std::move(text)}});
}

// `file` is not opened; it is the name that the faults carry.
std::vector<SymbolError> SymbolLibrary::loadString(std::string_view text, const std::string& file) {
    return loadSources({{file, std::string(text)}});
}

// The sources form one batch and may refer to each other in either direction. A symbol added here
// has known references, lies on no cycle and nests at most MAX_NESTING deep.
std::vector<SymbolError> SymbolLibrary::loadSources(const std::vector<SymbolSource>& sources) {
    std::vector<SymbolError> errors;
    std::vector<SymbolFile> files;
    for (const SymbolSource& s : sources) files.push_back(SymbolFileParser::parse(s.text, s.file, errors));
    BatchCheck check(*catalog_, errors);
    check.noteParserFaults(0);
    check.run(files);
    // Staged drawings go in even when the symbols that use them were refused.
    for (auto& [name, d] : check.drawings()) catalog_->addDrawing(std::move(d));
    for (auto& [name, s] : check.symbols())
        if (!check.refused(name)) catalog_->addSymbol(std::move(s));
    for (const SymbolError& e : errors) std::fprintf(stderr, "symbols: %s\n", e.text().c_str());
    return errors;
}

Ref<DisplayObject> SymbolLibrary::create(const std::string& name) { return catalog_->create(name); }

// Null when the object made is not a TimelineClip.
Ref<TimelineClip> SymbolLibrary::createClip(const std::string& name) {
    return std::dynamic_pointer_cast<TimelineClip>(create(name));
}

Ref<DisplayObject> SymbolLibrary::createDrawing(const std::string& name) { return catalog_->createDrawing(name); }

// Asks for symbols only, so the name of a drawing gives false.
bool SymbolLibrary::has(const std::string& name) const { return catalog_->symbol(name) != nullptr; }

std::vector<std::string> SymbolLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : catalog_->symbols()) out.push_back(name);
    return out;
}

// Answered from the definition without creating an instance; an unknown name gives false.
bool SymbolLibrary::isTimelineClip(const std::string& name) const {
    const SymbolDef* def = catalog_->symbol(name);
    return def && ClassFactory::kind(def->base) == ClassFactory::Kind::timelineClip;
}

const SymbolDef* SymbolLibrary::symbol(const std::string& name) const { return catalog_->symbol(name); }

void SymbolLibrary::setImageLookup(ImageLookup lookup) { catalog_->setImageLookup(std::move(lookup)); }

void SymbolLibrary::setImagePresence(std::function<bool(const std::string&)> presence) {
    catalog_->setImagePresence(std::move(presence));
}

// Refuses nothing: the symbols stay loaded and the result is a list of warnings. Without an image
// lookup there is nothing to ask, so the list is empty.
std::vector<SymbolError> SymbolLibrary::checkImages() const {
    std::vector<SymbolError> errors;
    if (!catalog_->hasImageLookup()) return errors;
    std::set<std::string> seen;
    auto check = [&](const std::string& image, const std::string& file, const std::string& owner,
                     const std::string& path) {
        // Each image name is looked up once and reported at the first place that uses it. Drawings
        // are gone through before symbols, so an image missing from both is reported at the
        // drawing.
        if (image.empty() || !seen.insert(image).second || catalog_->hasImage(image)) return;
        errors.push_back({file, owner, path, "no image \"" + image + "\" in the image archive; it shows the placeholder"});
        std::fprintf(stderr, "symbols: %s\n", errors.back().text().c_str());
    };
    auto checkContent = [&](const ContentRef& c, const SymbolDef& s, const std::string& path) {
        if (c.kind == ContentRef::Kind::image) check(c.name, s.file, s.name, path);
    };
    auto checkStates = [&](const ButtonStatesDef& b, const SymbolDef& s, const std::string& path) {
        if (!b.present) return;
        checkContent(b.up, s, path + "/up");
        checkContent(b.over, s, path + "/over");
        checkContent(b.down, s, path + "/down");
        checkContent(b.hit, s, path + "/hit");
    };
    for (const auto& [name, d] : catalog_->drawings())
        for (std::size_t i = 0; i < d.primitives.size(); ++i)
            if (d.primitives[i].kind == DrawPrimitive::Kind::image)
                check(d.primitives[i].image, d.file, name, "/drawings/" + name + "/" + std::to_string(i) + "/image");
    for (const auto& [name, s] : catalog_->symbols()) {
        const std::string base = "/symbols/" + name;
        checkStates(s.states, s, base + "/states");
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            const std::string at = base + "/children/" + std::to_string(i);
            checkContent(s.children[i].content, s, at + "/image");
            // For a child that is not a button, checkStates returns at once, as `present` is not
            // set.
            checkStates(s.children[i].button, s, at + "/button");
        }
    }
    return errors;
}

}  // namespace vh
