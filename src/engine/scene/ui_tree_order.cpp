#include "engine/scene/ui_tree_order.h"

#include <array>
#include <cstddef>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Deep enough for any scene we build; deeper nodes compare by their top 64 levels.
constexpr std::size_t kMaxDepth = 64;

std::size_t PathFromRoot(const Node& node, std::array<const Node*, kMaxDepth>& path) {
    std::array<const Node*, kMaxDepth> upward{};
    std::size_t depth = 0;
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        if (depth == kMaxDepth) {
            // Keep the top of the chain: shift out the deepest entry.
            for (std::size_t i = 0; i + 1 < kMaxDepth; ++i) upward[i] = upward[i + 1];
            upward[kMaxDepth - 1] = up;
        } else {
            upward[depth++] = up;
        }
    }
    for (std::size_t i = 0; i < depth; ++i) path[i] = upward[depth - 1 - i];
    return depth;
}

}  // namespace

bool TreeOrder::IsAfter(const Node& a, const Node& b) {
    if (&a == &b) return false;
    std::array<const Node*, kMaxDepth> pathA{};
    std::array<const Node*, kMaxDepth> pathB{};
    std::size_t depthA = PathFromRoot(a, pathA);
    std::size_t depthB = PathFromRoot(b, pathB);
    std::size_t i = 0;
    while (i < depthA && i < depthB && pathA[i] == pathB[i]) ++i;
    // One is an ancestor of the other: the descendant comes after.
    if (i == depthA) return false;
    if (i == depthB) return true;
    return pathA[i]->SiblingIndex() > pathB[i]->SiblingIndex();
}

}  // namespace engine
