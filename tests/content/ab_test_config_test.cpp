/*
 * Pins down how A/B test keys and variant names are parsed, how SetupAB fills in a test's variant
 * table and which table mistakes are reported. The first two tests run the parsers over rows of
 * names, and the third lets SetupAB change one config in place. The last passes each broken record
 * to ABTestTableProblems and then to MendGameConfig, so a mistake has to be found by the direct
 * check and also come out as fatal for the whole GameConfig.
 */
#include "content/ab_test_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_check.h"
#include "content/game_config.h"

namespace linkfall {
namespace {

// The last part must be exactly eight digits, so 2022105 and 202210051 both give nothing. Leap
// years count: 20240229 is a date and 20230229 is not. A year of 0000 is refused too.
TEST(ABTestConfig, TheDateIsTheKeysLastPartWhenItIsACalendarDate) {
    struct Row {
        const char* key;
        std::optional<int> date;
    };
    const Row rows[] = {
        {"ab_shop_20221005", 20221005}, {"20230215", 20230215},
        {"ab_20240229", 20240229},      {"ab_20230229", std::nullopt},
        {"ab_20221305", std::nullopt},  {"ab_20221000", std::nullopt},
        {"ab_20221131", std::nullopt},  {"ab_2022105", std::nullopt},
        {"ab_202210051", std::nullopt}, {"ab_2022-10-5", std::nullopt},
        {"ab_20221005_", std::nullopt}, {"", std::nullopt},
        {"ab_00001005", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ABTestDate(row.key), row.date) << row.key;
}

// In ab_v2_20220616_v1 the last v wins, which gives 1 and not 2. Only a small v counts, digits
// must follow it to the end of the name, and a number too large for an int gives no value.
TEST(ABTestConfig, TheVariantNumberFollowsTheLastLetterV) {
    struct Row {
        const char* name;
        std::optional<int> number;
    };
    const Row rows[] = {
        {"ab_level_data_20221219_v2", 2},
        {"ab_visual_20220111_v10", 10},
        {"ab_v2_20220616_v1", 1},
        {"ab_shop_20221005_V1", std::nullopt},
        {"ab_shop_20221005_v", std::nullopt},
        {"ab_shop_20221005_v1a", std::nullopt},
        {"ab_shop_20221005", std::nullopt},
        {"v9999999999", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ABVariantNumber(row.name), row.number) << row.name;
}

// Only the first name is input. It ends in v3, so the next two entries become v4 and v5 whatever
// they held, and the single weight 5 gives way to three weights of 1.
TEST(ABTestConfig, SetupABCountsOnFromTheFirstVariantWithOneWeightEach) {
    ABTestConfig config;
    config.KeyName = "ab_try_theme_20221111";
    config.ListEventsAB = {"ab_try_theme_20221111_v3", "old", "older"};
    config.ListRandomRatio = {5};
    config.SetupAB();
    EXPECT_EQ(config.ListEventsAB,
              (std::vector<std::string>{"ab_try_theme_20221111_v3", "ab_try_theme_20221111_v4",
                                        "ab_try_theme_20221111_v5"}));
    EXPECT_EQ(config.ListRandomRatio, (std::vector<int>{1, 1, 1}));
}

TEST(ABTestConfig, ABrokenTableStopsTheGameAtLoadNamingTheRecord) {
    const auto test = [](std::string key, std::vector<std::string> names, std::vector<int> ratio) {
        ABTestConfig config;
        config.KeyName = std::move(key);
        config.ListEventsAB = std::move(names);
        config.ListRandomRatio = std::move(ratio);
        return config;
    };
    struct Row {
        ABTestConfig broken;
        const char* message;
    };
    const Row rows[] = {
        {test(" ", {"a_v0"}, {1}), "KeyName is empty"},
        {test("ab_20221005", {"ab_20221005_v0"}, {1}), "KeyName ab_20221005 is used before"},
        {test("b_20221005", {"b_v0", " "}, {1, 1}), "a variant name is empty"},
        {test("b_20221005", {"b_v0", "b_v0"}, {1, 1}), "variant b_v0 is named twice"},
        {test("b_20221005", {"b_v0", "b_v1"}, {1}),
         "ListEventsAB and ListRandomRatio differ in length"},
        {test("b_20221005", {"b_v0"}, {0}), "the weights of ListRandomRatio sum to 0"},
    };
    for (const Row& row : rows) {
        GameConfig config;
        // The good record comes first, so the broken one has index 1 and the second row can reuse
        // its key.
        config.servicesConfig.abTestConfigs = {test("ab_20221005", {"ab_20221005_v0"}, {1}),
                                               row.broken};
        const auto problems = ABTestTableProblems(config.servicesConfig.abTestConfigs);
        ASSERT_EQ(problems.size(), 1u) << row.message;
        EXPECT_EQ(problems[0], std::make_pair(1, std::string(row.message)));
        bool fatal = false;
        // The rest of this GameConfig keeps its defaults and may cause problems of its own, so the
        // loop searches for the one that matters.
        for (const ContentProblem& problem : MendGameConfig(config)) {
            if (problem.file == "ab_tests.json" && problem.index == 1 && problem.fatal)
                fatal = true;
        }
        EXPECT_TRUE(fatal) << row.message;
    }
}

}  // namespace
}  // namespace linkfall
