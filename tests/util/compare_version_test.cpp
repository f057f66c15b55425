/*
 * Checks the comparison of version texts, from parsing to the five predicates. A text is read into
 * four numbers, with -1 for a part that is not given, and the predicates order two texts by these
 * numbers from left to right. TryParse answers a malformed text with an empty result, while the
 * predicates throw.
 */
#include "util/compare_version.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace linkfall {
namespace {

struct RelationCase {
    const char* version;
    const char* compareVersion;
    int relation;  // -1 lower, 0 equal, 1 higher
};

TEST(CompareVersion, PredicatesAgreeWithThePartByPartOrder) {
    // For "1.2" against "1.2.0" the third parts are -1 and 0, so the shorter text is lower, not
    // equal. Blanks around the text and leading zeros do not count.
    const RelationCase cases[] = {
        {"1.2", "1.2", 0},
        {"1.2", "1.2.0", -1},  // a missing part ranks below any present one
        {"1.2.0", "1.2.0.0", -1},
        {"1.2.0.0", "1.2.0.0", 0},
        {"1.10", "1.9", 1},  // numeric, not text, order
        {"2.0", "1.99.99.99", 1},
        {"1.2.3", "1.2.4", -1},
        {"1.2.3.5", "1.2.3.4", 1},
        {"0.0", "0.0.0", -1},
        {" 1.2 ", "1.2", 0},
        {"01.2", "1.2", 0},
    };
    // All five predicates run on every row, so they can't contradict each other on the same pair.
    for (const RelationCase& c : cases) {
        const std::string row = std::string(c.version) + " vs " + c.compareVersion;
        EXPECT_EQ(CompareVersion::IsHigher(c.version, c.compareVersion), c.relation > 0) << row;
        EXPECT_EQ(CompareVersion::IsLower(c.version, c.compareVersion), c.relation < 0) << row;
        EXPECT_EQ(CompareVersion::IsEqual(c.version, c.compareVersion), c.relation == 0) << row;
        EXPECT_EQ(CompareVersion::IsHigherOrEqual(c.version, c.compareVersion), c.relation >= 0)
            << row;
        EXPECT_EQ(CompareVersion::IsLowerOrEqual(c.version, c.compareVersion), c.relation <= 0)
            << row;
    }
}

TEST(CompareVersion, TryParseReadsTwoToFourParts) {
    EXPECT_EQ(CompareVersion::TryParse("3.4"), (VersionNumber{3, 4, -1, -1}));
    EXPECT_EQ(CompareVersion::TryParse("3.4.5"), (VersionNumber{3, 4, 5, -1}));
    // 2147483647 is the largest 32-bit int and must still be read.
    EXPECT_EQ(CompareVersion::TryParse("3.4.5.2147483647"), (VersionNumber{3, 4, 5, 2147483647}));
}

TEST(CompareVersion, TryParseRejectsMalformedText) {
    // The number 2147483648 is one past that limit and has to be refused, not wrapped. Blanks are
    // refused inside the text, and so are signs, even a plus.
    const char* bad[] = {"",     "1",      "1.",           ".1",           "1..2", "1.2.3.4.5",
                         "a.b",  "1.-2",   "1.+2",         "1.2a",         "1. 2", "1,2",
                         "v1.2", "1.2.3.", "1.2147483648", "99999999999.0"};
    for (const char* text : bad) {
        EXPECT_FALSE(CompareVersion::TryParse(text).has_value()) << '"' << text << '"';
    }
}

TEST(CompareVersion, PredicatesThrowNamingTheBadText) {
    try {
        CompareVersion::IsHigher("1.2", "1.x");
        // Reached only if nothing was thrown.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"1.x\""), std::string::npos) << error.what();
    }
    // The first text is checked as well as the second.
    EXPECT_THROW(CompareVersion::IsLowerOrEqual("", "1.2"), std::invalid_argument);
}

}  // namespace
}  // namespace linkfall
