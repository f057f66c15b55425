/*
 * Walks each draw list once to tally commands, text commands and triangles, then keeps that tally,
 * the clear colour and a running frame count for callers to read back.
 */
#include "engine/render/null_renderer.h"

#include <algorithm>

namespace engine {

NullRenderer::NullRenderer(int width, int height)
    : m_Width(std::max(1, width)), m_Height(std::max(1, height)) {}

void NullRenderer::SetSize(int width, int height) {
    m_Width = std::max(1, width);
    m_Height = std::max(1, height);
}

void NullRenderer::Render(const DrawList& list, Color clear) {
    FrameCounts counts;
    for (const DrawCommand& command : list.Commands()) {
        ++counts.commands;
        if (command.kind == DrawKind::Text) {
            ++counts.texts;
        } else {
            // Three indices make a triangle, and the integer division drops a remainder: 7 indices
            // count as 2.
            counts.triangles += static_cast<int>(command.indexCount / 3);
        }
    }
    m_Last = counts;
    m_LastClear = clear;
    ++m_Frames;
}

bool NullRenderer::SavePng(const std::filesystem::path& file, std::string* error) {
    if (error != nullptr) {
        *error = "cannot write '" + file.string() +
                 "': the null renderer keeps no pixels (screenshots need the offscreen or "
                 "window renderer)";
    }
    return false;
}

}  // namespace engine
