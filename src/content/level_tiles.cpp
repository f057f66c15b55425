/*
 * Converts a level's cells between a vector and a text of one letter per cell. Both directions
 * rest on kLetters: writing indexes it by kind, while reading looks each byte up in a table built
 * from it at compile time. Neither hands out a partial result: TilesText returns nullopt, and
 * ReadTilesText fills a local vector that replaces the caller's only after the whole text has
 * passed.
 */
#include "content/level_tiles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace linkfall {
namespace {

// Letter of each kind from Unknown (-1) to Pinwheel (11).
constexpr std::string_view kLetters = "ebgpryxwonaih";
// Subtracted from a kind to get its index in kLetters: -1 becomes 0 ('e') and 11 becomes 12 ('h').
constexpr int kFirstKind = static_cast<int>(PlayerType::Unknown);
constexpr char kRowEnd = '/';

struct Cell {
    // Tells a byte without a letter from 'e', a valid cell whose kind is also Unknown.
    bool valid = false;
    TileData tile;
};

constexpr char Upper(char c) {
    return static_cast<char>(c - 'a' + 'A');
}

// Every byte's cell, so a row reads with one lookup a cell.
constexpr std::array<Cell, 256> MakeCells() {
    std::array<Cell, 256> cells{};
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        const auto kind = static_cast<PlayerType>(static_cast<int>(i) + kFirstKind);
        cells[static_cast<unsigned char>(kLetters[i])] = {true, {TileType::Color, kind}};
        cells[static_cast<unsigned char>(Upper(kLetters[i]))] = {true,
                                                                 {TileType::RandomColor, kind}};
    }
    return cells;
}
constexpr std::array<Cell, 256> kCells = MakeCells();

// The letter of a cell, or 0 when it has none.
char Letter(const TileData& tile) {
    const int index = static_cast<int>(tile.ColorTileType) - kFirstKind;
    if (index < 0 || static_cast<std::size_t>(index) >= kLetters.size()) return 0;
    switch (tile.TileType) {
        case TileType::Color:
            return kLetters[static_cast<std::size_t>(index)];
        case TileType::RandomColor:
            return Upper(kLetters[static_cast<std::size_t>(index)]);
    }
    // Reached when TileType holds a number outside its two enumerators.
    return 0;
}

std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02x", byte);
    return text;
}

}  // namespace

std::optional<std::string> TilesText(const std::vector<TileData>& tiles, int width) {
    std::string text;
    if (tiles.empty()) return text;
    const auto columns = static_cast<std::size_t>(width);
    // The width test comes first so that a width of 0 never reaches the modulo.
    if (width <= 0 || tiles.size() % columns != 0) return std::nullopt;
    text.reserve(tiles.size() + tiles.size() / columns);
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        if (k > 0 && k % columns == 0) text += kRowEnd;
        const char letter = Letter(tiles[k]);
        if (letter == 0) return std::nullopt;
        text += letter;
    }
    return text;
}

bool ReadTilesText(std::string_view text, int width, std::vector<TileData>& tiles,
                   std::string& problem) {
    std::vector<TileData> read;
    std::size_t row = 0;
    std::size_t column = 0;
    const auto rowEnds = [&] {
        // An empty row fails at any width, so a trailing slash is an error.
        if (column > 0 && static_cast<long long>(column) == width) return true;
        problem = "row " + std::to_string(row) + " holds " + std::to_string(column) +
                  " cells, not Grid_Width " + std::to_string(width);
        return false;
    };
    if (!text.empty()) {
        read.reserve(text.size() -
                     static_cast<std::size_t>(std::count(text.begin(), text.end(), kRowEnd)));
        for (const char c : text) {
            if (c == kRowEnd) {
                if (!rowEnds()) return false;
                ++row;
                column = 0;
                continue;
            }
            // The cast keeps bytes from 0x80 up from becoming negative indices where char is
            // signed.
            const Cell& cell = kCells[static_cast<unsigned char>(c)];
            if (!cell.valid) {
                problem = "row " + std::to_string(row) + ", column " + std::to_string(column) +
                          ": " + Shown(c) + " is not a cell letter";
                return false;
            }
            read.push_back(cell.tile);
            ++column;
        }
        // No slash follows the last row, so it is checked here: "rrrrrr/rrr" at width 6 fails with
        // row 1 holding 3 cells.
        if (!rowEnds()) return false;
    }
    tiles = std::move(read);
    return true;
}

}  // namespace linkfall
