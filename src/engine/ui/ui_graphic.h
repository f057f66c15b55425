#pragma once
// Base of every UI element that draws: a colour, whether it takes pointer hits, and the
// draw call its canvas makes while walking the tree.

#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect_transform.h"

namespace engine {

/// What a graphic is told when its canvas draws it.
struct UiDrawArgs {
    int layer = 0;
    int order = 0;
    UiFrame frame;
    float alpha = 1.0f;  ///< canvas groups above, multiplied
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Whether pointer hits stop at this graphic (a transparent blocker still blocks).
    bool raycastTarget = true;

    /// Getters and setters for tweens.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// A second colour multiplied in when drawing; widgets tint their graphic with it so
    /// that `color` stays free for tweens.
    Color GetTint() const { return m_Tint; }
    void SetTint(Color tint) { m_Tint = tint; }

    /// Draws the graphic; the canvas calls this for enabled graphics of active nodes.
    virtual void Render(DrawList& list, const UiDrawArgs& args) = 0;

    /// The colour to draw with: colour times tint, alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const {
        Color c = color * m_Tint;
        c.a *= groupAlpha;
        return c;
    }

private:
    Color m_Tint = Color::White();
};

}  // namespace engine
