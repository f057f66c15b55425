#pragma once
// The render stage of the frame: gathers what every drawable component draws into one draw
// list, sorts it and hands it to the renderer.

#include <vector>

#include "engine/base/color.h"
#include "engine/base/frame_loop.h"
#include "engine/render/draw_list.h"

namespace engine {

class IRenderer;
class Scene;

/// The frame stage that draws the scene.
class RenderSystem final : public FrameStage {
public:
    /// Draws `scene` into `renderer` (not owned; null builds the list without drawing it).
    explicit RenderSystem(Scene& scene, IRenderer* renderer = nullptr);

    /// The renderer frames go to (not owned; null: none).
    void SetRenderer(IRenderer* renderer) { m_Renderer = renderer; }
    IRenderer* Renderer() const { return m_Renderer; }

    /// Builds, sorts and renders one frame (StagePoint::Render).
    void RunStage() override;

    /// The list of the last frame, sorted.
    const DrawList& LastDrawList() const { return m_List; }

    /// Cleared to when there is no main camera.
    Color defaultBackground = Color::Black();

private:
    Scene& m_Scene;
    IRenderer* m_Renderer;
    DrawList m_List;
    std::vector<IDrawable*> m_Drawables;
};

}  // namespace engine
