/*
 * Tests how A/B records are registered and how a variant is drawn, stored and read back. Module()
 * ties a new module to the fixture's store and scripted random, and SetUp registers one record,
 * with a callback that adds the drawn variant's event name to `drawn`. Those three members outlast
 * a module, so a second module in the same test finds what the first one stored, and the tables
 * that draw clear them between rows. RatioPick, the weighted choice itself, is tested on its own
 * first.
 */
#include "services/abtest/analytic_ab_test_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/abtest/ab_test_fakes.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::LogLines;

ABTestConfig Record(std::string key, std::vector<std::string> variants, std::vector<int> ratio,
                    bool active = true) {
    // The lists reach the module exactly as written, with no SetupAB call to prepare them, which
    // is what allows deliberately broken records.
    ABTestConfig config;
    config.KeyName = std::move(key);
    config.IsActive = active;
    config.ListEventsAB = std::move(variants);
    config.ListRandomRatio = std::move(ratio);
    return config;
}

// With weights 1, 1, 1 a draw up to 1 gives v0, above that up to 2 gives v1, and up to 3 gives v2.
ABTestConfig ThreeWay(bool active = true) {
    return Record("shop_20221005", {"shop_20221005_v0", "shop_20221005_v1", "shop_20221005_v2"},
                  {1, 1, 1}, active);
}

class AnalyticABTestModuleTest : public ::testing::Test {
protected:
    // The module asks for its store through a callback that refers to this fixture, so it must not
    // outlive the test.
    AnalyticABTestModule Module() {
        return AnalyticABTestModule([this]() -> IDataService& { return data; }, random);
    }
    // An overload with arguments, separate from the SetUp() that the test framework calls by
    // itself.
    void SetUp(AnalyticABTestModule& module, const ABTestConfig& config, bool newInstall = true) {
        // The fixed 1 is the version that gets stored under "Ver" plus the key.
        module.SetUpABTest(config, 1, newInstall,
                           [this](std::string_view name) { drawn.emplace_back(name); });
    }

    testing::MemoryData data;
    testing::ScriptedABRandom random;
    std::vector<std::string> drawn;
};

TEST(RatioPick, TakesTheFirstPositiveWeightWhoseRunningSumReachesTheDraw) {
    struct Row {
        std::vector<int> ratio;
        float draw;
        int uniform;  // the fallback draw, when it is taken
        int expected;
    };
    // For {1, 1, 1} and 1.5 the sums run 1, 2, so index 1 is the first to reach the draw. Weights
    // of zero or less are passed over: {0, 5} with 0.0 gives 1, although the sum at index 0
    // already equals the draw. With no positive weight the uniform draw decides, so {0, 0} can
    // give 3.
    const Row rows[] = {
        {{1, 1, 1}, 0.0f, 0, 0},  {{1, 1, 1}, 1.0f, 0, 0},  // a tie goes to the lower index
        {{1, 1, 1}, 1.5f, 0, 1},  {{1, 1, 1}, 3.0f, 0, 2}, {{1, 0, 1}, 1.0f, 0, 0},
        {{1, 0, 1}, 1.01f, 0, 2}, {{0, 5}, 0.0f, 0, 1},    {{0, 0}, 0.0f, 3, 3},
        {{-2, 1}, -1.0f, 0, 1},   {{}, 0.0f, 2, 2},
    };
    for (const Row& row : rows) {
        // New for each row, because a fallback value that was not needed stays in the queue.
        testing::ScriptedABRandom random;
        random.floats = {row.draw};
        random.ints = {row.uniform};
        EXPECT_EQ(RatioPick(row.ratio, 4, random), row.expected)
            << "draw " << row.draw << " over " << row.ratio.size() << " weights";
    }
}

TEST_F(AnalyticABTestModuleTest, ADrawIsStoredAndSavedAtOnceWithItsVersionAndReported) {
    AnalyticABTestModule module = Module();
    // The sums over three equal weights are 1, 2 and 3, so 2.5 lands on index 2.
    random.floats = {2.5f};
    LogLines log;
    SetUp(module, ThreeWay());
    EXPECT_EQ(data.ints.at("shop_20221005"), 2);
    EXPECT_EQ(data.ints.at("Vershop_20221005"), 1);
    EXPECT_EQ(data.saves, 1) << "a first run killed before its pause must not draw again";
    EXPECT_EQ(drawn, std::vector<std::string>{"shop_20221005_v2"});
    EXPECT_TRUE(log.Mentions("AB Test: shop_20221005"));
    EXPECT_TRUE(log.Mentions("AB Value: 2"));
    // The default 9 is no valid variant, so getting 2 proves the value came from the store.
    EXPECT_EQ(module.GetValue("shop_20221005", 9), 2);
}

TEST_F(AnalyticABTestModuleTest, AVariantIsDrawnOncePerDeviceAndOnlyWhenDue) {
    struct Row {
        const char* what;
        bool active;
        bool onlyNewInstall;
        bool newInstall;
        bool storedBefore;
        bool draws;
    };
    const Row rows[] = {
        {"a first launch", true, false, true, false, true},
        {"a later launch of a test added since", true, false, false, false, true},
        {"a variant stored by an earlier launch", true, false, true, true, false},
        {"an inactive test", false, false, true, false, false},
        {"a new-install test on an old install", true, true, false, false, false},
        {"a new-install test on a new install", true, true, true, false, true},
    };
    for (const Row& row : rows) {
        data.ints.clear();
        drawn.clear();
        // Resets the queues as well as the draw counter, which is compared with 0 or 1 for each
        // row.
        random = {};
        // Lands on variant 1, which differs from the stored 0 and from the default 9, so the value
        // read below tells the cases apart.
        random.floats = {1.5f};
        if (row.storedBefore) data.ints["shop_20221005"] = 0;
        AnalyticABTestModule module = Module();
        ABTestConfig config = ThreeWay(row.active);
        config.IsOnlyNewInstall = row.onlyNewInstall;
        SetUp(module, config, row.newInstall);
        EXPECT_EQ(!drawn.empty(), row.draws) << row.what;
        EXPECT_EQ(random.floatDraws, row.draws ? 1 : 0) << row.what;
        // Where nothing is drawn the result is 0 and not 9: a registered test with no stored
        // variant reads as variant 0.
        EXPECT_EQ(module.GetValue("shop_20221005", 9), row.draws ? 1 : 0) << row.what;
        // Registration does not depend on a draw, so inactive tests and those not due are known to
        // the module too.
        EXPECT_TRUE(module.IsRegistered("shop_20221005")) << row.what;
    }
}

TEST_F(AnalyticABTestModuleTest, StoredValuesReadWithinTheVariantCount) {
    AnalyticABTestModule module = Module();
    // Registered as inactive so that no draw takes place and the rows alone decide what is stored.
    SetUp(module, ThreeWay(false));
    struct Row {
        std::optional<int> stored;
        int expected;
    };
    // There are three variants, so 7 wraps to 7 % 3 = 1. Negative values are not wrapped but
    // become 0, and so does a missing one.
    const Row rows[] = {{std::nullopt, 0}, {0, 0}, {2, 2}, {7, 1}, {-1, 0}, {-8, 0}};
    for (const Row& row : rows) {
        data.ints.erase("shop_20221005");
        if (row.stored) data.ints["shop_20221005"] = *row.stored;
        EXPECT_EQ(module.GetValue("shop_20221005", 9), row.expected)
            << "stored " << row.stored.value_or(-999);
    }
    data.ints["other_20221005"] = 4;
    EXPECT_EQ(module.GetValue("other_20221005", 9), 9) << "an unregistered key reads its default";
    // HasValue looks at the store and does not require registration, while GetValue ignored the
    // stored 4.
    EXPECT_TRUE(module.HasValue("other_20221005"));
}

TEST_F(AnalyticABTestModuleTest, ABrokenRecordIsRefusedWithItsMessage) {
    struct Row {
        ABTestConfig config;
        const char* message;
    };
    // A key of a single blank counts as empty. An empty variant list passes the size check, 0
    // against 0, and is caught by the ratio sum instead.
    const Row rows[] = {
        {Record(" ", {"a_v0"}, {1}), "AB Key name is empty"},
        {Record("k_20221005", {"k_v0", ""}, {1, 1}), "AB event name is empty:k_20221005"},
        {Record("k_20221005", {"k_v0", "k_v0"}, {1, 1}), "AB Duplicate event name:k_20221005"},
        {Record("k_20221005", {"k_v0", "k_v1"}, {1}),
         "AB Event array and ratio array are not same size:k_20221005"},
        {Record("k_20221005", {}, {}), "AB Sum ratio = 0:k_20221005"},
        {Record("k_20221005", {"k_v0", "k_v1"}, {0, 0}), "AB Sum ratio = 0:k_20221005"},
    };
    for (const Row& row : rows) {
        // A new module for each row, so that HasInvalidRecord can only be the result of this
        // record.
        AnalyticABTestModule module = Module();
        LogLines log;
        SetUp(module, row.config);
        EXPECT_TRUE(log.Mentions(engine::LogType::Error, row.message)) << row.message;
        EXPECT_FALSE(module.IsRegistered(row.config.KeyName)) << row.message;
        EXPECT_TRUE(module.HasInvalidRecord()) << row.message;
        EXPECT_TRUE(drawn.empty()) << row.message;
    }
    AnalyticABTestModule module = Module();
    // The first record is inactive and has drawn nothing, yet it occupies the key: registering is
    // enough to make the second a duplicate.
    SetUp(module, ThreeWay(false));
    LogLines log;
    SetUp(module, ThreeWay());
    EXPECT_TRUE(log.Mentions(engine::LogType::Error, "AB Duplicate key name: shop_20221005"));
    EXPECT_TRUE(module.HasInvalidRecord());
}

TEST_F(AnalyticABTestModuleTest, AZeroWeightWarnsOnceAndIsNeverDrawn) {
    const ABTestConfig config =
        Record("fx_20221025", {"fx_20221025_v0", "fx_20221025_v1", "fx_20221025_v2"}, {1, 0, 1});
    LogLines log;
    // These draws sit around the zero weight's place: 1.0 still belongs to v0, and 1.0001 goes
    // straight to v2, because v1 adds nothing to the sum.
    for (float d : {0.0f, 1.0f, 1.0001f, 2.0f}) {
        data.ints.clear();
        drawn.clear();
        random.floats = {d};
        AnalyticABTestModule module = Module();
        SetUp(module, config);
        EXPECT_NE(data.ints.at("fx_20221025"), 1) << "draw " << d;
        // A single zero weight is accepted with a warning, unlike a list whose weights are all
        // zero.
        EXPECT_FALSE(module.HasInvalidRecord());
    }
    int warnings = 0;
    for (const auto& line : log.lines) {
        if (line.type == engine::LogType::Warning &&
            line.text == "AB ratio = 0: fx_20221025,fx_20221025_v1 (warning)")
            ++warnings;
    }
    EXPECT_EQ(warnings, 4) << "one warning per registration";
}

TEST_F(AnalyticABTestModuleTest, ATestWithoutADateOrVariantNumbersIsLeftOutWithAWarning) {
    struct Row {
        ABTestConfig config;
        const char* names;
    };
    // The dates fail for different reasons: none at all, a month 13, and seven digits instead of
    // eight. In the last two rows the date is good but a variant name does not end in a number,
    // and the warning names that variant.
    const Row rows[] = {
        {Record("shop", {"shop_v0"}, {1}), "shop"},
        {Record("shop_20221305", {"shop_20221305_v0"}, {1}), "shop_20221305"},
        {Record("shop_2022101", {"shop_2022101_v0"}, {1}), "shop_2022101"},
        {Record("shop_20221005", {"shop_20221005_v0", "shop_20221005_second"}, {1, 1}),
         "shop_20221005_second"},
        {Record("shop_20221005", {"shop_20221005_v0", "shop_20221005_vx"}, {1, 1}),
         "shop_20221005_vx"},
    };
    for (const Row& row : rows) {
        data.ints.clear();
        drawn.clear();
        AnalyticABTestModule module = Module();
        LogLines log;
        SetUp(module, row.config);
        EXPECT_TRUE(log.Mentions(engine::LogType::Warning, row.names)) << row.names;
        EXPECT_FALSE(module.IsRegistered(row.config.KeyName)) << row.names;
        EXPECT_FALSE(module.HasInvalidRecord()) << "only this test is left out: " << row.names;
        // The test is dropped before any draw, so neither a variant nor a version is stored.
        EXPECT_TRUE(data.ints.empty()) << row.names;
    }
}

}  // namespace
}  // namespace linkfall
