#pragma once
// The link line's look: its width and material for the selected line skin, and the
// material's texture scrolling along the line while a link is drawn.

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ui_component_ref.h"

namespace engine {
class LineRenderer;
}

namespace linkfall {

/// What a line is painted with: a texture tinted by the line's colours (0: solid colour),
/// repeating every `tileLength` world units, shifted along the line by `mainTextureOffset`.
struct LineMaterial {
    engine::TextureId mainTexture = 0;
    float tileLength = 0.0f;         ///< 0 stretches the texture once over the line
    float mainTextureOffset = 0.0f;  ///< in repeats
};

/// Width and material of one line skin; `material` is the line skin whose material it is
/// (21: the plain materialLineDefault).
struct LineLook {
    float width = 0.15f;
    int material = 21;
    friend bool operator==(const LineLook&, const LineLook&) = default;
};

/// The link line's skin and scrolling.
class EffectLine : public engine::Component {
public:
    LineMaterial materialLineDefault;  ///< the plain line
    LineMaterial materialLine22;       ///< line skin 22, and skins without their own
    LineMaterial materialLine23;
    LineMaterial materialLine24;
    LineMaterial materialLine25;
    LineMaterial materialLine26;
    engine::ComponentRef<engine::LineRenderer> lineRender;  ///< the link's line
    float laserTextureOffset = 0.0f;   ///< scroll position, in repeats (runtime)
    float laserTexOffsetSpeed = 1.0f;  ///< repeats per second
    bool isRunEffect = false;          ///< a link is being drawn (runtime)

    /// Width and material for a line skin: the plain 0.15 line when `abEffectLine` is off,
    /// otherwise by `indexLineSelect` (21 to 26), and 0.85 with material 22 for any other.
    LineLook LookFor(bool abEffectLine, int indexLineSelect) const;
    /// Gives lineRender the look of the player's line skin (when abEffectLine) as its only
    /// material and as both widths.
    void SetupLine();
    /// While a link is drawn (and abEffectLine), the material's offset follows the scroll
    /// position, which moves back by the frame time times the speed.
    void Update(float deltaTime) override;

    /// The material of a line skin (21 and unknown ids: materialLineDefault).
    LineMaterial& MaterialOf(int lineSkin);

private:
    void Apply(const LineMaterial& material);

    LineMaterial* m_Material = nullptr;  // the line's material since the last SetupLine
};

}  // namespace linkfall
