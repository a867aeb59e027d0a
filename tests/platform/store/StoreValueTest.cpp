#include <gtest/gtest.h>

#include "platform/store/StoreValue.h"

namespace vh {
namespace {

TEST(StoreValueTest, MapKeepsInsertionOrderAndReplacesInPlace) {
    StoreValue v = StoreValue::map({{"b", 1}, {"a", 2}, {"c", 3}});
    v.set("a", "two");
    v.set("d", true);
    std::vector<std::string> keys;
    for (const auto& [k, item] : v.asMap()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(v.find("a")->asText(), "two");
    EXPECT_TRUE(v.erase("b"));
    EXPECT_FALSE(v.erase("b"));
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v.find("b"), nullptr);
}

TEST(StoreValueTest, UnsetIsANumberDistinctFromNull) {
    StoreValue unset = StoreValue::unset();
    EXPECT_TRUE(unset.isNumber());
    EXPECT_TRUE(unset.isUnset());
    EXPECT_FALSE(unset.isNull());
    EXPECT_NE(unset, StoreValue());
    EXPECT_EQ(unset, StoreValue::unset());
    EXPECT_FALSE(StoreValue(0.0).isUnset());
}

TEST(StoreValueTest, TypedReadsOfAnotherTypeGiveTheFallback) {
    StoreValue text("5");
    EXPECT_EQ(text.asNumber(-1), -1);
    EXPECT_FALSE(text.asBoolean());
    EXPECT_TRUE(text.asList().empty());
    EXPECT_EQ(text.find("x"), nullptr);
    EXPECT_EQ(StoreValue(5).asText(), "");
}

TEST(StoreValueTest, EqualityIsStructuralAndOrderSensitiveForMaps) {
    StoreValue a = StoreValue::map({{"x", StoreValue::list({1, "y", nullptr})}, {"z", false}});
    StoreValue b = StoreValue::map({{"x", StoreValue::list({1, "y", nullptr})}, {"z", false}});
    EXPECT_EQ(a, b);
    b.find("x")->push(2);
    EXPECT_NE(a, b);
    EXPECT_NE(StoreValue::map({{"a", 1}, {"b", 2}}), StoreValue::map({{"b", 2}, {"a", 1}}));
    EXPECT_NE(StoreValue(1), StoreValue(true));
}

TEST(StoreValueTest, SetTurnsAScalarIntoAMap) {
    StoreValue v(3);
    v.set("k", 1);
    ASSERT_TRUE(v.isMap());
    EXPECT_EQ(v.find("k")->asNumber(), 1);
}

}  // namespace
}  // namespace vh
