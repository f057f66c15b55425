/*
 * Checks the date rules that decide whether a test has been concluded and whose results apply.
 * IsOverrideResult finds the concluding date, or -1 for none, and IsApplyResult and IsApplyUpdate
 * then take that date as input. Most cases use literal dates; the last ones use the built-in
 * table.
 */
#include "services/abtest/test_date.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

TEST(TestDate, TheOverrideDateIsTheLatestOnOrAfterTheTestThatDoesNotKeepItRunning) {
    // 20221210 keeps variant 1 of any test running; 20220804 concludes everything before it.
    const ABOverrideDates overrides = {{20220804, nullptr},
                                       {20221210, [](int, int version) { return version == 1; }}};
    struct Row {
        int date;
        int version;
        int overrideDate;
    };
    // Take 20220101 with version 1: 20221210 keeps it running, so the earlier 20220804 is used.
    // For 20221111 with version 1 that date lies before the test, which leaves -1.
    const Row rows[] = {
        {20220101, 0, 20221210}, {20220101, 1, 20220804}, {20220804, 1, 20220804},
        {20221111, 0, 20221210}, {20221111, 1, -1},       {20221210, 0, 20221210},
        {20221231, 0, -1},
    };
    for (const Row& row : rows) {
        const TestDate test{nullptr, row.date, row.version};
        // Starts at 0, so an expected -1 must have been written by the call.
        int overrideDate = 0;
        EXPECT_EQ(test.IsOverrideResult(overrides, overrideDate), row.overrideDate >= 0)
            << row.date << " v" << row.version;
        EXPECT_EQ(overrideDate, row.overrideDate) << row.date << " v" << row.version;
    }
}

TEST(TestDate, ResultsStandUpToTheOverrideDateOrBeforeTheCurrentTest) {
    const TestDate current{nullptr, 20221111, 0};
    struct Row {
        int date;
        int overrideDate;
        bool result;
    };
    // With an override the limit is inclusive, so 20221210 itself counts. Without one, a result
    // must be dated strictly before the current 20221111.
    const Row rows[] = {
        {20221109, 20221210, true},  {20221111, 20221210, true}, {20221210, 20221210, true},
        {20221219, 20221210, false}, {20221109, -1, true},       {20221111, -1, false},
        {20221219, -1, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ((TestDate{nullptr, row.date, 0}.IsApplyResult(current, row.overrideDate)),
                  row.result)
            << row.date << " with override " << row.overrideDate;
    }
    EXPECT_TRUE(current.IsApplyUpdate(-1));
    // The override of 20221210 concludes the 20221111 test, so its own update no longer applies,
    // while a test dated on the override still gets its update.
    EXPECT_FALSE(current.IsApplyUpdate(20221210));
    EXPECT_TRUE((TestDate{nullptr, 20221210, 0}.IsApplyUpdate(20221210)));
    int overrideDate = 0;
    EXPECT_TRUE(current.IsOverrideResult(BuiltInOverrideDates(), overrideDate));
    EXPECT_EQ(overrideDate, 20221210);
    EXPECT_FALSE(
        (TestDate{nullptr, 20221219, 0}.IsOverrideResult(BuiltInOverrideDates(), overrideDate)));
}

}  // namespace
}  // namespace linkfall
