/*
 * Turns a sprite into one textured quad. Draw rejects what would show nothing, then asks
 * ScreenCorners for the quad's outline. That builds the rectangle around the pivot in the node's
 * space, sends each corner through TransformPoint to world space and lets the camera map it to
 * pixels.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/scene/camera.h"
#include "engine/scene/node.h"

namespace engine {

Vector3 TransformPoint(const Node& node, Vector3 local) {
    Vector3 point = local;
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        // The order is scale, rotation, offset at each level, so a node's offset is affected by
        // its parents but not by its own scale or turn. Local (1, 0) with scale 2, 90 degrees and
        // offset (5, 0) goes to (2, 0), (0, 2), then (5, 2).
        point = {point.x * up->localScale.x, point.y * up->localScale.y,
                 point.z * up->localScale.z};
        if (float degrees = up->localRotation.z; degrees != 0.0f) {
            float radians = degrees * std::numbers::pi_v<float> / 180.0f;
            float c = std::cos(radians);
            float s = std::sin(radians);
            point = {point.x * c - point.y * s, point.x * s + point.y * c, point.z};
        }
        point = point + up->localPosition;
    }
    return point;
}

bool SpriteRenderer::ScreenCorners(const RenderContext& context, Vector2 (&corners)[4]) const {
    if (context.camera == nullptr || !sprite.IsValid()) return false;
    Vector2 size = sprite.WorldSize();
    // The pivot counts from the bottom left, as world y goes up.
    float left = -sprite.pivot.x * size.x;
    float right = left + size.x;
    // A pivot of 0.5 on a height of 2 units puts the bottom at -1 and the top at 1.
    float bottom = -sprite.pivot.y * size.y;
    float top = bottom + size.y;
    const Vector3 local[4] = {
        {left, top, 0.0f}, {right, top, 0.0f}, {right, bottom, 0.0f}, {left, bottom, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = context.camera->WorldToScreenPoint(TransformPoint(GetNode(), local[i]),
                                                        context.screenSize);
    }
    return true;
}

void SpriteRenderer::Draw(DrawList& list, const RenderContext& context) {
    if (color.a <= 0.0f) return;
    // Size answers without running a painter; the check below also keeps zero out of the
    // divisions.
    const TextureSize size = TextureRegistry::Size(sprite.texture);
    if (size.width <= 0 || size.height <= 0) return;
    Vector2 corners[4];
    if (!ScreenCorners(context, corners)) return;

    float width = static_cast<float>(size.width);
    float height = static_cast<float>(size.height);
    Vector2 uvMin{static_cast<float>(sprite.x) / width, static_cast<float>(sprite.y) / height};
    Vector2 uvMax{static_cast<float>(sprite.x + sprite.width) / width,
                  static_cast<float>(sprite.y + sprite.height) / height};
    // Only the texture coordinates swap, so a flipped sprite keeps its corners and pivot in place.
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    list.AddQuad(sortingLayer, sortingOrder, sprite.texture, corners, uvMin, uvMax, color);
}

}  // namespace engine
