/*
 * Checks how StoreValue behaves as a null, number, text, boolean, list or map. Values are built
 * through constructors and factories, changed with set, push and erase, then read back through
 * find and the typed readers. Maps get the most attention, because entry order is part of the
 * value and lookup by key must agree with that order while a map grows, shrinks or is copied.
 */
#include <gtest/gtest.h>

#include "platform/store/StoreValue.h"

namespace vh {
namespace {

TEST(StoreValueTest, MapKeepsInsertionOrderAndReplacesInPlace) {
    StoreValue v = StoreValue::map({{"b", 1}, {"a", 2}, {"c", 3}});
    // Key "a" stays second although its value turns from a number into text, while the new key "d"
    // joins the end.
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
    // Zero is a real number, so unset cannot be told by comparing with 0; a reader has to ask
    // isUnset.
    EXPECT_FALSE(StoreValue(0.0).isUnset());
}

TEST(StoreValueTest, TypedReadsOfAnotherTypeGiveTheFallback) {
    StoreValue text("5");
    // The text "5" is not parsed as a number: a read of another type gives the caller's fallback
    // or an empty value.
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
    // find gives a pointer to the stored item, so the push changes b itself.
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

// Large maps keep a hash index beside their entries: every set, replace and erase must keep
// it pointing at the right entry, checked against a plain list of pairs as the model.
TEST(StoreValueTest, LargeMapsFindEveryKeyThroughSetsReplacesAndErases) {
    StoreValue v = StoreValue::map();
    std::vector<std::pair<std::string, int>> model;
    auto check = [&](const char* when) {
        ASSERT_EQ(v.size(), model.size()) << when;
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(v.asMap()[i].first, model[i].first) << when;
            const StoreValue* found = v.find(model[i].first);
            ASSERT_NE(found, nullptr) << when << " " << model[i].first;
            ASSERT_EQ(found->asNumber(), model[i].second) << when << " " << model[i].first;
        }
    };
    for (int i = 0; i < 1000; ++i) {
        v.set("k" + std::to_string(i), i);
        model.emplace_back("k" + std::to_string(i), i);
        if (i < 20) check("growing");
    }
    check("grown");
    for (int i = 0; i < 1000; i += 7) {
        v.set("k" + std::to_string(i), -i);
        model[static_cast<std::size_t>(i)].second = -i;
    }
    check("replaced");
    // Goes from the highest index down, so each erase leaves the lower positions alone and begin()
    // + i still is key k<i>.
    for (int i = 990; i >= 0; i -= 10) {
        EXPECT_TRUE(v.erase("k" + std::to_string(i)));
        model.erase(model.begin() + i);
    }
    check("erased");
    EXPECT_EQ(v.find("k10"), nullptr);
    v.set("k10", 10);
    model.emplace_back("k10", 10);
    check("set again");
    // Shrinking back below the indexed size keeps working too.
    while (model.size() > 3) {
        // Erasing the front moves every remaining entry down one place, so any stored position has
        // to follow.
        EXPECT_TRUE(v.erase(model.front().first));
        model.erase(model.begin());
    }
    check("shrunk");
    StoreValue copy = v;
    copy.set(model[0].first, 99);
    EXPECT_EQ(copy.find(model[0].first)->asNumber(), 99);
    EXPECT_EQ(v.find(model[0].first)->asNumber(), model[0].second);
}

TEST(StoreValueTest, AMapBuiltFromRepeatedKeysKeepsTheFirstPlaceAndLastValue) {
    StoreValue::Map entries;
    // Key k3 comes first with 3 and again with 13; it must stay fourth and hold 13.
    for (int i = 0; i < 20; ++i) entries.emplace_back("k" + std::to_string(i % 10), i);
    StoreValue v(std::move(entries));
    ASSERT_EQ(v.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(v.asMap()[static_cast<std::size_t>(i)].first, "k" + std::to_string(i));
        EXPECT_EQ(v.find("k" + std::to_string(i))->asNumber(), i + 10);
    }
}

}  // namespace
}  // namespace vh
