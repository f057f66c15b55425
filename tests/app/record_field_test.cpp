/*
 * Sets record fields by name from text and checks that the text is read according to the field's
 * type. A refusal returns false, fills the error and leaves the record as it was. Each test clears
 * PoolData before and after, so pooled state does not pass between tests.
 */
#include "app/record_field.h"

#include <gtest/gtest.h>

#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

TEST(RecordFieldTest, SetsFieldsOfEveryKindByName) {
    PoolData::Clear();
    PlayerData player;
    GameData game;
    std::string error;
    EXPECT_TRUE(SetRecordField(player, "level", "5", &error)) << error;
    EXPECT_TRUE(SetRecordField(player, "listItemUnlock", "[0, 21, 3]", &error)) << error;
    // Text for a string field is given bare, without JSON quotes.
    EXPECT_TRUE(SetRecordField(player, "lastVersion", "beta", &error)) << error;
    EXPECT_TRUE(SetRecordField(game, "abShop", "true", &error)) << error;
    EXPECT_TRUE(SetRecordField(game, "ratioBallTarget", "12.5", &error)) << error;
    EXPECT_EQ(player.level, 5);
    EXPECT_EQ(player.listItemUnlock, (std::vector<int>{0, 21, 3}));
    EXPECT_EQ(player.lastVersion, "beta");
    EXPECT_TRUE(game.abShop);
    EXPECT_FLOAT_EQ(game.ratioBallTarget, 12.5f);
    PoolData::Clear();
}

TEST(RecordFieldTest, UnknownFieldsAndWrongTypesAreRefusedAndChangeNothing) {
    PoolData::Clear();
    PlayerData player;
    std::string error;
    EXPECT_FALSE(SetRecordField(player, "coins", "5", &error));
    EXPECT_NE(error.find("no field 'coins'"), std::string::npos) << error;
    EXPECT_FALSE(SetRecordField(player, "level", "five", &error));
    EXPECT_NE(error.find("level"), std::string::npos) << error;
    // A fraction for a whole-number field is refused, not cut to 1; gold stays 0 below.
    EXPECT_FALSE(SetRecordField(player, "gold", "1.5", &error));
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.gold, 0);
    PoolData::Clear();
}

}  // namespace
}  // namespace linkfall
