/*
 * Checks Json by round trips and against fixed texts. A StoreValue goes through encode and comes
 * back through decode, and equality plus a few kind checks show what the Store flavour preserves,
 * while the default flavour is compared with literal JSON. Decoded carries a value or an error
 * text, so the tests look at value before they dereference it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/store/Json.h"

namespace vh {
namespace {

// Puts side by side the entries that text could easily merge or mistake: unset next to null, an
// empty map next to an empty list, and a plain key spelled like the "$number" tag.
StoreValue sampleRecord() {
    return StoreValue::map({
        {"_cash", 1250},
        {"endIncreasedTime", StoreValue::unset()},
        {"userName", nullptr},
        {"preLoginTime", 1766839561123.0},
        {"ratio", 0.1},
        {"firstPlay", true},
        {"name", "骑士 \"quoted\"\n"},
        {"bonusSpawns", StoreValue::list({StoreValue::map({{"id", "gold"}, {"delay", 30}}), StoreValue::list()})},
        {"$number", "a key that looks like the tag"},
        {"empty", StoreValue::map()},
    });
}

TEST(JsonTest, StoreFlavourRoundTripsEveryValue) {
    StoreValue v = sampleRecord();
    Json::Decoded back = Json::decode(Json::encode(v, JsonFlavour::Store), JsonFlavour::Store);
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(*back.value, v);
    EXPECT_TRUE(back.value->find("endIncreasedTime")->isUnset());
    EXPECT_TRUE(back.value->find("userName")->isNull());
}

// JSON has no literal for infinity, so the Store flavour must mark such numbers in its own way and
// still tell its marks from user maps of the same shape.
TEST(JsonTest, StoreFlavourKeepsNonFiniteNumbersAndLookalikeMaps) {
    StoreValue v = StoreValue::list({
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        StoreValue::map({{"$number", "NaN"}}),
        StoreValue::map({{"$$x", 1}}),
    });
    Json::Decoded back = Json::decode(Json::encode(v, JsonFlavour::Store), JsonFlavour::Store);
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(*back.value, v);
    // Index 2 is the {"$number": "NaN"} map; taken for a tagged number it would come back as a
    // number instead of a map.
    EXPECT_TRUE(back.value->asList()[2].isMap());
}

TEST(JsonTest, PlainFlavourIsOrdinaryJson) {
    StoreValue request = StoreValue::map({{"userName", "骑士"}, {"deviceId", "AB"}, {"Fraction", 1234}});
    EXPECT_EQ(Json::encode(request), R"({"userName":"骑士","deviceId":"AB","Fraction":1234})");
    // Unset turns into null here, so the plain flavour cannot be used where the two must stay
    // apart.
    EXPECT_EQ(Json::encode(StoreValue::list({StoreValue::unset(), 0.5, -3, "$x"})), R"([null,0.5,-3,"$x"])");
    EXPECT_EQ(Json::encode(StoreValue::map({{"$k", 1}})), R"({"$k":1})");
}

TEST(JsonTest, NumbersReadBackAsDoubles) {
    Json::Decoded d = Json::decode(R"({"a": 18446744073709551615, "b": -7, "c": 1e308, "d": 2.5})");
    ASSERT_TRUE(d.value);
    // The text is 2^64 - 1, too large for a signed 64-bit integer and not exact as a double; the
    // expected literal rounds the same way.
    EXPECT_DOUBLE_EQ(d.value->find("a")->asNumber(), 18446744073709551615.0);
    EXPECT_EQ(d.value->find("b")->asNumber(), -7);
    EXPECT_EQ(d.value->find("d")->asNumber(), 2.5);
}

TEST(JsonTest, BadTextGivesAnErrorNotAValue) {
    const char* cases[] = {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing", "\"\xff\xfe\""};
    for (const char* text : cases) {
        Json::Decoded d = Json::decode(text, JsonFlavour::Store);
        EXPECT_FALSE(d.value) << text;
        EXPECT_FALSE(d.error.empty()) << text;
    }
}

TEST(JsonTest, DeepNestingIsRefused) {
    // The brackets balance, so depth is the sole ground for refusal; 100 levels must still pass.
    std::string deep(100000, '[');
    Json::Decoded d = Json::decode(deep + std::string(100000, ']'));
    EXPECT_FALSE(d.value);
    std::string fine(100, '[');
    EXPECT_TRUE(Json::decode(fine + std::string(100, ']')).value);
}

TEST(JsonTest, InvalidUtf8InTextIsReplacedOnEncode) {
    // The literal is split because "\xffb" would be read as one longer hex escape.
    std::string encoded = Json::encode(StoreValue(std::string("a\xff" "b")));
    EXPECT_TRUE(Json::decode(encoded).value);
}

// A store file of many keys reads back whole and in order (it once took minutes to load), and
// a key repeated in the text keeps its first place with its last value.
TEST(JsonTest, ObjectOfManyKeysReadsBackInOrder) {
    std::string text = "{";
    for (int i = 0; i < 50000; ++i) text += (i ? ",\"$k" : "\"$k") + std::to_string(i) + "\":" + std::to_string(i);
    text += ",\"$k7\":\"again\"}";
    Json::Decoded d = Json::decode(text, JsonFlavour::Store);
    ASSERT_TRUE(d.value) << d.error;
    // The repeated "$k7" must not add an entry: the size stays 50000, not 50001.
    ASSERT_EQ(d.value->size(), 50000u);
    EXPECT_EQ(d.value->asMap()[7].first, "$k7");
    EXPECT_EQ(d.value->find("$k7")->asText(), "again");
    EXPECT_EQ(d.value->find("$k49999")->asNumber(), 49999);
    Json::Decoded back = Json::decode(Json::encode(*d.value, JsonFlavour::Store), JsonFlavour::Store);
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(*back.value, *d.value);
}

}  // namespace
}  // namespace vh
