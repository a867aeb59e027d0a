/*
 * Checks what the symbol loader refuses and how it says so. Small JSON texts are loaded under
 * made-up file names, and the returned errors are compared by file, symbol, JSON path and message,
 * while has and symbol show what stayed usable. A fault refuses the symbol that holds it and those
 * that use it, but leaves unrelated ones alone. Nesting depth and cycles are tried with generated
 * chains, since both depend on how symbols refer to each other and not on one symbol's fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/symbols/SymbolLibrary.h"

using namespace vh;

namespace {

// A file with one good symbol next to the faulty one, so a test sees that only the fault is
// refused.
std::string fileWith(const std::string& faulty, const std::string& drawings = "") {
    // The extra drawings are put straight after "dot", so a text passed in has to begin with a
    // comma. The faulty symbol follows t.Good and needs no comma of its own.
    return R"({"drawings": {"dot": [{"circle": [0, 0, 4], "fill": "#ffffff"}])" + drawings +
           R"(}, "symbols": {"t.Good": {"frames": 2, "children": [{"draw": "dot"}]}, )" + faulty + "}}";
}

// One row of the fault table. The symbol and path must match the first error exactly, while the
// message only has to contain the given part, so its wording may grow around it.
struct Fault {
    const char* what;
    std::string json;
    std::string symbol;   // refused symbol or drawing
    std::string path;     // JSON path named in the error
    std::string message;  // part of the message
};

// Joins the errors one per line, both to search them as one text and to show them when a check
// fails.
std::string all(const std::vector<SymbolError>& errors) {
    std::string s;
    for (const SymbolError& e : errors) s += e.text() + "\n";
    return s;
}

}  // namespace

TEST(SymbolSchema, EachFaultIsNamedByFileSymbolAndFieldAndOnlyItsSymbolIsRefused) {
    // The path goes down to the smallest part at fault. A misspelt field is named by its own wrong
    // key, and the child range [1, 50] in a 40-frame symbol is named as frames/1, the position of
    // the 50.
    const std::vector<Fault> faults = {
        {"typo in a field name", fileWith(R"("t.A": {"frames": 4, "children": [{"name": "b", "draw": "dot", "frmaes": [1, 2]}]})"),
         "t.A", "/symbols/t.A/children/0/frmaes", "unknown field \"frmaes\" (did you mean \"frames\"?)"},
        {"typo at the top of a symbol", fileWith(R"("t.A": {"lables": {"x": 1}})"), "t.A", "/symbols/t.A/lables",
         "did you mean \"labels\""},
        {"wrong type", fileWith(R"("t.A": {"frames": "40"})"), "t.A", "/symbols/t.A/frames", "must be a whole number"},
        {"child range past the last frame", fileWith(R"("t.A": {"frames": 40, "children": [{"draw": "dot", "frames": [1, 50]}]})"),
         "t.A", "/symbols/t.A/children/0/frames/1", "out of range 1..40"},
        {"label on a missing frame", fileWith(R"("t.A": {"frames": 40, "labels": {"killed": 41}})"), "t.A",
         "/symbols/t.A/labels/killed", "missing frame 41"},
        {"script on a missing frame", fileWith(R"("t.A": {"frames": 40, "scripts": {"41": ["stop"]}})"), "t.A",
         "/symbols/t.A/scripts/41", "outside frames 1..40"},
        {"script goes to an unknown label",
         fileWith(R"("t.A": {"frames": 9, "labels": {"idle": 1}, "scripts": {"3": [{"playFrom": "idel"}]}})"), "t.A",
         "/symbols/t.A/scripts/3/0/playFrom", "label \"idel\""},
        {"unknown script step", fileWith(R"("t.A": {"frames": 9, "scripts": {"3": ["stpo"]}})"), "t.A",
         "/symbols/t.A/scripts/3/0", "unknown script step \"stpo\""},
        {"key frame outside the child's range",
         fileWith(R"("t.A": {"frames": 9, "children": [{"draw": "dot", "frames": [2, 5], "keys": {"7": {"x": 1}}}]})"), "t.A",
         "/symbols/t.A/children/0/keys/7", "outside frames 2..5"},
        {"unknown drawing", fileWith(R"("t.A": {"children": [{"name": "body", "draw": "blobBdy"}]})"), "t.A",
         "/symbols/t.A/children/0/draw", "unknown drawing \"blobBdy\""},
        {"unknown symbol", fileWith(R"("t.A": {"children": [{"symbol": "objects.Nowhere"}]})"), "t.A",
         "/symbols/t.A/children/0/symbol", "unknown symbol \"objects.Nowhere\""},
        {"unknown button state drawing", fileWith(R"("t.A": {"base": "StateButton", "states": {"up": "dot", "over": "dto"}})"),
         "t.A", "/symbols/t.A/states/over", "unknown drawing \"dto\""},
        {"unknown base class", fileWith(R"("t.A": {"base": "BasicEnemyy"})"), "t.A", "/symbols/t.A/base",
         "unknown base class \"BasicEnemyy\""},
        {"frames on a class without a timeline", fileWith(R"("t.A": {"base": "Sprite", "frames": 3})"), "t.A",
         "/symbols/t.A/frames", "not a timeline clip"},
        {"bad colour in a drawing", fileWith(R"("t.A": {})", R"(, "bad": [{"rect": [0, 0, 1, 1], "fill": "#12345"}])"), "bad",
         "/drawings/bad/0/fill", "#rrggbb"},
        {"shape with a wrong count of numbers", fileWith(R"("t.A": {})", R"(, "bad": [{"rect": [0, 0, 1]}])"), "bad",
         "/drawings/bad/0/rect", "[x, y, width, height]"},
        {"shape naming two shapes", fileWith(R"("t.A": {})", R"(, "bad": [{"rect": [0, 0, 1, 1], "circle": [0, 0, 1]}])"),
         "bad", "/drawings/bad/0", "holds both \"rect\" and \"circle\""},
        {"child naming two contents", fileWith(R"("t.A": {"children": [{"draw": "dot", "symbol": "t.Good"}]})"), "t.A",
         "/symbols/t.A/children/0", "holds both \"symbol\" and \"draw\""},
        {"path not beginning with M", fileWith(R"("t.A": {})", R"(, "bad": [{"path": [["L", 1, 1]]}])"), "bad",
         "/drawings/bad/0/path/0", "begins with \"M\""},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // Each row has a new library, because the rows reuse the names t.A and t.Good and would
        // otherwise count as duplicates.
        SymbolLibrary lib;
        testing::internal::CaptureStderr();
        std::vector<SymbolError> errors = lib.loadString(f.json, "case.json");
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_FALSE(errors.empty());
        // Only the first error is compared, so a row stays valid if its fault brings further
        // errors after it.
        const SymbolError& e = errors.front();
        EXPECT_EQ(e.file, "case.json");
        EXPECT_EQ(e.symbol, f.symbol) << all(errors);
        EXPECT_EQ(e.path, f.path) << all(errors);
        EXPECT_NE(e.message.find(f.message), std::string::npos) << all(errors);
        EXPECT_NE(err.find(e.text()), std::string::npos) << "each fault is written on stderr";
        EXPECT_TRUE(lib.has("t.Good")) << all(errors);
        // Rows with a fault in a drawing expect "bad" to be refused. Their t.A is an empty symbol
        // that does not use it, so nothing is asked about t.A there.
        if (f.symbol == "t.A") {
            EXPECT_FALSE(lib.has("t.A"));
        }
    }
}

TEST(SymbolSchema, CyclesAndUsersOfRefusedSymbolsAreRefused) {
    SymbolLibrary lib;
    testing::internal::CaptureStderr();
    // Both files are loaded in one call, so symbols may refer to each other across files and in
    // any order: t.A and t.B form a cycle over two files, and t.Fine uses t.Leaf, which is defined
    // after it.
    std::vector<SymbolError> errors = lib.loadSources({
        {"a.json", R"({"symbols": {"t.A": {"children": [{"symbol": "t.B"}]}, "t.Self": {"children": [{"symbol": "t.Self"}]}}})"},
        {"b.json", R"({"symbols": {"t.B": {"children": [{"symbol": "t.A"}]}, "t.User": {"children": [{"symbol": "t.A"}]},
                       "t.Broken": {"frames": 0}, "t.UsesBroken": {"children": [{"symbol": "t.Broken"}]},
                       "t.Fine": {"children": [{"symbol": "t.Leaf"}]}, "t.Leaf": {}}})"},
    });
    testing::internal::GetCapturedStderr();
    std::string text = all(errors);
    for (const char* refused : {"t.A", "t.B", "t.Self", "t.User", "t.Broken", "t.UsesBroken"})
        EXPECT_FALSE(lib.has(refused)) << refused;
    EXPECT_TRUE(lib.has("t.Fine"));
    EXPECT_TRUE(lib.has("t.Leaf"));
    // Each member of the cycle gets a fault of its own under its own file, so the cycle can be
    // broken from either side.
    EXPECT_NE(text.find("a.json: \"t.A\": /symbols/t.A/children/0/symbol: is part of a cycle of symbols"), std::string::npos)
        << text;
    EXPECT_NE(text.find("b.json: \"t.B\": /symbols/t.B/children/0/symbol: is part of a cycle"), std::string::npos) << text;
    EXPECT_NE(text.find("\"t.Self\": /symbols/t.Self/children/0/symbol: symbol \"t.Self\" contains itself"), std::string::npos)
        << text;
    // t.User is not part of the cycle, but it cannot be built without t.A, so the refusal passes
    // on to it with a message that names the cause.
    EXPECT_NE(text.find("\"t.User\": /symbols/t.User/children/0/symbol: uses symbol \"t.A\", which was refused"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"t.UsesBroken\": /symbols/t.UsesBroken/children/0/symbol: uses symbol \"t.Broken\", which was refused"),
              std::string::npos)
        << text;
}

// A file of symbols "<prefix>0" .. "<prefix>(n-1)", each holding the next; the last holds
// `last` (a symbol name) or nothing.
std::string chainFile(const std::string& prefix, int n, const std::string& last = "") {
    std::string json = R"({"symbols": {)";
    for (int i = 0; i < n; ++i) {
        // Every symbol but the last points at its successor. With prefix "c." and n = 3 this gives
        // c.0 -> c.1 -> c.2, and passing "c.0" as last closes the chain into a cycle.
        std::string next = i + 1 < n ? prefix + std::to_string(i + 1) : last;
        // With no next name the symbol is an empty object, which is valid and ends the chain.
        json += (i ? ", \"" : "\"") + prefix + std::to_string(i) + "\": {" +
                (next.empty() ? "" : R"("children": [{"symbol": ")" + next + "\"}]") + "}";
    }
    return json + "}}";
}

TEST(SymbolSchema, SymbolsNestAtMostTheCapDeep) {
    const int cap = SymbolLibrary::MAX_NESTING;
    SymbolLibrary lib;
    testing::internal::CaptureStderr();
    // Depth counts the symbol itself. A chain of 64 puts ok.0 at exactly 64, which is allowed,
    // while a chain of 65 puts deep.0 one past the cap.
    std::string text = all(lib.loadString(chainFile("ok.", cap), "ok.json")) +
                       all(lib.loadString(chainFile("deep.", cap + 1), "deep.json"));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(lib.has("ok.0"));
    EXPECT_FALSE(lib.has("deep.0"));
    // Only the top of the chain is too deep: deep.1 has 64 levels counting itself and stays
    // usable.
    EXPECT_TRUE(lib.has("deep.1"));
    // The message shows the first four names and cuts off the rest, so a very long chain cannot
    // fill the log.
    EXPECT_NE(text.find("deep.json: \"deep.0\": /symbols/deep.0/children/0/symbol: nests symbols 65 deep, more than 64 "
                        "(deep.0 -> deep.1 -> deep.2 -> deep.3 -> ...)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ok.json"), std::string::npos) << text;

    // One level on top of a full chain loaded before is one too many.
    testing::internal::CaptureStderr();
    // ok.0 is already 64 deep from an earlier load, so top comes to 65. The depth of loaded
    // symbols has to count in later loads too.
    text = all(lib.loadString(R"({"symbols": {"top": {"children": [{"symbol": "ok.0"}]}}})", "top.json"));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lib.has("top"));
    EXPECT_NE(text.find("nests symbols 65 deep"), std::string::npos) << text;
}

// A chain of thousands of symbols, and a cycle through all of them, are refused with a fault
// rather than taking the loader's stack.
TEST(SymbolSchema, LongChainsAndLongCyclesAreRefusedWithoutRecursion) {
    SymbolLibrary lib;
    testing::internal::CaptureStderr();
    // Symbol c.k is 20000 - k deep. That makes c.19936 exactly 64 and the first one allowed, and
    // c.19935 is 65 and refused. The refused ones are c.0 to c.19935, which is 19936 symbols with
    // one fault each.
    std::vector<SymbolError> chain = lib.loadString(chainFile("c.", 20000), "chain.json");
    // The last symbol points back at l.0, so there is no end to count depth from and every symbol
    // belongs to the cycle.
    std::vector<SymbolError> loop = lib.loadString(chainFile("l.", 20000, "l.0"), "loop.json");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lib.has("c.0"));
    EXPECT_FALSE(lib.has("c.19935"));
    EXPECT_TRUE(lib.has("c.19936"));
    EXPECT_EQ(chain.size(), 19936u);
    EXPECT_NE(all(chain).find("\"c.19935\": /symbols/c.19935/children/0/symbol: nests symbols 65 deep"), std::string::npos);
    EXPECT_FALSE(lib.has("l.0"));
    EXPECT_FALSE(lib.has("l.19999"));
    EXPECT_NE(all(loop).find("is part of a cycle of symbols: l.0 -> l.1 -> "), std::string::npos);
}

TEST(SymbolSchema, FilesThatAreNotSymbolFilesAndDuplicates) {
    SymbolLibrary lib;
    testing::internal::CaptureStderr();
    // The text lacks its closing braces. The whole file is refused with one error, even though t.A
    // itself reads complete.
    std::vector<SymbolError> broken = lib.loadString("{\"symbols\": {\"t.A\": {}", "cut.json");
    std::vector<SymbolError> list = lib.loadString("[1, 2]", "list.json");
    // The same name comes from two files in one call. The error goes to the second file and names
    // the first, so both places can be found.
    std::vector<SymbolError> dup = lib.loadSources({{"one.json", R"({"symbols": {"t.Twice": {"frames": 2}}})"},
                                                    {"two.json", R"({"symbols": {"t.Twice": {"frames": 3}}})"}});
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].file, "cut.json");
    EXPECT_NE(broken[0].message.find("not valid JSON"), std::string::npos);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].message.find("must hold an object"), std::string::npos);
    ASSERT_EQ(dup.size(), 1u);
    EXPECT_EQ(dup[0].file, "two.json");
    EXPECT_NE(dup[0].message.find("first in one.json"), std::string::npos);
    ASSERT_NE(lib.symbol("t.Twice"), nullptr);
    // The frame count tells the two definitions apart: 2 comes from one.json, 3 from two.json.
    EXPECT_EQ(lib.symbol("t.Twice")->frames, 2) << "the first definition stays";
}

TEST(SymbolSchema, KeysHoldWhatTheyLeaveOutFromTheKeyBefore) {
    SymbolLibrary lib;
    // The keys are written out of order on purpose, as 10, 1, 20. They must be sorted by frame
    // before values are carried over, or frame 10 would miss the x set at frame 1.
    ASSERT_TRUE(lib.loadString(R"({"drawings": {"dot": [{"circle": [0, 0, 4]}]}, "symbols": {"t.K": {"frames": 20,
        "children": [{"name": "c", "draw": "dot", "x": 5, "scaleY": 2,
                      "keys": {"10": {"y": 4}, "1": {"x": 1}, "20": {"alpha": 0}}}]}}})",
                               "keys.json")
                    .empty());
    const ChildDef& c = lib.symbol("t.K")->children.at(0);
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_EQ(c.keys[0].frame, 1);
    // Starts from the child's own fields, x 5 and scaleY 2, and the key replaces x with 1. Frame
    // 10 then adds y 4, and frame 20 changes only alpha to 0, keeping x, y and scaleY.
    EXPECT_EQ(c.keys[0].placement, (Placement{1, 0, 1, 2, 0, 1}));
    EXPECT_EQ(c.keys[1].placement, (Placement{1, 4, 1, 2, 0, 1}));
    EXPECT_EQ(c.keys[2].placement, (Placement{1, 4, 1, 2, 0, 0}));
}

TEST(SymbolSchema, MissingFolderIsAnErrorNotACrash) {
    SymbolLibrary lib;
    testing::internal::CaptureStderr();
    std::vector<SymbolError> errors = lib.load("/nonexistent/symbols");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors.size(), 1u);
    // With no file to name, the error carries the folder that was asked for.
    EXPECT_EQ(errors[0].file, "/nonexistent/symbols");
    EXPECT_TRUE(lib.names().empty());
}

TEST(SymbolSchema, MissingFileIsAnErrorNotACrash) {
    SymbolLibrary lib;
    testing::internal::CaptureStderr();
    // A file that cannot be opened is reported like any other fault, in the returned list and on
    // stderr, and leaves the library empty.
    std::vector<SymbolError> errors = lib.loadFile("/nonexistent/symbols.json");
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "/nonexistent/symbols.json");
    EXPECT_NE(errors[0].message.find("cannot be read"), std::string::npos);
    EXPECT_NE(err.find("cannot be read"), std::string::npos);
    EXPECT_TRUE(lib.names().empty());
}
