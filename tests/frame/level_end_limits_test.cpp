// The level's end and every coin change stay within the limits a stored record is loaded
// with, whatever the record held, so no sum can overflow and no save holds a value that the
// next load would have to clamp.

#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/scene.h"
#include "frame/game_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

class LevelEndLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { PoolData::Clear(); }
    void TearDown() override { PoolData::Clear(); }

    PlayerData& Player() { return PoolData::Get<PlayerData>(); }
    void Win() {
        PoolData::Get<GameData>().abItemPinwheel = true;
        PoolData::Get<GameData>().abDataV4 = true;
        controller.OnEventReciever(GameEvents::LEVEL_WIN, {});
    }
    void AddCoin(int amount) { controller.OnEventReciever(GameEvents::ADDCOIN, {amount}); }

    engine::Scene scene;
    GameController& controller = scene.CreateNode("GameController").AddComponent<GameController>();
};

TEST_F(LevelEndLimitsTest, AWinNeverTakesTheLevelPastItsLimit) {
    struct Row {
        int level, expected;
    };
    const Row rows[] = {{41, 42},
                        {PlayerData::kMaxLevel - 1, PlayerData::kMaxLevel},
                        {PlayerData::kMaxLevel, PlayerData::kMaxLevel},
                        {INT_MAX, INT_MAX}};
    for (const Row& row : rows) {
        Player() = PlayerData{};
        Player().level = row.level;
        Win();
        EXPECT_EQ(Player().level, row.expected) << row.level;
        EXPECT_EQ(Player().levelHave7x7, row.expected) << "the anchors follow";
        EXPECT_EQ(Player().levelhaveItemPinwheel, row.expected);
    }
}

TEST_F(LevelEndLimitsTest, CoinsAndStocksStopAtTheirCapAndAtZero) {
    struct Row {
        int gold, amount, expected;
    };
    const Row rows[] = {{500, -300, 200},
                        {PlayerData::kMaxCount - 5, 100, PlayerData::kMaxCount},
                        {PlayerData::kMaxCount, INT_MAX, PlayerData::kMaxCount},
                        {100, INT_MIN, 0},
                        {INT_MAX, 10, INT_MAX},  // already past the cap: kept, not raised
                        {INT_MIN, -10, INT_MIN}};
    for (const Row& row : rows) {
        Player().gold = row.gold;
        AddCoin(row.amount);
        EXPECT_EQ(Player().gold, row.expected) << row.gold << " + " << row.amount;
    }

    Player().skillBoom = PlayerData::kMaxCount - 1;
    Player().AddSkill(TypeSkill::Boom, 50);
    EXPECT_EQ(Player().skillBoom, PlayerData::kMaxCount);
    Player().AddSkill(TypeSkill::Boom, INT_MIN);
    EXPECT_EQ(Player().skillBoom, 0);
}

}  // namespace
}  // namespace linkfall
