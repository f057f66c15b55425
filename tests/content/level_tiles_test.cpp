/*
 * Covers the compact text form of a level's tiles: one letter per cell, with rows separated by a
 * slash. ReadTilesText turns the text into cells or reports the first fault, and TilesText goes
 * the other way, giving nothing when the cells do not fit the form. The last test follows both
 * through a LevelInfo record, where the list form takes over for cells the text cannot express.
 */
#include "content/level_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/json_record.h"

namespace linkfall {
namespace {

// A lower-case letter stands for a Color cell and the same letter in upper case for a RandomColor
// cell, so "r" is a red Color cell and "N" a RandomColor cell of kind Random.
constexpr TileType C = TileType::Color;
constexpr TileType R = TileType::RandomColor;

TEST(LevelTiles, TextsReadAsTheirCellsOrNameTheirFault) {
    struct Row {
        const char* text;
        int width;
        std::vector<TileData> tiles;  // when it reads
        const char* problem;          // else
    };
    // Rows and columns in the messages count from 0, and a column is one byte, so a two-byte UTF-8
    // character is reported by its first byte. A trailing slash opens one more row, which is why
    // "rr/" fails with an empty row 1. Empty text reads as no cells at any width, but "/" at width
    // 0 is refused although its rows hold 0 cells.
    const Row rows[] = {
        {"", 6, {}, nullptr},
        {"", 0, {}, nullptr},
        {"rg/NN",
         2,
         {{C, PlayerType::PlayerRed},
          {C, PlayerType::PlayerGreen},
          {R, PlayerType::Random},
          {R, PlayerType::Random}},
         nullptr},
        {"ebgpryx/wonaih", 7, {}, "row 1 holds 6 cells, not Grid_Width 7"},
        {"EX", 2, {{R, PlayerType::Unknown}, {R, PlayerType::Box}}, nullptr},
        {"rr/rk", 2, {}, "row 1, column 1: 'k' is not a cell letter"},
        {"r r", 3, {}, "row 0, column 1: ' ' is not a cell letter"},
        {"rr\n", 3, {}, "row 0, column 2: byte 0x0a is not a cell letter"},
        {"r\xc3\xa9", 3, {}, "row 0, column 1: byte 0xc3 is not a cell letter"},
        {"5", 1, {}, "row 0, column 0: '5' is not a cell letter"},
        {"rrr/rr", 3, {}, "row 1 holds 2 cells, not Grid_Width 3"},
        {"rr/rrr", 2, {}, "row 1 holds 3 cells, not Grid_Width 2"},
        {"rr//rr", 2, {}, "row 1 holds 0 cells, not Grid_Width 2"},
        {"rr/", 2, {}, "row 1 holds 0 cells, not Grid_Width 2"},
        {"/", 0, {}, "row 0 holds 0 cells, not Grid_Width 0"},
        {"rr", 0, {}, "row 0 holds 2 cells, not Grid_Width 0"},
        {"rr", -2, {}, "row 0 holds 2 cells, not Grid_Width -2"},
    };
    for (const Row& row : rows) {
        // The output starts with one Ice cell: a failed read has to leave it as it was, and a
        // successful read has to replace it, not append to it.
        const std::vector<TileData> before = {{R, PlayerType::Ice}};
        std::vector<TileData> tiles = before;
        std::string problem;
        const bool ok = ReadTilesText(row.text, row.width, tiles, problem);
        const std::vector<TileData>& want = row.problem ? before : row.tiles;
        EXPECT_EQ(ok, row.problem == nullptr) << row.text;
        EXPECT_EQ(problem, row.problem ? row.problem : "") << row.text;
        EXPECT_EQ(engine::json::ToJsonText(tiles), engine::json::ToJsonText(want)) << row.text;
    }
}

TEST(LevelTiles, EveryCellWithALetterWritesTheTextThatReadsItBack) {
    std::vector<TileData> tiles;
    // The 13 kinds from -1 to 11, each in two tile types, make 26 cells. At width 13 that is two
    // full rows, so the slash falls between the "x" and "X" of the seventh kind.
    for (int kind = -1; kind <= 11; ++kind) {
        for (TileType type : {C, R}) tiles.push_back({type, static_cast<PlayerType>(kind)});
    }
    const std::optional<std::string> text = TilesText(tiles, 13);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "eEbBgGpPrRyYx/XwWoOnNaAiIhH");
    std::vector<TileData> back;
    std::string problem;
    ASSERT_TRUE(ReadTilesText(*text, 13, back, problem)) << problem;
    EXPECT_EQ(engine::json::ToJsonText(back), engine::json::ToJsonText(tiles));
}

// Cells the text cannot hold keep the list form, so a save loses nothing.
TEST(LevelTiles, CellsWithoutALetterOrWholeRowsHaveNoText) {
    const TileData red{C, PlayerType::PlayerRed};
    struct Row {
        const char* what;
        std::vector<TileData> tiles;
        int width;
    };
    // In the first three rows a good red cell comes before the bad one, so a single cell without a
    // letter is enough to refuse the whole text. Three cells at width 2 leave a row half filled,
    // and a width of 0 or less cannot form rows at all.
    const Row rows[] = {
        {"kind 12", {red, {C, static_cast<PlayerType>(12)}}, 2},
        {"kind -2", {red, {C, static_cast<PlayerType>(-2)}}, 2},
        {"TileType 2", {red, {static_cast<TileType>(2), PlayerType::PlayerRed}}, 2},
        {"a part row", {red, red, red}, 2},
        {"width 0", {red}, 0},
        {"width -1", {red}, -1},
    };
    for (const Row& row : rows) EXPECT_FALSE(TilesText(row.tiles, row.width)) << row.what;
}

// In a level record, Tiles is the text when it can be, else the list; both read back.
TEST(LevelTiles, ALevelWritesItsCellsAsTextOnlyWhenTheyFitOne) {
    LevelInfo level;
    level.Grid_Width = 2;
    level.Tiles = {{C, PlayerType::PlayerRed}, {R, PlayerType::Random}};
    EXPECT_EQ(engine::json::ToJson(level)["Tiles"], "rN");
    // Kind 42 has no letter. The Box after it completes the second row of 2, so the unknown kind
    // is the only thing that forces the list form.
    level.Tiles.push_back({C, static_cast<PlayerType>(42)});
    level.Tiles.push_back({C, PlayerType::Box});
    const engine::json::Json json = engine::json::ToJson(level);
    ASSERT_TRUE(json["Tiles"].is_array());
    EXPECT_EQ(json["Tiles"][2]["ColorTileType"], 42);
    LevelInfo back;
    engine::json::ReadReport report;
    engine::json::FromJson(json, back, &report);
    // The list form has to read back without any complaint, with the number 42 kept although it
    // names no known kind.
    EXPECT_TRUE(report.Ok()) << report.Text();
    EXPECT_EQ(engine::json::ToJsonText(back), engine::json::ToJsonText(level));
}

}  // namespace
}  // namespace linkfall
