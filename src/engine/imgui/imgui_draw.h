#pragma once
// Turns what the immediate-mode interface drew in a frame into our draw list: one triangle
// batch per interface command, with its clip rectangle, its texture and the per-vertex
// colours and texture coordinates as drawn.

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

struct ImDrawData;

namespace engine {

/// Reused buffers, so a steady frame allocates nothing.
struct ImGuiDrawScratch {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Appends every command of `data` at `layer`/`order`, in the order drawn. Commands whose
/// clip rectangle is empty and user callbacks are skipped.
void AppendImGuiDrawData(const ImDrawData& data, DrawList& list, int layer, int order,
                         ImGuiDrawScratch& scratch);

/// An interface colour (packed with red in the low byte) as ours.
Color ColorFromImGui(std::uint32_t packed);

}  // namespace engine
