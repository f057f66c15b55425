/*
 * Derives a level's goal counts from its authored content, looks goals up by kind, and converts
 * the cell list to and from JSON. The two counting methods overwrite goal fields from Tiles and
 * levelDraw, so they must run again after those change; GetGoal reads only the stored numbers.
 * ReadTiles and WriteTiles pick between a compact text and a plain list of cells, and the text
 * form needs Grid_Width to be set already.
 */
#include "content/level_info.h"

#include <algorithm>
#include <optional>

#include "content/level_tiles.h"

namespace linkfall {

void LevelInfo::CaculatorNumberIce() {
    Boxes = static_cast<int>(std::count_if(Tiles.begin(), Tiles.end(), [](const TileData& tile) {
        return tile.ColorTileType != PlayerType::Unknown;
    }));
}

void LevelInfo::CaculatorLevelDraw() {
    // Cleared first because the loop adds: two red pairs and one blue give r_Balls 4, b_Balls 2
    // and 0 for the rest, however often this runs.
    r_Balls = g_Balls = b_Balls = y_Balls = p_Balls = 0;
    for (const DrawInfo& pair : levelDraw.listBallInfo) {
        switch (pair.typeBall) {
            case PlayerType::PlayerRed:
                r_Balls += 2;
                break;
            case PlayerType::PlayerGreen:
                g_Balls += 2;
                break;
            case PlayerType::PlayerBlue:
                b_Balls += 2;
                break;
            case PlayerType::PlayerYellow:
                y_Balls += 2;
                break;
            case PlayerType::PlayerPurple:
                p_Balls += 2;
                break;
            default:
                break;  // a pair of another kind has no goal to count towards
        }
    }
}

int LevelInfo::GetGoal(PlayerType kind) const {
    switch (kind) {
        case PlayerType::PlayerRed:
            return r_Balls;
        case PlayerType::PlayerGreen:
            return g_Balls;
        case PlayerType::PlayerBlue:
            return b_Balls;
        case PlayerType::PlayerYellow:
            return y_Balls;
        case PlayerType::PlayerPurple:
            return p_Balls;
        case PlayerType::AllBall:
            return Any_Balls;
        case PlayerType::Box:
            return Boxes;
        default:
            return 0;
    }
}

bool LevelInfo::ReadTiles(const engine::json::Json& json, LevelInfo& level, std::string& path,
                          engine::json::ReadReport& report) {
    if (!json.is_string()) return engine::json::ReadValue(json, level.Tiles, path, report);
    std::string problem;
    if (ReadTilesText(json.get_ref<const std::string&>(), level.Grid_Width, level.Tiles, problem)) {
        return true;
    }
    // The failed read left level.Tiles untouched, so the level keeps its earlier cells.
    report.Add(path, problem);
    return false;
}

engine::json::Json LevelInfo::WriteTiles(const LevelInfo& level) {
    std::optional<std::string> text = TilesText(level.Tiles, level.Grid_Width);
    // Tests for presence, not length: an empty tile list is written as an empty string.
    if (text) return engine::json::Json(std::move(*text));
    return engine::json::ToJson(level.Tiles);
}

}  // namespace linkfall
