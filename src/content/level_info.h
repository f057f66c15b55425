#pragma once
// One authored level: grid size, moves, goals, the cells row by row, the colours that
// random cells and refills draw from, and the draw-line puzzle of a draw-line level.

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "content/level_draw_config.h"
#include "engine/base/json_record.h"
#include "frame/game_types.h"

namespace linkfall {

/// How an authoring tool wrote a cell; the game does not read it.
enum class TileType { Color = 0, RandomColor = 1 };

/// One cell of a level.
struct TileData {
    // Qualified, because the member has the same name as its type.
    ::linkfall::TileType TileType = ::linkfall::TileType::Color;
    PlayerType ColorTileType = PlayerType::Unknown;  ///< what the cell holds

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("TileType", &TileData::TileType),
                               Field("ColorTileType", &TileData::ColorTileType));
    }
};

/// One level record. Sizes and goals default to 0 so that a field left out of the content
/// shows up in the content check instead of passing as a plausible number.
class LevelInfo {
public:
    int Grid_Width = 0;       ///< columns
    int Grid_Height = 0;      ///< rows
    bool Spawn = false;       ///< authored, not read by the game
    bool Sort = false;        ///< authored, not read by the game
    bool IsRandom = false;    ///< authored, not read by the game
    bool StopRocket = false;  ///< authored, not read by the game
    int moves = 0;
    int r_Balls = 0;                          ///< goal: red balls
    int g_Balls = 0;                          ///< goal: green balls
    int b_Balls = 0;                          ///< goal: blue balls
    int y_Balls = 0;                          ///< goal: yellow balls
    int p_Balls = 0;                          ///< goal: purple balls
    int Any_Balls = 0;                        ///< goal: balls of any colour
    int Boxes = 0;                            ///< goal: boxes
    int IceBoard = 0;                         ///< authored, not read by the game
    std::vector<TileData> Tiles;              ///< row by row; at least Grid_Width x Grid_Height
    std::vector<PlayerType> AvailableColors;  ///< colours of random cells and refills
    LevelDrawInfo levelDraw;                  ///< the puzzle of a draw-line level

    /// Does nothing (kept for the authoring tools).
    void Initialize() {}
    /// Does nothing (kept for the authoring tools).
    void SaveData() {}
    /// Authoring: Boxes = number of tiles whose kind is not Unknown.
    void CaculatorNumberIce();
    /// Authoring: the five colour goals become two per draw-line pair of that colour.
    void CaculatorLevelDraw();

    /// Kind of tile `index`; Unknown for an index outside Tiles, so a shorter tile list
    /// reads as empty cells rather than past its end.
    PlayerType GetTileKind(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Tiles.size()) {
            return PlayerType::Unknown;
        }
        return Tiles[static_cast<std::size_t>(index)].ColorTileType;
    }
    /// The goal count of a colour, of AllBall (Any_Balls) or of Box; 0 for other kinds.
    int GetGoal(PlayerType kind) const;

    /// Tiles in JSON: the text of level_tiles.h when every cell has a letter and the cells
    /// fill whole rows of Grid_Width (read after it), else the list of cells; both read.
    static bool ReadTiles(const engine::json::Json& json, LevelInfo& level, std::string& path,
                          engine::json::ReadReport& report);
    static engine::json::Json WriteTiles(const LevelInfo& level);

    static auto JsonFields() {
        using engine::json::Field;
        using L = LevelInfo;
        return std::make_tuple(
            Field("Grid_Width", &L::Grid_Width), Field("Grid_Height", &L::Grid_Height),
            Field("Spawn", &L::Spawn), Field("Sort", &L::Sort), Field("IsRandom", &L::IsRandom),
            Field("StopRocket", &L::StopRocket), Field("moves", &L::moves),
            Field("r_Balls", &L::r_Balls), Field("g_Balls", &L::g_Balls),
            Field("b_Balls", &L::b_Balls), Field("y_Balls", &L::y_Balls),
            Field("p_Balls", &L::p_Balls), Field("Any_Balls", &L::Any_Balls),
            Field("Boxes", &L::Boxes), Field("IceBoard", &L::IceBoard),
            engine::json::Custom("Tiles", &L::ReadTiles, &L::WriteTiles),
            Field("AvailableColors", &L::AvailableColors), Field("levelDraw", &L::levelDraw));
    }
};

/// Whether a kind is one of the five ball colours.
constexpr bool IsBallColor(PlayerType kind) {
    return kind == PlayerType::PlayerBlue || kind == PlayerType::PlayerGreen ||
           kind == PlayerType::PlayerPurple || kind == PlayerType::PlayerRed ||
           kind == PlayerType::PlayerYellow;
}

/// Whether a tile of this kind becomes a ball of a random available colour on the board.
constexpr bool IsRandomTileKind(PlayerType kind) {
    return kind == PlayerType::Box || kind == PlayerType::Wall || kind == PlayerType::Boom ||
           kind == PlayerType::Random || kind == PlayerType::AllBall;
}

}  // namespace linkfall
