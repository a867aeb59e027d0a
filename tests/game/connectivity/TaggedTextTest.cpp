/*
 * Pins down the tagged text format that Saver and TaggedTextSerializer write and read. Values are
 * written behind a plain-text prefix with numbered marks for each nesting level; text without the
 * prefix is taken as Base64 of zlib data. Reading yields either a plain value or, when a
 * registered class is named in the text, a new instance filled through setPublicVariable. Numbers
 * lose their type on the way and come back as text, so the classes and records convert them again.
 * Class registration is global, which is why the fixtures undo it after each test.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "game/connectivity/Saver.h"
#include "game/connectivity/TaggedTextSerializer.h"
#include "platform/archive/Zlib.h"
#include "platform/crypto/Base64.h"

using namespace varnholt;
using vh::StoreValue;

namespace {

constexpr std::string_view PREFIX = TaggedTextSerializer::PREFIX;

// Drops the instance part of the result, for tests in which no class is named.
StoreValue readPlain(std::string_view text) { return TaggedTextSerializer::read(text).plain; }

// Builds the compressed form as the reader expects it: deflate first, then Base64, with no prefix
// in front.
std::string compressed(std::string_view content) {
    vh::Bytes deflated = vh::Zlib::deflate(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    return vh::Base64::encode(std::string_view(reinterpret_cast<const char*>(deflated.data()), deflated.size()));
}

// A game class with a few public variables of different types.
struct Probe : SerializableObject {
    std::string myAccessKey = "probe";
    int level = 1;
    std::string title = "none";
    bool active = false;

    std::string qualifiedClassName() const override { return "tests::Probe"; }
    // The order matters: the serializer writes these from last to first and leaves myAccessKey
    // out, so the text starts with active and ends with level.
    std::vector<std::pair<std::string, StoreValue>> publicVariables() const override {
        return {{"myAccessKey", StoreValue(myAccessKey)},
                {"level", StoreValue(level)},
                {"title", StoreValue(title)},
                {"active", StoreValue(active)}};
    }
    // Returning false tells the reader that the value does not fit; it then warns with the
    // variable's name and carries on with the next one.
    bool setPublicVariable(std::string_view name, const StoreValue& value) override {
        if (name == "title" && value.isText()) title = value.asText();
        else if (name == "active" && value.isBoolean()) active = value.asBoolean();
        else if (name == "level" && value.isText()) {
            const std::string& t = value.asText();
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), level);
            return ec == std::errc() && end == t.data() + t.size();
        } else return false;
        return true;
    }
};

TEST(TaggedText, writesTheDocumentedExampleAndReadsItBackWithTextNumbers) {
    StoreValue v = StoreValue::map({{"a", 1}, {"b", StoreValue::list({true, "x"})}});
    std::string text = Saver::stringify(v);
    // The number in a mark is the depth: the map is 0, its entries are 1, and the items of the
    // list under b are 2. The list itself gets no marks of its own, as it sits directly behind
    // "b=".
    EXPECT_EQ(text, "(UNCOMPRESS)(0>__{(1>__TAG__a=1<1)(1>__TAG__b=__[(2>__true__<2)(2>x<2)]<1)}<0)");
    EXPECT_EQ(Saver::getObjectFromString(text).plain,
              StoreValue::map({{"a", "1"}, {"b", StoreValue::list({true, "x"})}}));
}

TEST(TaggedText, writesEachKindOfValue) {
    struct Case {
        StoreValue value;
        std::string body;
    } cases[] = {
        {StoreValue(), "(0>__NULL__<0)"},
        {StoreValue::unset(), "(0>__NULL__<0)"},
        {true, "(0>__true__<0)"},
        {false, "(0>__false__<0)"},
        {42, "(0>42<0)"},
        {-3, "(0>-3<0)"},
        {0.25, "(0>0.25<0)"},
        {-0.0, "(0>0<0)"},
        {1e20, "(0>100000000000000000000<0)"},
        {"骑士", "(0>骑士<0)"},
        {StoreValue::list(), "(0>__[]<0)"},
        {StoreValue::map(), "(0>__{}<0)"},
        {StoreValue::list({StoreValue::list({StoreValue()})}), "(0>__[(1>__[(2>__NULL__<2)]<1)]<0)"},
    };
    // Null and unset share one spelling, negative zero loses its sign, and 1e20 is written out in
    // digits instead of with an exponent.
    for (const Case& c : cases) EXPECT_EQ(TaggedTextSerializer::stringify(c.value), std::string(PREFIX) + c.body);
}

// What comes back of each written value. null, false, a text beginning with "__" and a
// bare outermost value all come back as themselves; numbers come back as their text.
TEST(TaggedText, readsBackWhatItWrites) {
    struct Case {
        StoreValue written;
        StoreValue read;
    } cases[] = {
        {StoreValue(), StoreValue()},
        {false, false},
        {true, true},
        {"plain", "plain"},
        {12, "12"},
        {StoreValue::unset(), StoreValue()},
        {"__underscored", "__underscored"},
        {"a > b", "a > b"},
        {StoreValue::map({{"n", StoreValue()}, {"f", false}}), StoreValue::map({{"n", StoreValue()}, {"f", false}})},
        {StoreValue::list({"", StoreValue::map()}), StoreValue::list({"", StoreValue::map()})},
        {StoreValue::map({{"deep", StoreValue::map({{"er", StoreValue::list({1.5, "<1)"})}})}}),
         StoreValue::map({{"deep", StoreValue::map({{"er", StoreValue::list({"1.5", "<1)"})}})}})},
    };
    // In the last case the text "<1)" is an item at depth 3 (deep is 1, er is 2), so its end is
    // marked by "<3)" and the inner "<1)" is read as ordinary characters.
    for (const Case& c : cases) {
        std::string text = TaggedTextSerializer::stringify(c.written);
        EXPECT_EQ(readPlain(text), c.read) << text;
    }
}

// A map of tens of thousands of entries (a few MB of text, which once took minutes to read)
// comes back whole and in order, nested maps included; and an entry whose name runs into its
// closing mark is still refused.
TEST(TaggedText, largeMapsReadBackInOrder) {
    StoreValue map = StoreValue::map();
    // The values are texts such as "x0", not numbers, so the map read back can be compared
    // directly with the one written.
    for (int i = 0; i < 40000; ++i) map.set("key" + std::to_string(i), StoreValue::map({{"v", "x" + std::to_string(i)}}));
    StoreValue back = readPlain(TaggedTextSerializer::stringify(map));
    ASSERT_EQ(back.size(), 40000u);
    EXPECT_EQ(back, map);
    ::testing::internal::CaptureStderr();
    // The first entry has no "=" before its closing mark, but the second one does. A search for
    // "=" that ran past "<1)" would accept "name<1)(1>__TAG__b" as a name, so the search has to
    // stop at the mark.
    StoreValue broken = readPlain(std::string(PREFIX) + "(0>__{(1>__TAG__name<1)(1>__TAG__b=x<1)}<0)");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(broken.isNull());
    EXPECT_NE(err.find("an entry without a name"), std::string::npos) << err;
}

TEST(TaggedText, emptyTextIsNull) {
    EXPECT_TRUE(Saver::getObjectFromString("").isNull());
}

TEST(TaggedText, readsTheCompressedForm) {
    std::string body = "(0>__{(1>__TAG__cash=250<1)(1>__TAG__name=骑士<1)}<0)";
    StoreValue expected = StoreValue::map({{"cash", "250"}, {"name", "骑士"}});
    EXPECT_EQ(readPlain(compressed(body)), expected);

    // Base64 that passed through other hands: line breaks and spaces are skipped.
    std::string wrapped = compressed(body);
    // The later position goes first, so that both count in the original text: 8 lies between two
    // groups of four characters, 3 lies inside a group.
    wrapped.insert(8, "\r\n");
    wrapped.insert(3, " ");
    EXPECT_EQ(readPlain(wrapped), expected);
}

// Each malformed text gives null and one line on stderr, never a crash.
TEST(TaggedText, malformedTextsGiveNullAndSaySo) {
    std::string tooDeep(PREFIX);
    // Opens 100000 lists, one inside the other, and closes none. The reader has to give up at a
    // depth limit instead of following them all down.
    for (int d = 0; d < 100000; ++d) tooDeep += "(" + std::to_string(d) + ">__[";
    // One byte over the limit, and since it repeats a single letter it deflates to very little:
    // the limit has to apply to the inflated size, not to the length of the input.
    std::string bomb(TaggedTextSerializer::MAX_INFLATED_BYTES + 1, 'x');

    // In "wrong depth" an item opens with 2 where 1 is due. "ambiguous text" is a list item
    // "__{x", which on reading looks like the start of a map; the writer's own warning about it
    // appears here, before any capture starts, so the loop sees only the reader's message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"prefix only", std::string(PREFIX)},
        {"no opening mark", std::string(PREFIX) + "abc<0)"},
        {"entry without a name", std::string(PREFIX) + "(0>__{(1>abc<1)}<0)"},
        {"entry without =", std::string(PREFIX) + "(0>__{(1>__TAG__abc<1)(1>__TAG__x=1<1)}<0)"},
        {"truncated", std::string(PREFIX) + "(0>__{(1>__TAG__a=1<1)"},
        {"wrong depth", std::string(PREFIX) + "(0>__[(2>x<2)]<0)"},
        {"closing mark missing", std::string(PREFIX) + "(0>text"},
        {"ambiguous text", TaggedTextSerializer::stringify(StoreValue::list({"__{x"}))},
        {"too deep", tooDeep},
        {"not base64", "!!!***"},
        {"base64 of no zlib", vh::Base64::encode("hello, not a zlib stream")},
        {"inflates too far", compressed(bomb)},
    };
    for (const auto& [what, text] : cases) {
        ::testing::internal::CaptureStderr();
        TaggedTextSerializer::Value v = TaggedTextSerializer::read(text);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(v.isNull()) << what;
        EXPECT_NE(err.find("Saver:"), std::string::npos) << what;
    }
}

TEST(TaggedText, warnsWhenItWritesTextsThatCannotReadBack) {
    // Each of these would be read differently from what was written: "__{x" looks like a map,
    // "a<1)b" contains the closing mark of its own depth, "k=v" would be cut at the first "=",
    // "k<1)" ends its entry early, and "__NULL__" would come back as null.
    for (StoreValue v : {StoreValue("__{x"), StoreValue::list({"a<1)b"}), StoreValue::map({{"k=v", 1}}), StoreValue::map({{"k<1)", 1}}),
                         StoreValue::list({"__NULL__"})}) {
        ::testing::internal::CaptureStderr();
        TaggedTextSerializer::stringify(v);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("read back"), std::string::npos);
    }
    ::testing::internal::CaptureStderr();
    // The near misses have to stay silent: as list items these texts sit at depth 1, so "<2)"
    // closes nothing, and "__x" matches no special word.
    TaggedTextSerializer::stringify(StoreValue::list({"a<2)b", "__x", "x>y"}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

struct TaggedClasses : ::testing::Test {
    void SetUp() override {
        // The name has to equal what qualifiedClassName returns, because that is what gets written
        // as __TYPE__ and looked up again on reading.
        TaggedTextSerializer::registerClass("tests::Probe", [] { return vh::make<Probe>(); });
    }
    void TearDown() override { TaggedTextSerializer::unregisterClass("tests::Probe"); }
};

TEST_F(TaggedClasses, writesPublicVariablesInReverseWithoutTheAccessKey) {
    Probe p;
    p.level = 7;
    p.title = "勇士";
    EXPECT_EQ(Saver::stringify(p), "(UNCOMPRESS)(0>__{(1>__TAG__active=__false__<1)(1>__TAG__title=勇士<1)"
                                   "(1>__TAG__level=7<1)}<0)");
    // With the flag set, the class name is written as an extra entry ahead of the variables.
    EXPECT_EQ(Saver::stringify(p, true), "(UNCOMPRESS)(0>__{(1>__TAG____TYPE__=tests::Probe<1)"
                                         "(1>__TAG__active=__false__<1)(1>__TAG__title=勇士<1)(1>__TAG__level=7<1)}<0)");
}

TEST_F(TaggedClasses, aNamedClassComesBackAsANewInstance) {
    Probe p;
    p.level = 7;
    p.title = "勇士";
    p.active = true;
    TaggedTextSerializer::Value v = Saver::getObjectFromString(Saver::stringify(p, true));
    auto back = std::dynamic_pointer_cast<Probe>(v.instance);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->title, "勇士");
    EXPECT_TRUE(back->active);
    // The key is not in the text, so this value comes from the new instance's own initializer.
    EXPECT_EQ(back->myAccessKey, "probe");

    // Without __TYPE__ the registered class is not used, and level stays the text "7".
    TaggedTextSerializer::Value plain = Saver::getObjectFromString(Saver::stringify(p));
    EXPECT_FALSE(plain.instance);
    EXPECT_EQ(plain.plain, StoreValue::map({{"active", true}, {"title", "勇士"}, {"level", "7"}}));
}

TEST_F(TaggedClasses, unknownClassesAndUnfitValuesFallBack) {
    std::string unknown(PREFIX);
    unknown += "(0>__{(1>__TAG____TYPE__=tests::Gone<1)(1>__TAG__level=3<1)}<0)";
    ::testing::internal::CaptureStderr();
    TaggedTextSerializer::Value v = TaggedTextSerializer::read(unknown);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("tests::Gone"), std::string::npos);
    EXPECT_FALSE(v.instance);
    // Nothing is lost when the class is not registered: the entries stay in a plain map, __TYPE__
    // included, and the name is reported.
    EXPECT_EQ(v.plain, StoreValue::map({{"__TYPE__", "tests::Gone"}, {"level", "3"}}));

    std::string unfit(PREFIX);
    unfit += "(0>__{(1>__TAG____TYPE__=tests::Probe<1)(1>__TAG__level=lots<1)(1>__TAG__title=t<1)}<0)";
    ::testing::internal::CaptureStderr();
    auto probe = std::dynamic_pointer_cast<Probe>(TaggedTextSerializer::read(unfit).instance);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("level"), std::string::npos);
    ASSERT_TRUE(probe);
    // "lots" is refused by setPublicVariable, so level keeps its initial 1, while the title that
    // follows is still applied.
    EXPECT_EQ(probe->level, 1);
    EXPECT_EQ(probe->title, "t");
}

}  // namespace

#include "game/connectivity/GameStats.h"
#include "game/connectivity/SerializableRecord.h"
#include "game/connectivity/SettingsParam.h"

namespace {

struct TaggedRecords : ::testing::Test {
    void SetUp() override { SerializableRecord::registerRecords(); }
    void TearDown() override {
        TaggedTextSerializer::unregisterClass("connectivity::GameStats");
        TaggedTextSerializer::unregisterClass("connectivity::SettingsParam");
    }
};

TEST_F(TaggedRecords, thePlayerRecordComesBackWithItsFieldTypes) {
    auto stats = vh::make<GameStats>();
    stats->setCash(250);
    stats->userName = "骑士";
    stats->firstPlay = false;
    stats->preLoginTime = 1.7e12;
    // Structures inside a list go through the same text and must regain their number types: 12.5
    // travels as "12.5" and has to return as a number for the comparison below to hold.
    stats->bonusSpawns = {{"gold", 12.5, 900, 0.3}, {"bombs", 3, 1200, 0}};
    SerializableRecord written("connectivity::GameStats", stats);

    std::string text = Saver::stringify(written, true);
    EXPECT_EQ(text.find("myAccessKey"), std::string::npos);
    auto back = std::dynamic_pointer_cast<SerializableRecord>(Saver::getObjectFromString(text).instance);
    ASSERT_TRUE(back);
    auto restored = std::dynamic_pointer_cast<GameStats>(back->record());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->toStoreValue(), stats->toStoreValue());
    // NaN never equals itself, so this field needs its own check.
    EXPECT_TRUE(std::isnan(restored->endIncreasedTime));
    EXPECT_EQ(restored->myAccessKey, "userData");
}

TEST_F(TaggedRecords, aValueThatDoesNotFitKeepsTheFieldsInitialValue) {
    std::string text(PREFIX);
    text += "(0>__{(1>__TAG____TYPE__=connectivity::SettingsParam<1)(1>__TAG__music=__false__<1)"
            "(1>__TAG__quality=low<1)(1>__TAG__sfx=maybe<1)(1>__TAG__myAccessKey=userData<1)}<0)";
    ::testing::internal::CaptureStderr();
    auto back = std::dynamic_pointer_cast<SerializableRecord>(TaggedTextSerializer::read(text).instance);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("sfx"), std::string::npos);
    ASSERT_TRUE(back);
    auto settings = std::dynamic_pointer_cast<SettingsParam>(back->record());
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->music);
    EXPECT_TRUE(settings->sfx);
    EXPECT_EQ(settings->quality, "low");
    // The text does contain a myAccessKey entry with "userData", but the record's own key wins
    // over it.
    EXPECT_EQ(settings->myAccessKey, "settings");
}

}  // namespace
