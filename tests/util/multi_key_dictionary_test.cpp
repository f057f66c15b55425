/*
 * Checks a two-level map in which the first key leads to an inner map and the second to a value.
 * Indexing creates a missing inner map, while ContainsKey and Find only look. Remove works on
 * either level and reports whether it found something.
 */
#include "util/multi_key_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace linkfall {
namespace {

TEST(MultiKeyDictionary, ReadingAnAbsentFirstKeyStoresAnEmptyInner) {
    MultiKeyDictionary<std::string, int, float> prices;
    EXPECT_TRUE(prices["ball"].empty());
    EXPECT_TRUE(prices.ContainsKey("ball"));
    EXPECT_EQ(prices.Count(), 1u);
}

TEST(MultiKeyDictionary, ContainsKeyNeedsBothKeysAndCreatesNothing) {
    MultiKeyDictionary<std::string, int, float> prices;
    prices["ball"][3] = 1.5f;
    EXPECT_TRUE(prices.ContainsKey("ball", 3));
    EXPECT_FALSE(prices.ContainsKey("ball", 4));
    EXPECT_FALSE(prices.ContainsKey("line", 3));
    EXPECT_FALSE(prices.ContainsKey("line"));
    ASSERT_NE(prices.Find("ball", 3), nullptr);
    EXPECT_EQ(*prices.Find("ball", 3), 1.5f);
    EXPECT_EQ(prices.Find("line", 3), nullptr);
    // Still one first key: the lookups of "line" above must not have stored an empty inner map.
    EXPECT_EQ(prices.Count(), 1u);
}

TEST(MultiKeyDictionary, RemoveDropsOneValueOrAWholeInner) {
    MultiKeyDictionary<int, int, int> table;
    table[1][1] = 11;
    table[1][2] = 12;
    EXPECT_TRUE(table.Remove(1, 1));
    // The second removal finds nothing and says so with false.
    EXPECT_FALSE(table.Remove(1, 1));
    EXPECT_TRUE(table.ContainsKey(1, 2));
    EXPECT_TRUE(table.Remove(1));
    EXPECT_FALSE(table.ContainsKey(1));
}

}  // namespace
}  // namespace linkfall
