#pragma once
// Tree order between two nodes: a parent comes before its children, and siblings in their
// order. Things drawn in tree order are drawn over everything earlier, so UI and world hit
// tests use this to decide which of two overlapping objects is on top.

namespace engine {

class Node;

class TreeOrder {
public:
    /// Whether `a` comes after `b` in depth-first tree order (false for the same node).
    static bool IsAfter(const Node& a, const Node& b);
};

}  // namespace engine
