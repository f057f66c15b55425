/*
 * Rebuilds the draw list from nothing on each RunStage call, reading the screen size and the main
 * camera once so that every drawable gets the same view of the frame.
 */
#include "engine/render/render_system.h"

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene, IRenderer* renderer)
    : m_Scene(scene), m_Renderer(renderer) {}

void RenderSystem::RunStage() {
    m_List.Clear();
    Camera* camera = Camera::Main();
    const RenderContext context{Screen::Size(), camera};
    // A 1080 x 1920 screen gives 0.5625; Screen keeps the height at 1 or more, so this cannot
    // divide by zero.
    if (camera != nullptr) camera->aspect = context.screenSize.x / context.screenSize.y;

    // Inactive nodes are skipped by the search; a disabled component is skipped here.
    m_Drawables.clear();
    m_Scene.FindObjectsOfType<IDrawable>(m_Drawables);
    for (IDrawable* drawable : m_Drawables) {
        // A drawable that is not a component gives null here and is drawn without the enabled
        // check.
        auto* component = dynamic_cast<Component*>(drawable);
        if (component != nullptr && !component->IsActiveAndEnabled()) continue;
        drawable->Draw(m_List, context);
    }
    m_List.Sort();

    if (m_Renderer != nullptr) {
        m_Renderer->Render(m_List, camera != nullptr ? camera->backgroundColor : defaultBackground);
    }
}

}  // namespace engine
