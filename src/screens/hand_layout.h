#pragma once
// Mirroring for a left hand: the buttons a thumb reaches move to the other side, the way a
// mirror would show them, while the board and every text keep their look. A mirror undoes
// itself, so the same calls switch the layout back.

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace linkfall {

/// Left-to-right mirroring of laid-out rects (static only).
class HandLayout {
public:
    HandLayout() = delete;

    /// Mirrors the rect within its parent: its anchors, pivot and x offset.
    static void MirrorRect(engine::RectTransform& rect);
    /// Mirrors a row of buttons: the row within its parent, its children's order and places
    /// (hidden ones too, so a button shown later appears on the right side), its padding and
    /// the side its layout gathers the children on, which it then applies.
    static void MirrorRow(engine::Node& row);
};

}  // namespace linkfall
