#pragma once
// What a frame draws, in screen pixels: triangles (solid or textured) and text, each with a
// sorting layer and an order inside it. Everything that draws writes into one DrawList per
// frame; a renderer backend then draws the sorted list. The list keeps its storage between
// frames, so a steady frame allocates nothing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

/// An axis-aligned rectangle in pixels: x, y of the top-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    friend bool operator==(Rect, Rect) = default;
};

/// One corner of a triangle: screen position, texture coordinate (0..1), colour.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

enum class DrawKind : std::uint8_t { Triangles, Text };

/// One entry of the list. Triangles index into Vertices()/Indices(); text into TextBytes().
struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    int layer = 0;               ///< sorting layer, drawn in ascending order
    int order = 0;               ///< order inside the layer
    std::uint32_t sequence = 0;  ///< submission index, breaks ties so sorting is stable
    TextureId texture = 0;       ///< 0 draws solid colour
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t textOffset = 0;
    std::uint32_t textLength = 0;
    TextStyle textStyle;
    Vector2 textPosition;  ///< top-left of the text's line box
    Color color;           ///< text colour
    bool clipped = false;
    Rect clip;
};

class DrawList {
public:
    /// Empties the list, keeping its storage.
    void Clear();

    /// Adds triangles; `indices` refer to `vertices` (three per triangle).
    void AddTriangles(int layer, int order, TextureId texture, std::span<const Vertex> vertices,
                      std::span<const std::uint32_t> indices);
    /// A textured or solid quad with corners in order top-left, top-right, bottom-right,
    /// bottom-left; `uvMin`/`uvMax` give the texture rectangle (top-left, bottom-right).
    void AddQuad(int layer, int order, TextureId texture, const Vector2 (&corners)[4],
                 Vector2 uvMin, Vector2 uvMax, Color color);
    /// A solid axis-aligned rectangle.
    void AddRect(int layer, int order, Rect rect, Color color);
    /// A solid disc (thickness 0) or ring of the given thickness.
    void AddCircle(int layer, int order, Vector2 centre, float radius, Color color,
                   float thickness = 0.0f, int segments = 32);
    /// A line through the points with round joins, `width` pixels wide, its colour going
    /// from `start` to `end` along its length.
    void AddPolyline(int layer, int order, std::span<const Vector2> points, float width,
                     Color start, Color end, bool closed = false);
    /// A single line of text whose line box has its top-left at `position`.
    void AddText(int layer, int order, Vector2 position, std::string_view utf8,
                 const TextStyle& style, Color color);

    /// Clips what is added until the matching PopClip (nested clips intersect).
    void PushClip(Rect clip);
    void PopClip();

    /// Sorts by layer, then order, then submission (stable).
    void Sort();

    std::span<const DrawCommand> Commands() const { return m_Commands; }
    std::span<const Vertex> Vertices() const { return m_Vertices; }
    std::span<const std::uint32_t> Indices() const { return m_Indices; }
    std::string_view TextOf(const DrawCommand& command) const {
        return std::string_view(m_Text).substr(command.textOffset, command.textLength);
    }

private:
    DrawCommand& NewCommand(DrawKind kind, int layer, int order);

    std::vector<DrawCommand> m_Commands;
    std::vector<Vertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::string m_Text;
    std::vector<Rect> m_ClipStack;
    std::vector<Vector2> m_Scratch;
};

/// What a drawable needs to know about the frame being drawn.
struct RenderContext {
    Vector2 screenSize;
    const Camera* camera = nullptr;  ///< the main camera, or null
};

/// A component that draws itself. The render system asks every active, enabled one, in
/// tree order, once per frame.
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(DrawList& list, const RenderContext& context) = 0;
};

/// Well-known sorting layers, lowest drawn first.
namespace SortingLayer {
inline constexpr int Background = -100;
inline constexpr int Default = 0;
inline constexpr int Board = 10;
inline constexpr int Effects = 20;
inline constexpr int UI = 100;
inline constexpr int Overlay = 200;
}  // namespace SortingLayer

}  // namespace engine
