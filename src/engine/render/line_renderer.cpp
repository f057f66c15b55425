#include "engine/render/line_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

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

Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// Most repeats one stroke is cut into; a finer tiling is stretched to this many.
constexpr float kMaxRepeats = 1024.0f;

// Where a texture's repeats fall along a stroke and which texels they map to.
struct TextureMapping {
    bool on = false;
    TextureId texture = 0;
    float perPixel = 0.0f;  // repeats per pixel of length
    float offset = 0.0f;    // in [0, 1)
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};

    float Repeat(float distance) const { return distance * perPixel + offset; }
    float Fraction(float distance) const {
        const float r = Repeat(distance);
        return r - std::floor(r);
    }
    Vector2 Uv(float along, float across) const {
        if (!on) return {};
        return {uvMin.x + (uvMax.x - uvMin.x) * along, uvMin.y + (uvMax.y - uvMin.y) * across};
    }
};

TextureMapping MapTexture(const StrokeTexture* texture, float total) {
    TextureMapping mapping;
    if (texture == nullptr || texture->texture == 0) return mapping;
    const TextureSize size = TextureRegistry::Size(texture->texture);
    if (size.width <= 0 || size.height <= 0) return mapping;
    mapping.on = true;
    mapping.texture = texture->texture;
    const bool tiled = texture->tileLength > 0.0f && std::isfinite(texture->tileLength);
    const float tile = tiled ? texture->tileLength : total;
    mapping.perPixel = std::min(1.0f / tile, kMaxRepeats / total);
    // Only the fraction matters; a large offset would eat the precision of every repeat.
    const float offset = std::isfinite(texture->offset) ? texture->offset : 0.0f;
    mapping.offset = offset - std::floor(offset);
    if (mapping.offset >= 1.0f) mapping.offset = 0.0f;
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    if (size.width > 2) {
        mapping.uvMin.x = 1.0f / w;
        mapping.uvMax.x = (w - 1.0f) / w;
    }
    if (size.height > 2) {
        mapping.uvMin.y = 1.0f / h;
        mapping.uvMax.y = (h - 1.0f) / h;
    }
    return mapping;
}

}  // namespace

void AddStroke(DrawList& list, int layer, int order, std::span<const Vector2> points,
               float startWidth, float endWidth, Color startColor, Color endColor, bool closed,
               const StrokeTexture* texture) {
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
    const TextureMapping mapping = MapTexture(texture, total);

    s.vertices.clear();
    s.indices.clear();
    auto vertex = [&](Vector2 position, Color color, Vector2 uv = {}) {
        s.vertices.push_back({position, uv, color});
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
    // lie on them, they simply overlap. A join sits at one place along the texture, so its
    // texels are one column: the centre mid-way across, the rim on its own side.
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
        const float column = mapping.Fraction(s.along[j]);
        const Vector2 centreUv = mapping.Uv(column, 0.5f);
        const Vector2 outerUv = mapping.Uv(column, innerIsPlus ? 1.0f : 0.0f);
        const Vector2 innerUv = mapping.Uv(column, innerIsPlus ? 0.0f : 1.0f);
        Vector2 outer = Vector2{-d0.y, d0.x} * (innerIsPlus ? -1.0f : 1.0f);
        std::uint32_t centre = vertex(at, c, centreUv);
        std::uint32_t first = vertex(at + outer * half, c, outerUv);
        std::uint32_t last = first;
        int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kJoinStep)));
        for (int k = 1; k <= steps; ++k) {
            float angle = turn * static_cast<float>(k) / static_cast<float>(steps);
            std::uint32_t next = vertex(at + Rotated(outer, angle) * half, c, outerUv);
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
            std::uint32_t inner = vertex(mitre, c, innerUv);
            s.indices.insert(s.indices.end(), {centre, first, inner, centre, inner, last});
        }
    }

    auto quad = [&](const std::array<Vector2, 4>& q, Color ca, Color cb, float u0, float u1) {
        std::uint32_t v0 = vertex(q[0], ca, mapping.Uv(u0, 0.0f));
        std::uint32_t v1 = vertex(q[1], ca, mapping.Uv(u0, 1.0f));
        std::uint32_t v2 = vertex(q[2], cb, mapping.Uv(u1, 1.0f));
        std::uint32_t v3 = vertex(q[3], cb, mapping.Uv(u1, 0.0f));
        s.indices.insert(s.indices.end(), {v0, v1, v2, v0, v2, v3});
    };
    for (std::size_t i = 0; i < segments; ++i) {
        const float from = s.along[i];
        const float to = i + 1 < n ? s.along[i + 1] : total;
        const auto& q = s.corners[i];
        if (!mapping.on) {
            quad(q, colour(from), colour(to), 0.0f, 0.0f);
            continue;
        }
        // One piece per repeat the segment crosses, each mapped onto the texture once.
        const float first = mapping.Repeat(from);
        const float last = mapping.Repeat(to);
        if (!(last > first)) {
            // Too short against a long repeat to move along it at float precision.
            quad(q, colour(from), colour(to), mapping.Fraction(from), mapping.Fraction(from));
            continue;
        }
        float base = std::floor(first);
        float pieceStart = first;
        for (;;) {
            const float pieceEnd = std::min(last, base + 1.0f);
            const float t0 = (pieceStart - first) / (last - first);
            const float t1 = (pieceEnd - first) / (last - first);
            const std::array<Vector2, 4> piece = {Mix(q[0], q[3], t0), Mix(q[1], q[2], t0),
                                                  Mix(q[1], q[2], t1), Mix(q[0], q[3], t1)};
            quad(piece, colour(from + (to - from) * t0), colour(from + (to - from) * t1),
                 pieceStart - base, pieceEnd - base);
            if (pieceEnd >= last) break;
            base += 1.0f;
            pieceStart = pieceEnd;
        }
    }
    list.AddTriangles(layer, order, mapping.on ? mapping.texture : 0, s.vertices, s.indices);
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
    const StrokeTexture stroke{texture, textureTileLength * pixelsPerUnit, textureOffset};
    AddStroke(list, sortingLayer, sortingOrder, m_ScreenPoints, startWidth * pixelsPerUnit,
              endWidth * pixelsPerUnit, startColor, endColor, loop, &stroke);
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
