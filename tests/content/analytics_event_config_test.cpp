/*
 * Checks how the analytics event table is built from a sheet, and how its event names are turned
 * back into numbers, revenue milestones and a dictionary of tokens. The import has two steps:
 * ParseSheetAnswer turns a JSON answer into SheetRows, and FromSheetRows turns those into
 * listData. The lookup tests skip both steps and fill listData by hand, so a fault in the import
 * cannot hide one in the lookups.
 */
#include "content/analytics_event_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace linkfall {
namespace {

// Gives each row a name and empty platform data, which is enough for lookups that go by name.
// Order and duplicates are kept, and the expected lists depend on both.
AdjustAnalyticEventConfig TableOf(const std::vector<std::string>& names) {
    AdjustAnalyticEventConfig table;
    for (const std::string& name : names) table.listData.push_back(Param{name, {}, {}});
    return table;
}

// The stderr switch belongs to engine::Log as a whole, so the destructor has to turn it on again
// for tests that run later in the same process. It sets true and does not restore an earlier
// state. The alias below exists because TEST_F takes the suite's name from its fixture class.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() { engine::Log::SetStderrEnabled(false); }
    ~QuietLog() override { engine::Log::SetStderrEnabled(true); }
};

using AnalyticEventConfig = QuietLog;

// What stays between prefix and end must be a number as a whole. Spaces around it and a sign are
// accepted, so " +7 " gives 7, while "4x", a lone "+" and a value beyond int are left out. With
// the end "_cent", rev_all_ad_7 is left out as well. Results keep row order, and a repeated name
// gives its number twice.
TEST_F(AnalyticEventConfig, NumbersAreReadOnlyFromNamesThatEndInAWholeNumber) {
    struct Row {
        std::vector<std::string> names;
        const char* prefix;
        const char* end;
        std::vector<int> expected;
    };
    const Row rows[] = {
        {{"play_level_1", "play_level_first_time_3", "play_level_20"}, "play_level_", "", {1, 20}},
        {{"play_level_first_time_3", "play_level_5"}, "play_level_first_time_", "", {3}},
        {{"play_level_ +7 ", "play_level_-2", "play_level_x", "play_level_", "play_level_4x"},
         "play_level_",
         "",
         {7, -2}},
        {{"play_level_99999999999", "play_level_+", "play_level_ "}, "play_level_", "", {}},
        {{"rev_all_ad_5_cent", "rev_all_ad", "rev_all_ad_50_cent", "rev_all_ad_7"},
         "rev_all_ad_",
         "_cent",
         {5, 50}},
        {{"rev_inter_10", "rev_inter_n_reward_20"}, "rev_inter_", "", {10}},
        {{"play_level_2", "play_level_2"}, "play_level_", "", {2, 2}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TableOf(row.names).GetListValueEvent(row.prefix, row.end), row.expected)
            << row.prefix << " over " << row.names.front();
    }
}

// Some prefixes are the beginning of others, such as rev_inter_ and rev_inter_n_reward_. The
// whole-number rule keeps them apart: after rev_inter_ the name rev_inter_n_reward_20 leaves
// "n_reward_20", which is no number, so 20 appears only under INTER_N_REWARD.
TEST_F(AnalyticEventConfig, LevelListsAndMilestonesComeFromTheirOwnPrefixes) {
    const AdjustAnalyticEventConfig table =
        TableOf({"play_level_1", "play_level_first_time_1", "play_level_first_time_10",
                 "play_level_5", "rev_inter_5", "rev_reward_3", "rev_inter_n_reward_20",
                 "rev_banner_100", "rev_inter_50", "rev_all_ad_5_cent", "rev_all_ad_50_cent"});
    EXPECT_EQ(table.GetListPlayLevel(), (std::vector<int>{1, 5}));
    EXPECT_EQ(table.GetListPlayLevelFirstTime(), (std::vector<int>{1, 10}));

    const std::map<RevAdType, std::vector<int>> milestones = table.GetListMilestone();
    EXPECT_EQ(milestones.at(RevAdType::INTER), (std::vector<int>{5, 50}));
    EXPECT_EQ(milestones.at(RevAdType::REWARD), (std::vector<int>{3}));
    EXPECT_EQ(milestones.at(RevAdType::INTER_N_REWARD), (std::vector<int>{20}));
    EXPECT_EQ(milestones.at(RevAdType::BANNER), (std::vector<int>{100}));

    // The number in the name counts cents and step is a hundredth of it, so 50 becomes 0.5. The
    // full event name is kept beside it.
    const std::vector<RevMilestone> cents = table.GetListRevAllAdCentMilestone();
    ASSERT_EQ(cents.size(), 2u);
    EXPECT_EQ(cents[0].eventName, "rev_all_ad_5_cent");
    EXPECT_DOUBLE_EQ(cents[0].step, 0.05);
    EXPECT_EQ(cents[1].eventName, "rev_all_ad_50_cent");
    EXPECT_DOUBLE_EQ(cents[1].step, 0.5);
}

TEST_F(AnalyticEventConfig, TheEventDictionaryTakesAndroidTokensAndTheLaterRow) {
    AdjustAnalyticEventConfig table;
    table.listData = {
        Param{"play_level", {"aaaaaa", false, false}, {"iiiiii", false, false}},
        Param{"game_over", {"", false, false}, {"jjjjjj", false, false}},
        Param{"", {"zzzzzz", false, false}, {}},
        Param{"play_level", {"bbbbbb", false, false}, {}},
        Param{"rev_all_ad", {"cccccc", true, true}, {"kkkkkk", true, false}},
    };
    // Five rows leave two entries: game_over has no Android token, one row has no name, and the
    // second play_level row replaces the token of the first.
    const auto dict = table.GetDictEvent();
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("play_level"), "bbbbbb");
    EXPECT_EQ(dict.at("rev_all_ad"), "cccccc");
    EXPECT_EQ(table.GetListEventRev(true), (std::vector<std::string>{"rev_all_ad"}));
    EXPECT_TRUE(table.GetListEventRev(false).empty());
}

// Columns are found by their header text. A missing column or a row that ends early leaves the
// field at its default: the play_level row has four cells, so the Android revenue flag in the
// fifth column stays false. Names and tokens lose the spaces around them.
TEST_F(AnalyticEventConfig, SheetRowsBecomeTheTableWhateverTheColumnOrder) {
    const SheetRows rows = {
        {"Event", "Adjust in app revenue iOS", "Adjust iOS", "Adjust Android",
         "Adjust in app revenue Android", "Firebase Android"},  // no "Firebase iOS" column
        {" rev_all_ad ", "TRUE", " kkkkkk ", "cccccc", "TRUE", "TRUE"},
        {"play_level", "true", "iiiiii", "aaaaaa"},  // short row; "true" is not "TRUE"
        {"  ", "TRUE", "xxxxxx", "yyyyyy"},          // no event name: skipped
        {"game_over"},
    };
    std::string error;
    const AdjustAnalyticEventConfig table = AdjustAnalyticEventConfig::FromSheetRows(rows, &error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(table.listData.size(), 3u);
    const Param& rev = table.listData[0];
    EXPECT_EQ(rev.gameEvent, "rev_all_ad");
    EXPECT_EQ(rev.android.adjustEventId, "cccccc");
    EXPECT_TRUE(rev.android.isPushEventFirebase);
    EXPECT_TRUE(rev.android.isAdjustRev);
    EXPECT_EQ(rev.iOS.adjustEventId, "kkkkkk");
    EXPECT_FALSE(rev.iOS.isPushEventFirebase);
    EXPECT_TRUE(rev.iOS.isAdjustRev);
    const Param& play = table.listData[1];
    EXPECT_EQ(play.android.adjustEventId, "aaaaaa");
    EXPECT_FALSE(play.android.isAdjustRev);
    EXPECT_FALSE(play.iOS.isAdjustRev);
    EXPECT_EQ(table.listData[2].gameEvent, "game_over");
    EXPECT_TRUE(table.listData[2].android.adjustEventId.empty());
}

// An empty row ends the import and is not skipped, so "b" is lost while "a" is still returned.
// Rows count from 0 with the header as row 0, which makes the empty one row 2.
TEST_F(AnalyticEventConfig, ARowWithoutCellsStopsTheImportWithWhatCameBefore) {
    const SheetRows rows = {{"Event", "Adjust Android"}, {"a", "aaaaaa"}, {}, {"b", "bbbbbb"}};
    std::string error;
    const AdjustAnalyticEventConfig table = AdjustAnalyticEventConfig::FromSheetRows(rows, &error);
    ASSERT_EQ(table.listData.size(), 1u);
    EXPECT_EQ(table.listData[0].gameEvent, "a");
    EXPECT_NE(error.find("row 2"), std::string::npos) << error;

    EXPECT_TRUE(AdjustAnalyticEventConfig::FromSheetRows({}, &error).listData.empty());
    EXPECT_TRUE(AdjustAnalyticEventConfig::FromSheetRows({{"Event"}}, &error).listData.empty());
}

// An empty inner array still parses here; it is FromSheetRows that stops at it. Rows and cells
// count from 0 in the messages, so the number 5 is at row 1 cell 1.
TEST_F(AnalyticEventConfig, OnlyAnArrayOfTextArraysIsASheet) {
    std::string error;
    const auto rows = AdjustAnalyticEventConfig::ParseSheetAnswer(
        R"([["Event", "Adjust Android"], ["play_level", "aaaaaa"], []])", &error);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, (SheetRows{{"Event", "Adjust Android"}, {"play_level", "aaaaaa"}, {}}));

    struct Row {
        const char* answer;
        const char* expected;
    };
    const Row badAnswers[] = {
        {"<html>", "not JSON"},
        {R"({"rows": []})", "not an array"},
        {R"([["Event"], "play_level"])", "row 1 is not an array"},
        {R"([["Event"], ["play_level", 5]])", "row 1 cell 1 is not a text"},
    };
    for (const Row& row : badAnswers) {
        // Cleared so that text left by an earlier answer cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(AdjustAnalyticEventConfig::ParseSheetAnswer(row.answer, &error)) << row.answer;
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace linkfall
