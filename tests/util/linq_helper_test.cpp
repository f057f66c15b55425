/*
 * Checks a set of list queries that take a container and a callable. Where, Select, ToList and
 * ToDictionary come in two forms: one refills a container owned by the caller, the other returns a
 * new one. Queries that need an element throw on an empty list, whereas searches report a miss
 * with nullptr or -1. Foreach and OrderBy work on the caller's list itself.
 */
#include "util/linq_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace linkfall {
namespace {

struct Item {
    std::string name;
    float key = 0.0f;
};

TEST(LinqHelper, ForeachVisitsInOrderAndMayChangeElements) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    // The callback takes a reference, so the multiplication reaches the list; seen holds the
    // values from before the change.
    LinqHelper::Foreach(list, [&](int& v) {
        seen.push_back(v);
        v *= 10;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
}

TEST(LinqHelper, WhereAndSelectRefillTheCallersContainer) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    // The two old values must vanish, because the output form replaces the contents and does not
    // append.
    std::vector<int> result{99, 98};
    // Sixteen slots hold the largest result below, six squares, so a changed data pointer could
    // only mean that the helper gave up the caller's storage.
    result.reserve(16);
    const int* storage = result.data();

    LinqHelper::Where(list, result, [](int v) { return v % 2 == 0; });
    EXPECT_EQ(result, (std::vector<int>{2, 4, 6}));
    LinqHelper::Select(list, result, [](int v) { return v * v; });
    EXPECT_EQ(result, (std::vector<int>{1, 4, 9, 16, 25, 36}));
    EXPECT_EQ(result.data(), storage) << "a warm container must not reallocate";

    EXPECT_EQ(LinqHelper::Where(list, [](int v) { return v > 4; }), (std::vector<int>{5, 6}));
    EXPECT_EQ(LinqHelper::Select(list, [](int v) { return std::to_string(v); }).back(), "6");
}

TEST(LinqHelper, ToListCopiesAnySequence) {
    const std::list<int> source{3, 1, 2};
    std::vector<int> result{7};
    EXPECT_EQ(LinqHelper::ToList(source, result), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(LinqHelper::ToList(std::array<int, 2>{5, 6}), (std::vector<int>{5, 6}));
}

TEST(LinqHelper, ToDictionaryKeysEachElementAndRejectsRepeats) {
    const std::vector<Item> items{{"a", 1.0f}, {"b", 2.0f}};
    // The stale entry must be cleared first, otherwise the size would be 3 instead of 2.
    std::map<std::string, Item> byName{{"stale", {}}};
    LinqHelper::ToDictionary(items, byName, [](const Item& i) { return i.name; });
    EXPECT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("b").key, 2.0f);

    // The second "a" sits at index 2, and the error text has to name that zero-based position.
    const std::vector<Item> repeated{{"a", 1.0f}, {"b", 2.0f}, {"a", 3.0f}};
    try {
        LinqHelper::ToDictionary(repeated, [](const Item& i) { return i.name; });
        // FAIL returns from the test, so this line is reached only if the repeated key was
        // accepted.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("element 2"), std::string::npos) << error.what();
    }
}

TEST(LinqHelper, AggregateFoldsFromTheLeft) {
    const std::vector<std::string> parts{"a", "b", "c"};
    // The fold starts from the seed and goes ">", ">a", ">ab", ">abc"; folding from the right
    // would put the letters in another order.
    EXPECT_EQ(LinqHelper::Aggregate(parts, std::string(">"),
                                    [](std::string acc, const std::string& s) { return acc + s; }),
              ">abc");
}

TEST(LinqHelper, AllAndAnyStopAtTheDecidingElement) {
    const std::vector<int> list{1, 2, 3, 4};
    int calls = 0;
    // The comma operator counts the call and then yields the comparison. 1 passes and 2 fails, so
    // All must stop after two calls.
    EXPECT_FALSE(LinqHelper::All(list, [&](int v) { return ++calls, v < 2; }));
    EXPECT_EQ(calls, 2);
    calls = 0;
    EXPECT_TRUE(LinqHelper::Any(list, [&](int v) { return ++calls, v == 3; }));
    EXPECT_EQ(calls, 3);

    const std::vector<int> empty;
    // Each predicate returns the opposite of the expected answer, so the results can come only
    // from the rule for empty lists.
    EXPECT_TRUE(LinqHelper::All(empty, [](int) { return false; }));
    EXPECT_FALSE(LinqHelper::Any(empty, [](int) { return true; }));
}

TEST(LinqHelper, FindReturnsTheFirstMatchOrNothing) {
    std::vector<int> list{4, 7, 8, 7};
    int* found = LinqHelper::Find(list, [](int v) { return v == 7; });
    // Comparing addresses proves two things: the pointer leads into the caller's list, not to a
    // copy, and it is the 7 at index 1, not the one at index 3.
    ASSERT_EQ(found, &list[1]);
    EXPECT_EQ(LinqHelper::Find(list, [](int v) { return v == 5; }), nullptr);
    EXPECT_EQ(LinqHelper::FindIndex(list, [](int v) { return v > 6; }), 1);
    EXPECT_EQ(LinqHelper::FindIndex(list, [](int v) { return v > 8; }), -1);
}

TEST(LinqHelper, FirstLastMinMaxSum) {
    const std::vector<Item> items{{"a", 3.0f}, {"b", -1.5f}, {"c", 2.0f}};
    EXPECT_EQ(LinqHelper::First(items).name, "a");
    EXPECT_EQ(LinqHelper::Last(items).name, "c");
    EXPECT_EQ(LinqHelper::Min(items, [](const Item& i) { return i.key; }), -1.5f);
    EXPECT_EQ(LinqHelper::Max(items, [](const Item& i) { return i.key; }), 3.0f);
    // The key may be an int as well as a float; the letters compare by character code, and the
    // largest key itself is returned, not its item.
    EXPECT_EQ(LinqHelper::Max(items, [](const Item& i) { return static_cast<int>(i.name[0]); }),
              'c');
    // 3 - 1.5 + 2 is exact in binary floating point, so no tolerance is needed.
    EXPECT_EQ(LinqHelper::Sum(items, [](const Item& i) { return i.key; }), 3.5f);
}

TEST(LinqHelper, EmptyListQueriesThrowOutOfRange) {
    const std::vector<int> empty;
    const auto key = [](int v) { return v; };
    EXPECT_THROW(LinqHelper::First(empty), std::out_of_range);
    EXPECT_THROW(LinqHelper::Last(empty), std::out_of_range);
    EXPECT_THROW(LinqHelper::Min(empty, key), std::out_of_range);
    EXPECT_THROW(LinqHelper::Max(empty, key), std::out_of_range);
    // A sum has a natural value for no elements, so it gives zero where the other four queries
    // throw.
    EXPECT_EQ(LinqHelper::Sum(empty, key), 0.0f);
}

TEST(LinqHelper, OrderBySortsInPlaceAscending) {
    std::vector<Item> items{{"three", 3.0f}, {"one", 1.0f}, {"two", 2.0f}};
    std::vector<Item>& sorted = LinqHelper::OrderBy(items, [](const Item& i) { return i.key; });
    EXPECT_EQ(&sorted, &items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "one");
    EXPECT_EQ(items[1].name, "two");
    EXPECT_EQ(items[2].name, "three");

    // Negative and repeated keys in mixed order, since the three items above have distinct
    // positive keys.
    std::vector<float> many{5, -1, 3, 3, 0, 9, -7, 2, 2, 8};
    LinqHelper::OrderBy(many, [](float v) { return v; });
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

TEST(LinqHelper, OrderByIsNotStable) {
    // Swapping the front element past an equal key reorders the two equal keys.
    std::vector<Item> items{{"first", 1.0f}, {"second", 1.0f}, {"zero", 0.0f}};
    LinqHelper::OrderBy(items, [](const Item& i) { return i.key; });
    // The front item trades places with "zero" at index 2, which leaves "first" behind "second"; a
    // stable sort would keep "first" ahead.
    EXPECT_EQ(items[0].name, "zero");
    EXPECT_EQ(items[1].name, "second");
    EXPECT_EQ(items[2].name, "first");
}

}  // namespace
}  // namespace linkfall
