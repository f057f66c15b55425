#include "engine/line_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite_renderer.h"

namespace engine {
namespace {

// Points closer than this (in pixels) are one point; a zero-length segment has no direction.
constexpr float kMinStep = 1e-3f;
// A round join gets one triangle per this much turn.
constexpr float kJoinStep = std::numbers::pi_v<float> / 8.0f;
// Past this turn the inner mitre point runs off too far; the segments overlap instead.
constexpr float kMaxMitreTurn = 0.8f * std::numbers::pi_v<float>;

struct StrokeScratch {
    std::vector<Vector2> points;
    std::vector<float> along;  // distance from the first point
    std::vector<std::array<Vector2, 4>> corners;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Kept between calls so a steady frame builds its lines without allocating.
StrokeScratch& Scratch() {
    static StrokeScratch scratch;
    return scratch;
}

Vector2 Normalized(Vector2 v) {
    float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : Vector2{};
}

Vector2 Rotated(Vector2 v, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void AddStroke(DrawList& list, int layer, int order, std::span<const Vector2> points,
               float startWidth, float endWidth, Color startColor, Color endColor, bool closed) {
    if (points.size() < 2 || (!(startWidth > 0.0f) && !(endWidth > 0.0f))) return;
    StrokeScratch& s = Scratch();
    s.points.clear();
    for (Vector2 p : points) {
        if (s.points.empty() || (p - s.points.back()).Length() > kMinStep) s.points.push_back(p);
    }
    if (closed && s.points.size() > 2 &&
        (s.points.front() - s.points.back()).Length() <= kMinStep) {
        s.points.pop_back();
    }
    const std::size_t n = s.points.size();
    if (n < 2) return;
    closed = closed && n >= 3;

    s.along.assign(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        s.along[i] = s.along[i - 1] + (s.points[i] - s.points[i - 1]).Length();
    }
    const float total = s.along[n - 1] + (closed ? (s.points[0] - s.points[n - 1]).Length() : 0.0f);
    auto halfWidth = [&](float distance) {
        return 0.5f * std::max(0.0f, startWidth + (endWidth - startWidth) * (distance / total));
    };
    auto colour = [&](float distance) { return Lerp(startColor, endColor, distance / total); };

    s.vertices.clear();
    s.indices.clear();
    auto vertex = [&](Vector2 position, Color color) {
        s.vertices.push_back({position, {0.0f, 0.0f}, color});
        return static_cast<std::uint32_t>(s.vertices.size() - 1);
    };

    // Corners of each segment: start +normal, start -normal, end -normal, end +normal.
    const std::size_t segments = closed ? n : n - 1;
    s.corners.resize(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        Vector2 a = s.points[i];
        Vector2 b = s.points[(i + 1) % n];
        Vector2 d = Normalized(b - a);
        Vector2 normal{-d.y, d.x};
        float ha = halfWidth(s.along[i]);
        float hb = halfWidth(i + 1 < n ? s.along[i + 1] : total);
        s.corners[i] = {a + normal * ha, a - normal * ha, b - normal * hb, b + normal * hb};
    }

    // Round joins: a fan on the outer side of each bend fills the wedge between the two
    // segments. On the inner side both segments meet at one mitre point, so a translucent
    // line is not blended twice there; when the segments are too short for that point to
    // lie on them, they simply overlap.
    for (std::size_t j = 0; j < n; ++j) {
        if (!closed && (j == 0 || j == n - 1)) continue;
        const std::size_t before = (j + segments - 1) % segments;  // segment ending at j
        const std::size_t after = j % segments;                    // segment starting at j
        Vector2 at = s.points[j];
        Vector2 previous = s.points[(j + n - 1) % n];
        Vector2 following = s.points[(j + 1) % n];
        Vector2 d0 = Normalized(at - previous);
        Vector2 d1 = Normalized(following - at);
        float turn = std::atan2(d0.x * d1.y - d0.y * d1.x, d0.x * d1.x + d0.y * d1.y);
        if (std::fabs(turn) < 1e-3f) continue;
        float half = halfWidth(s.along[j]);
        Color c = colour(s.along[j]);

        // A turn towards +normal has its inner side there.
        const bool innerIsPlus = turn > 0.0f;
        Vector2 outer = Vector2{-d0.y, d0.x} * (innerIsPlus ? -1.0f : 1.0f);
        std::uint32_t centre = vertex(at, c);
        std::uint32_t first = vertex(at + outer * half, c);
        std::uint32_t last = first;
        int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kJoinStep)));
        for (int k = 1; k <= steps; ++k) {
            float angle = turn * static_cast<float>(k) / static_cast<float>(steps);
            std::uint32_t next = vertex(at + Rotated(outer, angle) * half, c);
            s.indices.insert(s.indices.end(), {centre, last, next});
            last = next;
        }

        float reach = half * std::tan(std::fabs(turn) * 0.5f);
        float shorter = std::min((at - previous).Length(), (following - at).Length());
        if (std::fabs(turn) < kMaxMitreTurn && reach <= 0.5f * shorter) {
            Vector2 inward = Normalized(Vector2{-d0.y, d0.x} + Vector2{-d1.y, d1.x}) *
                             (innerIsPlus ? 1.0f : -1.0f);
            Vector2 mitre = at + inward * (half / std::cos(turn * 0.5f));
            s.corners[before][innerIsPlus ? 3 : 2] = mitre;
            s.corners[after][innerIsPlus ? 0 : 1] = mitre;
            // The segments now end on slanted edges; these two triangles fill up to the
            // join's centre.
            std::uint32_t inner = vertex(mitre, c);
            s.indices.insert(s.indices.end(), {centre, first, inner, centre, inner, last});
        }
    }

    for (std::size_t i = 0; i < segments; ++i) {
        Color ca = colour(s.along[i]);
        Color cb = colour(i + 1 < n ? s.along[i + 1] : total);
        const auto& q = s.corners[i];
        std::uint32_t v0 = vertex(q[0], ca);
        std::uint32_t v1 = vertex(q[1], ca);
        std::uint32_t v2 = vertex(q[2], cb);
        std::uint32_t v3 = vertex(q[3], cb);
        s.indices.insert(s.indices.end(), {v0, v1, v2, v0, v2, v3});
    }
    list.AddTriangles(layer, order, 0, s.vertices, s.indices);
}

void LineRenderer::SetPositionCount(int count) {
    m_Positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(PositionCount()) + " positions");
        return;
    }
    m_Positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(PositionCount()) + " positions");
        return {};
    }
    return m_Positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    m_Positions.assign(positions.begin(), positions.end());
}

void LineRenderer::Draw(DrawList& list, const RenderContext& context) {
    if (context.camera == nullptr || m_Positions.size() < 2) return;
    m_ScreenPoints.clear();
    for (Vector3 position : m_Positions) {
        Vector3 world = useWorldSpace ? position : TransformPoint(GetNode(), position);
        m_ScreenPoints.push_back(context.camera->WorldToScreenPoint(world, context.screenSize));
    }
    float pixelsPerUnit = 1.0f / context.camera->UnitsPerPixel(context.screenSize.y);
    AddStroke(list, sortingLayer, sortingOrder, m_ScreenPoints, startWidth * pixelsPerUnit,
              endWidth * pixelsPerUnit, startColor, endColor, loop);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return m_Points[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::LateUpdate(float deltaTime) {
    m_Clock += deltaTime;
    auto expired = std::find_if(m_Points.begin(), m_Points.end(),
                                [&](const Point& p) { return m_Clock - p.born <= time; });
    m_Points.erase(m_Points.begin(), expired);
    if (!emitting) return;
    Vector3 position = GetNode().Position();
    if (m_Points.empty() || (position - m_Points.back().position).Length() >= minVertexDistance) {
        if (m_Points.size() >= static_cast<std::size_t>(kMaxPoints))
            m_Points.erase(m_Points.begin());
        m_Points.push_back({position, m_Clock});
    }
}

void TrailRenderer::Draw(DrawList& list, const RenderContext& context) {
    if (context.camera == nullptr || m_Points.empty()) return;
    m_ScreenPoints.clear();
    // The trail starts at the node itself, even before it has moved far enough to record.
    if (emitting) {
        m_ScreenPoints.push_back(
            context.camera->WorldToScreenPoint(GetNode().Position(), context.screenSize));
    }
    for (auto it = m_Points.rbegin(); it != m_Points.rend(); ++it) {
        m_ScreenPoints.push_back(
            context.camera->WorldToScreenPoint(it->position, context.screenSize));
    }
    float pixelsPerUnit = 1.0f / context.camera->UnitsPerPixel(context.screenSize.y);
    AddStroke(list, sortingLayer, sortingOrder, m_ScreenPoints, startWidth * pixelsPerUnit,
              endWidth * pixelsPerUnit, startColor, endColor, false);
}

}  // namespace engine
