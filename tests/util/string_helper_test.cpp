/*
 * Checks the cached number texts and the search for text between two markers. GetNumber returns a
 * reference into a cache, so its tests compare addresses as well as contents. GetBetweenString
 * extracts a span and RemoveBetweenString cuts one out, markers included.
 */
#include "util/string_helper.h"

#include <gtest/gtest.h>

#include <string>

namespace linkfall {
namespace {

TEST(StringHelper, GetNumberServesTheCachedText) {
    const std::string& first = StringHelper::GetNumber(-1234);
    EXPECT_EQ(first, "-1234");
    EXPECT_EQ(&StringHelper::GetNumber(-1234), &first);
    // A thousand new entries force the cache to grow; if that moved the stored texts, references
    // held by callers would dangle.
    for (int n = 0; n < 1000; ++n) StringHelper::GetNumber(n);  // grows the cache
    EXPECT_EQ(&StringHelper::GetNumber(-1234), &first) << "cached texts must not move";
    EXPECT_EQ(StringHelper::GetNumber(0), "0");
}

// Each case lists the result without the markers and the result with them.
struct BetweenCase {
    const char* origin;
    const char* first;
    const char* end;
    const char* exclusive;
    const char* inclusive;
};

TEST(StringHelper, GetBetweenStringFindsTheMarkedSpan) {
    // In "x]a[b]c" the ] at index 1 is ignored because the search for the end begins after the [
    // at index 3. With a marker missing, even the inclusive form is empty.
    const BetweenCase cases[] = {
        {"ab[12]cd", "[", "]", "12", "[12]"},
        {"ab[12cd", "[", "]", "", ""},      // no closing marker
        {"ab12]cd", "[", "]", "", ""},      // no opening marker
        {"x]a[b]c", "[", "]", "b", "[b]"},  // the end is searched after the first
        {"[]", "[", "]", "", "[]"},
        {"Level_42", "Level_", "", "42", "Level_42"},  // an empty end runs to the end
        {"ev_lv10_done_lv20_done", "_lv", "_done", "10", "_lv10_done"},
        {"<<a>>", "<<", ">>", "a", "<<a>>"},
    };
    for (const BetweenCase& c : cases) {
        EXPECT_EQ(StringHelper::GetBetweenString(c.origin, c.first, c.end, false), c.exclusive)
            << c.origin;
        EXPECT_EQ(StringHelper::GetBetweenString(c.origin, c.first, c.end, true), c.inclusive)
            << c.origin;
        // Leaving out the flag must act like true, so the markers are kept.
        EXPECT_EQ(StringHelper::GetBetweenString(c.origin, c.first, c.end), c.inclusive)
            << c.origin;
    }
}

TEST(StringHelper, RemoveBetweenStringNeedsSomethingBetweenTheMarkers) {
    struct Case {
        const char* origin;
        const char* expected;
    };
    // "a()b" stays whole because nothing lies between its parentheses, and of two pairs only the
    // first goes. Spaces outside the markers are kept, so "name (2)" leaves a trailing one.
    const Case cases[] = {
        {"a()b", "a()b"},   {"a(x)b", "ab"},         {"(x)", ""},           {"a(x", "a(x"},
        {"a)x(b", "a)x(b"}, {"a(x)b(y)c", "ab(y)c"}, {"name (2)", "name "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::RemoveBetweenParenthesis(c.origin), c.expected) << c.origin;
    }
    // Longer markers are cut at their full length, leaving no stray bracket.
    EXPECT_EQ(StringHelper::RemoveBetweenString("a[[x]]b", "[[", "]]"), "ab");
}

}  // namespace
}  // namespace linkfall
