#pragma once
// Lines through points: the stroke geometry every line shares, a line component with
// positions set by the game, and a trail that follows its node for a while.

#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

/// A texture laid along a stroke. u runs along the stroke, one repeat every `tileLength`
/// pixels (0: once over its whole length), shifted by `offset` repeats; v runs across it.
/// Only the texels inside a one-texel frame are mapped: the frame is padding, so a texture
/// that tiles along u repeats its opposite edge columns there.
struct StrokeTexture {
    TextureId texture = 0;
    float tileLength = 0.0f;
    float offset = 0.0f;
};

/// Adds a line through `points` (screen pixels) as one triangle command, with round joins
/// and flat ends; its width and colour go from the start values to the end values along its
/// length. A closed line also runs from the last point back to the first. With a texture the
/// colour tints it, and each segment is cut where a repeat ends, so no texture coordinate
/// leaves the mapped texels.
void AddStroke(DrawList& list, int layer, int order, std::span<const Vector2> points,
               float startWidth, float endWidth, Color startColor, Color endColor,
               bool closed = false, const StrokeTexture* texture = nullptr);

/// A line through positions the game sets, drawn through the main camera.
class LineRenderer : public Component, public IDrawable {
public:
    /// Positions are world points (true) or points in the node's own space (false).
    bool useWorldSpace = true;
    float startWidth = 0.1f;                   ///< world units, at the first position
    float endWidth = 0.1f;                     ///< world units, at the last position
    Color startColor = Color::White();         ///< at the first position
    Color endColor = Color::White();           ///< at the last position
    int sortingLayer = SortingLayer::Default;  ///< drawn in ascending layer order
    int sortingOrder = 0;                      ///< order inside the layer
    /// Joins the last position back to the first.
    bool loop = false;
    /// Texture tinted by the colours along the line; 0 (or an unregistered id) draws solid.
    TextureId texture = 0;
    /// World units per repeat of the texture along the line; 0 stretches it over the line.
    float textureTileLength = 0.0f;
    /// Shift of the texture along the line, in repeats; changing it scrolls the texture.
    float textureOffset = 0.0f;

    /// Number of positions.
    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    /// Grows (new positions at zero) or shrinks the position list; negative counts as 0.
    void SetPositionCount(int count);
    /// Sets one position; an index outside the list is reported and ignored.
    void SetPosition(int index, Vector3 position);
    /// One position; an index outside the list is reported and gives zero.
    Vector3 GetPosition(int index) const;
    /// Replaces every position.
    void SetPositions(std::span<const Vector3> positions);
    /// Every position, in order.
    std::span<const Vector3> Positions() const { return m_Positions; }

    void Draw(DrawList& list, const RenderContext& context) override;

private:
    std::vector<Vector3> m_Positions;
    std::vector<Vector2> m_ScreenPoints;
};

/// A fading line behind a moving node: it records the node's world position once the node
/// has moved `minVertexDistance` and forgets each point after `time` seconds.
class TrailRenderer : public Component, public IDrawable {
public:
    /// Most points kept, whatever `time` is; the oldest go first.
    static constexpr int kMaxPoints = 512;

    float time = 0.5f;                         ///< seconds a point lives
    float minVertexDistance = 0.1f;            ///< world units between recorded points
    float startWidth = 0.2f;                   ///< world units at the node
    float endWidth = 0.0f;                     ///< world units at the oldest point
    Color startColor = Color::White();         ///< at the node
    Color endColor = Color::White();           ///< at the oldest point
    int sortingLayer = SortingLayer::Default;  ///< drawn in ascending layer order
    int sortingOrder = 0;                      ///< order inside the layer
    /// While false no new points are recorded; the old ones still expire.
    bool emitting = true;

    /// Forgets every recorded point.
    void Clear() { m_Points.clear(); }
    /// Recorded points, oldest first.
    int PositionCount() const { return static_cast<int>(m_Points.size()); }
    /// One recorded point (zero outside the list).
    Vector3 GetPosition(int index) const;

    void OnEnable() override { Clear(); }
    void LateUpdate(float deltaTime) override;
    void Draw(DrawList& list, const RenderContext& context) override;

private:
    struct Point {
        Vector3 position;
        double born = 0.0;
    };
    std::vector<Point> m_Points;
    std::vector<Vector2> m_ScreenPoints;
    double m_Clock = 0.0;
};

}  // namespace engine
