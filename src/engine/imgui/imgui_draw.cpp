/*
 * Walks the draw lists of one interface frame and turns each usable command into a clipped
 * triangle batch. Positions and clip rectangles move from display coordinates to framebuffer
 * pixels. Each batch gets its own small vertex range, built in the scratch buffers that the next
 * command overwrites.
 */
#include "engine/imgui/imgui_draw.h"

#include <imgui.h>

#include <algorithm>
#include <limits>

namespace engine {

Color ColorFromImGui(std::uint32_t packed) {
    auto channel = [packed](int shift) {
        // Each channel is 8 bits mapped to 0..1: 255 gives 1, and 128 gives about 0.502.
        return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
            channel(IM_COL32_A_SHIFT)};
}

void AppendImGuiDrawData(const ImDrawData& data, DrawList& list, int layer, int order,
                         ImGuiDrawScratch& scratch) {
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& drawn = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : drawn.CmdBuffer) {
            // An empty command would also leave minmax_element without an element to point at.
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            // With the origin at 10 and a scale of 2, a clip edge at 110 lands on pixel 200.
            const float left = (cmd.ClipRect.x - origin.x) * scale.x;
            const float top = (cmd.ClipRect.y - origin.y) * scale.y;
            const float right = (cmd.ClipRect.z - origin.x) * scale.x;
            const float bottom = (cmd.ClipRect.w - origin.y) * scale.y;
            if (right <= left || bottom <= top) continue;

            // Only the vertices this command uses are copied, with its indices rebased.
            const ImDrawIdx* first = drawn.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawIdx* last = first + cmd.ElemCount;
            // A command whose indices run past the buffer is dropped whole; the vertex range gets
            // the same treatment below.
            if (cmd.IdxOffset + cmd.ElemCount > static_cast<unsigned>(drawn.IdxBuffer.Size)) {
                continue;
            }
            const auto [low, high] = std::minmax_element(first, last);
            // Indices count from the command's VtxOffset. With offset 100 and indices 5, 6, 7,
            // base is 105 and end is 108, so three vertices are copied and the indices become 0,
            // 1, 2.
            const std::size_t base = cmd.VtxOffset + *low;
            const std::size_t end = cmd.VtxOffset + static_cast<std::size_t>(*high) + 1;
            if (end > static_cast<std::size_t>(drawn.VtxBuffer.Size)) continue;

            scratch.vertices.clear();
            for (std::size_t v = base; v < end; ++v) {
                const ImDrawVert& in = drawn.VtxBuffer.Data[v];
                scratch.vertices.push_back(
                    {{(in.pos.x - origin.x) * scale.x, (in.pos.y - origin.y) * scale.y},
                     {in.uv.x, in.uv.y},
                     ColorFromImGui(in.col)});
            }
            scratch.indices.clear();
            for (const ImDrawIdx* i = first; i != last; ++i) {
                scratch.indices.push_back(static_cast<std::uint32_t>(*i - *low));
            }
            // The interface carries the texture id as a pointer-sized value; ImGuiLayer::BuildFont
            // stores the font's id by the reverse cast.
            const auto texture =
                static_cast<TextureId>(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
            // The clip takes a width and height rather than the far corner, and is popped after
            // the batch so that it does not reach the next one.
            list.PushClip({left, top, right - left, bottom - top});
            list.AddTriangles(layer, order, texture, scratch.vertices, scratch.indices);
            list.PopClip();
        }
    }
}

}  // namespace engine
