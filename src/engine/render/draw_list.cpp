/*
 * Records shapes and text as draw commands over shared vertex, index and text arrays. Commands
 * hold offsets into those arrays, so sorting them moves no geometry. Quads and rectangles end in
 * AddTriangles, and polylines reach it through AddStroke, while circles and text append to the
 * arrays themselves. The top of the clip stack is copied into a command when it is created, so a
 * later push or pop leaves it unchanged.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/base/log.h"
#include "engine/render/line_renderer.h"

namespace engine {
namespace {

// Fewer than three rim points would enclose no area.
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 1024;

// Disjoint rectangles give a zero size, not a negative one: x spans 0..10 and 20..25 give left 20,
// right 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

// Dropping the clip stack too keeps an unmatched PushClip from clipping the next frame.
void DrawList::Clear() {
    m_Commands.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Text.clear();
    m_ClipStack.clear();
}

// The reference points into m_Commands, so the caller must finish with it before another command
// is added, which may reallocate the vector.
DrawCommand& DrawList::NewCommand(DrawKind kind, int layer, int order) {
    DrawCommand& command = m_Commands.emplace_back();
    command.kind = kind;
    command.layer = layer;
    command.order = order;
    command.sequence = static_cast<std::uint32_t>(m_Commands.size() - 1);
    if (!m_ClipStack.empty()) {
        command.clipped = true;
        command.clip = m_ClipStack.back();
    }
    return command;
}

void DrawList::AddTriangles(int layer, int order, TextureId texture,
                            std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
    if (indices.empty()) return;
    if (indices.size() % 3 != 0) {
        Log::Error("DrawList: " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles; the batch is dropped");
        return;
    }
    // Every index is checked before anything is written, so a rejected batch leaves no command or
    // stray vertices behind.
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("DrawList: index " + std::to_string(index) + " is past the " +
                       std::to_string(vertices.size()) + " vertices given; the batch is dropped");
            return;
        }
    }
    // Must be read before the vertices are appended. With 4 vertices already stored, the caller's
    // index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    DrawCommand& command = NewCommand(DrawKind::Triangles, layer, order);
    command.texture = texture;
    command.firstIndex = static_cast<std::uint32_t>(m_Indices.size());
    command.indexCount = static_cast<std::uint32_t>(indices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t index : indices) m_Indices.push_back(base + index);
}

void DrawList::AddQuad(int layer, int order, TextureId texture, const Vector2 (&corners)[4],
                       Vector2 uvMin, Vector2 uvMax, Color color) {
    const Vertex vertices[4] = {
        {corners[0], {uvMin.x, uvMin.y}, color},
        {corners[1], {uvMax.x, uvMin.y}, color},
        {corners[2], {uvMax.x, uvMax.y}, color},
        {corners[3], {uvMin.x, uvMax.y}, color},
    };
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr std::uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(layer, order, texture, vertices, kIndices);
}

void DrawList::AddRect(int layer, int order, Rect rect, Color color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x, rect.y + rect.height}};
    AddQuad(layer, order, 0, corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

void DrawList::AddCircle(int layer, int order, Vector2 centre, float radius, Color color,
                         float thickness, int segments) {
    // Written as a negation so that a NaN radius is rejected as well.
    if (!(radius > 0.0f)) return;
    segments = std::clamp(segments, kMinSegments, kMaxSegments);
    // A thickness of zero or less, or one reaching the centre, gives a full disc. Radius 10 with
    // thickness 3 gives a ring whose inner radius is 7.
    const bool ring = thickness > 0.0f && thickness < radius;
    const float inner = ring ? radius - thickness : 0.0f;
    const auto count = static_cast<std::uint32_t>(segments);

    // Geometry goes straight into the list's arrays, so a circle costs no scratch copy.
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    DrawCommand& command = NewCommand(DrawKind::Triangles, layer, order);
    command.firstIndex = static_cast<std::uint32_t>(m_Indices.size());
    // A disc stores its centre at base and its rim from base + 1; a ring has no centre and
    // alternates outer and inner points.
    if (!ring) m_Vertices.push_back({centre, {0.5f, 0.5f}, color});
    for (std::uint32_t i = 0; i < count; ++i) {
        float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        Vector2 direction{std::cos(angle), std::sin(angle)};
        m_Vertices.push_back({centre + direction * radius, {0.5f, 0.5f}, color});
        if (ring) m_Vertices.push_back({centre + direction * inner, {0.5f, 0.5f}, color});
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        // Wraps the last segment back to the first rim point: with 32 segments, 31 joins to 0.
        std::uint32_t next = (i + 1) % count;
        if (ring) {
            // Two vertices per step: i = 2 finds its outer point at base + 4 and its inner one at
            // base + 5.
            std::uint32_t outerA = base + 2 * i, innerA = outerA + 1;
            std::uint32_t outerB = base + 2 * next, innerB = outerB + 1;
            m_Indices.insert(m_Indices.end(), {outerA, outerB, innerB, outerA, innerB, innerA});
        } else {
            m_Indices.insert(m_Indices.end(), {base, base + 1 + i, base + 1 + next});
        }
    }
    // Comes to six indices per segment for a ring and three for a disc.
    command.indexCount = static_cast<std::uint32_t>(m_Indices.size()) - command.firstIndex;
}

void DrawList::AddPolyline(int layer, int order, std::span<const Vector2> points, float width,
                           Color start, Color end, bool closed) {
    // Equal start and end widths keep the stroke constant; AddStroke drops input with fewer than
    // two distinct points.
    AddStroke(*this, layer, order, points, width, width, start, end, closed);
}

void DrawList::AddText(int layer, int order, Vector2 position, std::string_view utf8,
                       const TextStyle& style, Color color) {
    if (utf8.empty()) return;
    DrawCommand& command = NewCommand(DrawKind::Text, layer, order);
    // Taken before the append, so it marks where this text begins. Offset and length count bytes,
    // not characters.
    command.textOffset = static_cast<std::uint32_t>(m_Text.size());
    command.textLength = static_cast<std::uint32_t>(utf8.size());
    command.textStyle = style;
    command.textPosition = position;
    command.color = color;
    m_Text.append(utf8);
}

void DrawList::PushClip(Rect clip) {
    // Each entry is already cut by the ones below it, so the top alone is the effective clip and
    // popping restores the outer one.
    if (!m_ClipStack.empty()) clip = Intersect(m_ClipStack.back(), clip);
    // An outermost clip skips Intersect, so negative sizes are raised to zero here.
    clip.width = std::max(0.0f, clip.width);
    clip.height = std::max(0.0f, clip.height);
    m_ClipStack.push_back(clip);
}

void DrawList::PopClip() {
    if (m_ClipStack.empty()) {
        Log::Error("DrawList: PopClip without a matching PushClip is ignored");
        return;
    }
    m_ClipStack.pop_back();
}

void DrawList::Sort() {
    // The sequence makes every key unique, so the unstable (and allocation-free) sort gives
    // the same result as a stable one.
    std::sort(m_Commands.begin(), m_Commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        // Layer outranks order: layer 0, order 5 comes before layer 10, order 0.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
