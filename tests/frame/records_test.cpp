/*
 * Pins down the player record's defaults, stock limits, unlock list, time text and JSON form,
 * along with GameData's level time and developer mode switch. The records reach each other through
 * PoolData: the player's no-ads flag is kept in ServiceData, and the click counts that unlock
 * developer mode come from Settings. The fixture therefore empties the pool around each test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/json_record.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/service_data.h"
#include "frame/settings.h"

namespace linkfall {
namespace {

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { PoolData::Clear(); }
    void TearDown() override { PoolData::Clear(); }
};

TEST_F(RecordsTest, NewPlayerStartsWithTheDefaults) {
    PlayerData player;
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.gold, 0);
    EXPECT_EQ(player.skillBoom, 1);
    EXPECT_EQ(player.skill4Direction, 1);
    EXPECT_EQ(player.skillRefresh, 1);
    EXPECT_TRUE(player.sound);
    EXPECT_TRUE(player.vibration);
    EXPECT_EQ(player.indexLineSelect, 21);
    EXPECT_EQ(player.indexBackgroundSelect, 41);
    EXPECT_EQ(player.listItemUnlock, (std::vector<int>{0, 21}));
    EXPECT_FALSE(player.lastVersion.has_value());
    EXPECT_EQ(player.ratioBrockEffect, 30);
}

TEST_F(RecordsTest, BoosterStockNeverGoesBelowZeroAndOnlyBoostersHaveStock) {
    PlayerData player;
    player.skillRefresh = 2;
    // 2 - 5 stops at 0 instead of going to -3.
    player.AddSkill(TypeSkill::Refresh, -5);
    EXPECT_EQ(player.skillRefresh, 0);
    // Adds to the default stock of 1, hence 5 below.
    player.AddSkill(TypeSkill::Boom, 4);
    EXPECT_EQ(player.GetnumberSkill(TypeSkill::Boom), 5);
    // SkipLevel has no stock: the add is dropped and the count reads 0.
    player.AddSkill(TypeSkill::SkipLevel, 3);
    EXPECT_EQ(player.GetnumberSkill(TypeSkill::SkipLevel), 0);
    // Adding 10 here would overflow an int, which is undefined behaviour, so the stock has to stay
    // where it is.
    player.skill4Direction = std::numeric_limits<int>::max();
    player.AddSkill(TypeSkill::Direction4, 10);
    EXPECT_EQ(player.skill4Direction, std::numeric_limits<int>::max()) << "no wrap-around";
}

TEST_F(RecordsTest, UnlockedItemsAreKeptOnce) {
    PlayerData player;
    player.AddItemUnlock(3);
    player.AddItemUnlock(3);
    EXPECT_EQ(player.listItemUnlock, (std::vector<int>{0, 21, 3}));
    EXPECT_TRUE(player.IsItemUnlock(3));
    EXPECT_FALSE(player.IsItemUnlock(4));
}

TEST_F(RecordsTest, LastPlayTimeIsWrittenInTheStoredFormAndReadBack) {
    PlayerData player;
    // A second early, so the checks hold even if the fallback time loses its fraction.
    auto before = std::chrono::system_clock::now() - std::chrono::seconds(1);
    EXPECT_GE(player.GetLastPlayDateTime(), before) << "nothing stored reads as now";
    // An empty text counts as nothing stored, just like an absent one.
    player.lastPlayTime = "";
    EXPECT_GE(player.GetLastPlayDateTime(), before);
    player.SaveLastPlayTime();
    ASSERT_TRUE(player.lastPlayTime);
    EXPECT_TRUE(ParseLocalDateTime(*player.lastPlayTime))
        << "MM/dd/yyyy HH:mm:ss, not " << *player.lastPlayTime;
    // The stored text has whole seconds only, so the time read back can lag by almost one; two
    // leave room for that.
    auto read = player.GetLastPlayDateTime();
    EXPECT_LE(std::chrono::abs(read - std::chrono::system_clock::now()), std::chrono::seconds(2));
}

TEST_F(RecordsTest, PlayerJsonKeepsDeclarationOrderAndStoresTheNoAdsFlagLast) {
    // Set on the service record, not on the player, because the player's JSON takes the flag from
    // there.
    PoolData::Get<ServiceData>().isNoAds = true;
    PlayerData player;
    engine::json::Json json = engine::json::ToJson(player);
    // An unset optional is written as null rather than left out, so it still holds the first
    // place.
    EXPECT_TRUE(json["lastVersion"].is_null());
    EXPECT_EQ(json.begin().key(), "lastVersion");
    EXPECT_EQ((--json.end()).key(), "IsServiceNoAds");
    EXPECT_EQ(json["IsServiceNoAds"], true);
    // Counts the no-ads flag as well; a new stored member has to raise this number.
    EXPECT_EQ(json.size(), 36u);
}

TEST_F(RecordsTest, ReadingAnOlderRecordKeepsDefaultsAndWritesTheNoAdsFlagThrough) {
    PlayerData player;
    // The unknown retiredField is skipped without failing the read.
    ASSERT_TRUE(engine::json::FromJsonText(
        R"({"gold":120,"level":9,"IsServiceNoAds":true,"retiredField":5})", player));
    EXPECT_EQ(player.gold, 120);
    EXPECT_EQ(player.level, 9);
    EXPECT_EQ(player.ratioBrockEffect, 30) << "a member the old save lacks keeps its default";
    EXPECT_TRUE(PoolData::Get<ServiceData>().isNoAds);
    EXPECT_TRUE(player.IsServiceNoAds());
}

TEST_F(RecordsTest, LevelTimeIsWholeSecondsWithTheFractionDropped) {
    GameData game;
    game.timeStartLevel = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
    // 61.999 seconds must give 61, where rounding would give 62.
    game.timeEndLevel = game.timeStartLevel + std::chrono::milliseconds(61999);
    EXPECT_EQ(game.TimeFinishLevel(), 61);
    game.SetGameState(GameState::Win);
    EXPECT_TRUE(game.IsWin());
}

TEST_F(RecordsTest, DeveloperModeUnlocksOnlyOnTheExactCounts) {
    Settings settings;
    // The toggle count applies to both the sound and the vibration clicks, the restart count to
    // restarts alone.
    settings.cheatToggleClickCount = 7;
    settings.cheatRestartClickCount = 3;
    PoolData::Set<Settings>(std::make_unique<Settings>(settings));
    struct Row {
        int sound, vibration, restart;
        bool unlocks;
    };
    const Row rows[] = {
        {7, 7, 3, true}, {7, 7, 2, false}, {8, 7, 3, false}, {7, 6, 3, false}, {0, 0, 0, false}};
    for (const Row& row : rows) {
        // A new player record and a new GameData for each row, so an unlock cannot carry over to
        // the next.
        PoolData::Set<PlayerData>(std::make_unique<PlayerData>());
        GameData game;
        game.numberSoundClick = row.sound;
        game.numberVibrationClick = row.vibration;
        game.numberRestartClick = row.restart;
        EXPECT_EQ(game.isONCheat(), row.unlocks)
            << row.sound << "/" << row.vibration << "/" << row.restart;
        // 107 clicks no longer equal 7, so a true answer here must come from a remembered unlock;
        // rows that were locked stay locked.
        game.numberSoundClick += 100;
        EXPECT_EQ(game.isONCheat(), row.unlocks) << "once unlocked it stays unlocked";
    }
}

}  // namespace
}  // namespace linkfall
