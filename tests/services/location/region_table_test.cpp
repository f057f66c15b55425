/*
 * Checks the table that maps regions to their countries, and the lookup that goes from a country
 * code to a region. The table is an ordered list of pairs, a region's name with its map of code to
 * country name, and the lookup takes the first region that holds the code. Order is therefore part
 * of the data: "gdpr" has to come before "europe", which repeats its members. The tests parse the
 * built-in text afresh and share no state.
 */
#include "services/location/region_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkfall {
namespace {

TEST(RegionTable, TheBuiltInTableHoldsEveryRegionInOrderWithItsCountries) {
    std::string error;
    const RegionDB regions = ParseRegionDB(BuiltInRegionText(), &error);
    EXPECT_TRUE(error.empty()) << error;
    // Region names in table order, each with its number of countries. Adding, moving or removing a
    // country in the built-in text means changing the count here too.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"gdpr", 29}, {"europe", 43},        {"oceania", 15},       {"africa", 53},
        {"asia", 37}, {"north america", 30}, {"south america", 15}, {"middle east", 13}};
    ASSERT_EQ(regions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(regions[i].first, expected[i].first);
        EXPECT_EQ(regions[i].second.size(), expected[i].second) << expected[i].first;
        for (const auto& [code, name] : regions[i].second) {
            // Table codes are stored as exactly two lower-case letters; the upper-case codes that
            // answers carry are matched by the lookup.
            EXPECT_EQ(code.size(), 2u);
            EXPECT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
                << code;
        }
    }
    // Every GDPR member is also in Europe.
    for (const auto& [code, name] : regions[0].second) {
        EXPECT_EQ(regions[1].second.count(code), 1u) << code;
    }
}

TEST(RegionTable, ACountryBelongsToTheFirstRegionThatHoldsIt) {
    const RegionDB regions = ParseRegionDB(BuiltInRegionText(), nullptr);
    // "de" is in both "gdpr" and "europe", and the earlier one wins. Case does not matter, while
    // an unknown, empty, one-letter or three-letter code gives an empty region name.
    const std::vector<std::pair<const char*, const char*>> rows = {{"DE", "gdpr"},
                                                                   {"de", "gdpr"},
                                                                   {"gb", "gdpr"},
                                                                   {"ch", "gdpr"},
                                                                   {"No", "europe"},
                                                                   {"am", "europe"},
                                                                   {"ge", "europe"},
                                                                   {"na", "oceania"},
                                                                   {"gd", "north america"},
                                                                   {"US", "north america"},
                                                                   {"br", "south america"},
                                                                   {"ae", "middle east"},
                                                                   {"jp", "asia"},
                                                                   {"ZA", "africa"},
                                                                   {"zz", ""},
                                                                   {"", ""},
                                                                   {"deu", ""},
                                                                   {"d", ""}};
    for (const auto& [code, region] : rows) EXPECT_EQ(RegionOf(regions, code), region) << code;
}

TEST(RegionTable, ATableThatDoesNotReadIsEmptyAndSaysWhy) {
    // Nothing at all, JSON that is not an object, a region holding a list instead of a map of code
    // to name, and single quotes, which JSON does not allow.
    for (const char* text : {"", "[]", R"({"gdpr":["de"]})", "{'gdpr': {'de': 'Germany'}}"}) {
        std::string error;
        EXPECT_TRUE(ParseRegionDB(text, &error).empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace linkfall
