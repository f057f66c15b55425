/*
 * Starts the game's A/B controller from a chosen stored state and checks the GameData flags that
 * come out. Store wipes the preferences and writes variants, `force` carries the forcing setting,
 * and Run builds a new scene whose recorder copies the record when the apply event arrives. Store
 * and `force` must come before Run, which rebuilds the objects but keeps the installed store. The
 * later tests cover missing or mismatched tables, writes made before and after applying, and
 * choices made in the panel.
 */
#include "services/abtest/ab_test_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "frame/ab_test_applied.h"
#include "frame/player_data.h"
#include "services/abtest/ab_test_scene.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::IndexOf;
using testing::LogLines;
using testing::TestKey;

class ABTestControllerTest : public testing::ABTestScene {
protected:
    // A device that holds these variants (by test date) and nothing else.
    void Store(const std::map<int, int>& variants, const std::string& forceSetAB = "") {
        // StoredSettings is dropped together with the wipe, so the writes below go through a new
        // instance and not one kept from the previous row.
        engine::Prefs::Store().DeleteAll();
        StoredSettings::Reset();
        for (const auto& [date, v] : variants) Plain().SetInt(TestKey(IndexOf(date)), v);
        // The test forced from the panel is kept in the secure store, apart from the variants,
        // which are plain ints.
        if (!forceSetAB.empty())
            StoredSettings::Get().DataSecure().SetString("ForceSetAB", forceSetAB);
    }
};

TEST_F(ABTestControllerTest, TheCurrentTestAndTheConcludedResultsMakeTheFlags) {
    struct Row {
        const char* what;
        std::map<int, int> stored;
        std::string forceSetAB;
        std::string setting;
        int version;
        std::function<void(const GameData&)> check;
    };
    // Stored values are fitted to the six variants: 7 wraps to 7 - 6 = 1 instead of stopping at 5,
    // and -3 becomes 0. In this table variants 0, 1 and 2 of 20221219 show up as abDataV2,
    // abDataV4 and abDataV5.
    const Row rows[] = {
        {"the latest stored test is current; all earlier results stand",
         {{20221025, 2}, {20221219, 1}},
         "",
         "",
         1,
         [](const GameData& g) {
             EXPECT_TRUE(g.abDataV4);
             EXPECT_FALSE(g.abDataV2);
             EXPECT_FALSE(g.abDataV5);
             for (bool on : {g.abShop, g.abProgressReward, g.abProgressRewardV2, g.abTutorial,
                             g.abFxEatBall, g.abFxChooseBall, g.abGamePlayTwoDot, g.abLevelBoss,
                             g.abSpaceLevelBossV2, g.abChangeMove})
                 EXPECT_TRUE(on);
             EXPECT_FALSE(g.abRemovePopupContinue) << "an earlier test's variant does not apply";
         }},
        {"a test forced from the panel that a later date concludes keeps its variant out",
         {{20221015, 2}, {20221219, 0}},
         "t_20221015",
         "",
         2,
         [](const GameData& g) {
             // The reported version stays 2, as stored, while both claim flags are off: concluding
             // a test changes its flags, not the version.
             EXPECT_FALSE(g.abClaimX3);
             EXPECT_FALSE(g.abClaimX3V2);
             EXPECT_TRUE(g.abShop) << "the 20221210 result";
             EXPECT_FALSE(g.abDataV4) << "tests after the override date have no say";
         }},
        {"the setting forces a test and its variant for the run",
         {{20221219, 0}},
         "t_20221015",
         "t_20221219=2",
         2,
         [](const GameData& g) {
             // Three sources disagree here: variant 0 is stored, the panel forced t_20221015 and
             // the setting says t_20221219=2. The setting wins for both the test and the variant.
             EXPECT_TRUE(g.abDataV5);
             EXPECT_FALSE(g.abDataV2) << "the variant comes after the 20220703 result";
         }},
        {"the setting forces a test without a variant: its stored one, or 0",
         {},
         "",
         "t_20230215",
         0,
         [](const GameData& g) { EXPECT_TRUE(g.abDataV2); }},
        {"an early current test: its own variant is concluded away",
         {{20220111, 1}},
         "",
         "",
         1,
         [](const GameData& g) {
             EXPECT_FALSE(g.abVisualEffect);
             EXPECT_TRUE(g.abShop);
         }},
        {"the ads delay always ends at 30 seconds",
         {{20210925, 1}},
         "",
         "",
         1,
         [](const GameData& g) { EXPECT_EQ(g.timeDelayFullAds, 30.0f); }},
        {"a stored 7 of six variants reads as variant 1",
         {{20221219, 7}},
         "",
         "",
         1,
         [](const GameData& g) { EXPECT_TRUE(g.abDataV4); }},
        {"a negative stored variant reads as variant 0",
         {{20221219, -3}},
         "",
         "",
         0,
         [](const GameData& g) { EXPECT_TRUE(g.abDataV2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Store(row.stored, row.forceSetAB);
        force = row.setting;
        Run();
        // Run creates a new recorder, so the count covers this start alone and 1 means the event
        // came exactly once.
        EXPECT_EQ(recorder->applied, 1);
        EXPECT_EQ(recorder->game.abVersion, row.version);
        row.check(recorder->game);
    }
}

TEST_F(ABTestControllerTest, WithoutAnyStoredTestTheDefaultsStayAndTheEventStillComes) {
    struct Row {
        const char* setting;
        bool error;
    };
    for (const Row row : {Row{"", true}, Row{"none", false}}) {
        SCOPED_TRACE(row.setting);
        Store({});
        // Without a setting the records are off. For "none" they are on, so it must be the setting
        // itself that prevents a draw.
        for (ABTestConfig& test : tests) test.IsActive = !std::string(row.setting).empty();
        force = row.setting;
        LogLines log;
        Run();
        EXPECT_EQ(log.Mentions(engine::LogType::Error, "No AB Test"), row.error);
        EXPECT_EQ(recorder->applied, 1);
        const GameData defaults;
        // Comparing the JSON text covers the serialized fields at once, without naming them here.
        EXPECT_EQ(engine::json::ToJson(recorder->game), engine::json::ToJson(defaults));
        EXPECT_TRUE(analytics->events.empty()) << "tests that are off draw nothing";
        // A draw would have stored its variant, so the missing key confirms that none took place.
        EXPECT_FALSE(Plain().HasKey(TestKey(IndexOf(20221219))));
    }
}

TEST_F(ABTestControllerTest, ATableThatDoesNotMatchTheGamesTestsStopsWithTheDefaultsAndTheEvent) {
    Store({{20221210, 0}});
    // Run hands `tests` to the hub, which now gets one record fewer than there are built-in tests.
    tests.pop_back();
    LogLines log;
    Run();
    EXPECT_TRUE(
        log.Mentions(engine::LogType::Error, "List Update AB Action Not Equal List AB Test"));
    EXPECT_EQ(recorder->applied, 1) << "no receiver may keep the replaced record";
    // With a complete table the 20221210 result turns abShop on, as the rows above expect. Here it
    // has to stay off.
    EXPECT_FALSE(recorder->game.abShop);
}

TEST_F(ABTestControllerTest, EarlyWritesLandOnTheAppliedRecordAndLaterOnesAreNotKept) {
    Store({{20221219, 1}});
    // The scene is loaded but no frame has run, so the write below happens before the flags are
    // applied. The step after it does the applying.
    Run(false);
    PoolData::Get<ABTestApplied>().Write([](GameData& g) {
        g.abItemPinwheel = true;
        g.abShop = false;
    });
    loop->StepHeadless();
    EXPECT_TRUE(recorder->game.abItemPinwheel);
    EXPECT_FALSE(recorder->game.abShop) << "the write comes after the results";
    EXPECT_TRUE(recorder->game.abDataV4);
    EXPECT_TRUE(PoolData::Get<ABTestApplied>().IsApplied());

    // This write reaches a record that is already applied. Choosing a variant builds the flags
    // again from the tests, and the write is lost.
    PoolData::Get<ABTestApplied>().Write([](GameData& g) { g.abBgNight = true; });
    controller->ChooseVariant(2);
    EXPECT_FALSE(PoolData::Get<GameData>().abBgNight) << "the panel applies afresh";
}

TEST_F(ABTestControllerTest, ThePanelsChoicesAreStoredAndAppliedAtOnce) {
    Store({{20221219, 1}});
    Run();
    EXPECT_EQ(controller->VersionDropdown().options.size(), 6u);
    EXPECT_EQ(controller->VersionDropdown().selected, 1);
    controller->ChooseVariant(2);
    // One event came from the first frame and one from the choice, with no further frame stepped
    // in between.
    EXPECT_EQ(recorder->applied, 2);
    EXPECT_TRUE(recorder->game.abDataV5);
    EXPECT_EQ(Plain().GetInt("t_20221219", -1), 2);

    controller->ChooseTest("t_20221111");
    EXPECT_EQ(controller->CurrentIndex(), static_cast<int>(IndexOf(20221111)));
    EXPECT_EQ(controller->TestDropdown().selected, controller->CurrentIndex());
    engine::Prefs::Store().Save();
    // The controller is new after this and `force` is empty, so the index can only come from the
    // stored choice.
    Run();
    EXPECT_EQ(controller->CurrentIndex(), static_cast<int>(IndexOf(20221111)))
        << "a forced test stays forced on later launches";
}

}  // namespace
}  // namespace linkfall
