#pragma once
// The cells of a level written as one text, as the level files hold them: rows of Grid_Width
// cells, top row first, separated by '/', one letter per cell. The letter names the kind; a
// lower-case letter is a cell of TileType Color (0), an upper-case one of RandomColor (1):
//
//   e Unknown   b PlayerBlue   g PlayerGreen   p PlayerPurple   r PlayerRed   y PlayerYellow
//   x Box       w Wall         o Boom          n Random         a AllBall     i Ice
//   h Pinwheel
//
// "rrrrrr/NNNNNN" is a 6-wide level whose top row is red and whose second row is random balls
// as the authoring tools write them. No cells at all is the empty text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_info.h"

namespace linkfall {

/// The text of `tiles` in rows of `width`; nullopt when they cannot be written so: a kind or
/// TileType without a letter, or cells that do not fill whole rows.
std::optional<std::string> TilesText(const std::vector<TileData>& tiles, int width);

/// Reads a text of TilesText's form with rows of `width` cells into `tiles`. On a bad letter or
/// a row of another length, leaves `tiles` as it was and sets `problem` ("row 1, column 4: 'k'
/// is not a cell letter", "row 2 holds 5 cells, not Grid_Width 6").
bool ReadTilesText(std::string_view text, int width, std::vector<TileData>& tiles,
                   std::string& problem);

}  // namespace linkfall
