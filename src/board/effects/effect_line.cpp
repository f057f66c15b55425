/*
 * Turns the player's line skin into a width and a material and keeps the line's texture moving.
 * SetupLine goes through LookFor and MaterialOf, remembers the material and copies it to the
 * renderer. Until it has run, Update does nothing, and a changed skin shows only after it runs
 * again.
 */
#include "board/effects/effect_line.h"

#include <cmath>

#include "engine/render/line_renderer.h"
#include "frame/base_behaviour.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

LineLook EffectLine::LookFor(bool abEffectLine, int indexLineSelect) const {
    if (!abEffectLine) return {0.15f, 21};
    switch (indexLineSelect) {
        case 21:
            return {0.15f, 21};
        case 22:
            return {0.5f, 22};
        case 23:
            return {0.45f, 23};
        case 24:
            return {0.55f, 24};
        case 25:
            return {0.35f, 25};
        case 26:
            return {0.45f, 26};
        default:
            return {0.85f, 22};
    }
}

LineMaterial& EffectLine::MaterialOf(int lineSkin) {
    switch (lineSkin) {
        case 22:
            return materialLine22;
        case 23:
            return materialLine23;
        case 24:
            return materialLine24;
        case 25:
            return materialLine25;
        case 26:
            return materialLine26;
        default:
            return materialLineDefault;
    }
}

void EffectLine::SetupLine() {
    const LineLook look =
        LookFor(_BaseBehaviour::Game().abEffectLine, _BaseBehaviour::Player().indexLineSelect);
    // Points at one of this component's own materials, and is set before the line is checked so
    // that it is known even when no line is attached.
    m_Material = &MaterialOf(look.material);
    engine::LineRenderer* line = lineRender.Get();
    if (line == nullptr) return;
    line->startWidth = look.width;
    line->endWidth = look.width;
    Apply(*m_Material);
}

void EffectLine::Apply(const LineMaterial& material) {
    engine::LineRenderer* line = lineRender.Get();
    if (line == nullptr) return;
    line->texture = material.mainTexture;
    line->textureTileLength = material.tileLength;
    line->textureOffset = material.mainTextureOffset;
}

void EffectLine::Update(float deltaTime) {
    if (!isRunEffect || m_Material == nullptr || !_BaseBehaviour::Game().abEffectLine) return;
    // The offset is stored in the material too, so a later SetupLine with the same skin starts
    // from the last scroll position.
    m_Material->mainTextureOffset = laserTextureOffset;
    Apply(*m_Material);
    laserTextureOffset -= deltaTime * laserTexOffsetSpeed;
    // Only the fraction shows; kept small, the offset keeps its precision over a long run.
    laserTextureOffset -= std::floor(laserTextureOffset);
}

}  // namespace linkfall
