/*
 * Pins the fields of the shared ad results, since callers tell the outcomes apart by these values
 * alone.
 */
#include "services/ads/ads_service.h"

#include <gtest/gtest.h>

#include <string>

namespace linkfall {
namespace {

TEST(AdsEventArgs, TheSixSharedResultsCarryTheirFields) {
    struct Row {
        const char* name;
        const AdsEventArgs& args;
        bool isSuccess;
        bool isSkip;
        std::string message;
    };
    // `DONE` and `DONE_SKIP` hold the same fields, so a receiver cannot tell them apart. Only
    // `DONE_NO_SKIP` has `isSkip` false.
    const Row rows[] = {
        {"FAIL", AdsEventArgs::FAIL, false, true, ""},
        {"FAIL_NO_ID", AdsEventArgs::FAIL_NO_ID, false, true, "Empty ads ID"},
        {"FAIL_NOT_LOADED", AdsEventArgs::FAIL_NOT_LOADED, false, true, "Ads not loaded"},
        {"DONE", AdsEventArgs::DONE, true, true, ""},
        {"DONE_SKIP", AdsEventArgs::DONE_SKIP, true, true, ""},
        {"DONE_NO_SKIP", AdsEventArgs::DONE_NO_SKIP, true, false, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.args.isSuccess, row.isSuccess) << row.name;
        EXPECT_EQ(row.args.isSkip, row.isSkip) << row.name;
        EXPECT_EQ(row.args.message, row.message) << row.name;
    }
}

TEST(AdsEventArgs, MadeWithoutASkipFlagItSkips) {
    // The flag defaults to skipped, so a result made without it does not earn a reward by
    // accident.
    EXPECT_TRUE(AdsEventArgs(true, "x").isSkip);
    EXPECT_FALSE(AdsEventArgs(true, "x", false).isSkip);
}

}  // namespace
}  // namespace linkfall
