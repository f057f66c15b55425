/*
 * Keeps a component's address together with its scene serial and node handle, so that liveness is
 * settled through the scene before the address is dereferenced.
 */
#include "board/scene/board_view.h"

#include "engine/scene/scene.h"

namespace linkfall {

void ComponentGuard::Watch(const engine::Component* component) {
    m_Component = component;
    m_Scene = 0;
    m_Node = {};
    if (component == nullptr) return;
    m_Scene = component->GetScene().Serial();
    m_Node = component->GetNode().Handle();
}

bool ComponentGuard::IsAlive() const {
    if (m_Component == nullptr) return false;
    engine::Scene* scene = engine::Scene::FromSerial(m_Scene);
    if (scene == nullptr) return false;
    if (scene->Verify(m_Node, m_Component) == nullptr) return false;
    // Reached only after Verify has matched node and address.
    return !m_Component->IsDestroying();
}

}  // namespace linkfall
