#pragma once
// The grid container: the balls (or box overlays) of the board by row and column, and the
// world position of every cell. Row 0 is the bottom row, the one balls fall towards;
// columns run left to right. The grid is centred on the container's node.

#include <cstddef>
#include <vector>

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace linkfall {

class BallColor;
class ItemBoardBG;

/// A rows x columns array, indexed [row, column].
template <class T>
class BoardGrid {
public:
    BoardGrid() = default;
    /// A grid of that shape filled with `fill`; negative sizes count as 0.
    BoardGrid(int rows, int columns, T fill = T{})
        : m_Rows(rows < 0 ? 0 : rows),
          m_Columns(columns < 0 ? 0 : columns),
          m_Cells(static_cast<std::size_t>(m_Rows) * static_cast<std::size_t>(m_Columns), fill) {}

    int Rows() const { return m_Rows; }
    int Columns() const { return m_Columns; }
    /// Whether (row, column) is a cell of the grid.
    bool InRange(int row, int column) const {
        return row >= 0 && row < m_Rows && column >= 0 && column < m_Columns;
    }
    /// The cell; (row, column) must be in range.
    T& At(int row, int column) { return m_Cells[Index(row, column)]; }
    const T& At(int row, int column) const { return m_Cells[Index(row, column)]; }
    /// The cell, or T{} outside the grid.
    T Get(int row, int column) const { return InRange(row, column) ? At(row, column) : T{}; }
    /// Every cell, row by row.
    const std::vector<T>& Cells() const { return m_Cells; }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_Columns) +
               static_cast<std::size_t>(column);
    }
    int m_Rows = 0;
    int m_Columns = 0;
    std::vector<T> m_Cells;
};

/// The grid container on the board root's node.
class GroupBall : public engine::Component {
public:
    int row = 6;           ///< rows of the grid, as last sorted
    int column = 8;        ///< columns of the grid, as last sorted
    float Xspace = 0.85f;  ///< distance between rows
    float Yspace = 0.85f;  ///< distance between columns
    float Xstart = 0.0f;   ///< world x of column 0 before scaling
    float Ystart = 0.0f;   ///< world y of row 0 before scaling
    BoardGrid<BallColor*> groupGridBall{6, 8};
    BoardGrid<ItemBoardBG*> groupGridBoard{6, 8};
    BoardGrid<engine::Vector3> groupGridPositionBall{6, 8};

    /// Lays the balls of groupGridBall out around the container, applies the container's
    /// ScaleGrid and records every cell's world position.
    void SortGroup();
};

}  // namespace linkfall
