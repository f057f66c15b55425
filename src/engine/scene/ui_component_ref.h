#pragma once
// A reference from one widget to another component (a button's target graphic, a slider's
// fill). It checks the component is still alive before handing it out, so a widget whose
// partner was destroyed carries on without it instead of touching freed memory.

#include <cstdint>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

template <class T>
class ComponentRef {
public:
    /// Refers to nothing.
    ComponentRef() = default;
    /// Refers to `component` (null: refers to nothing).
    ComponentRef(T* component) { Set(component); }  // NOLINT: assigning a pointer reads well
    /// Refers to `component` from now on.
    ComponentRef& operator=(T* component) {
        Set(component);
        return *this;
    }

    /// The component while it is attached to a live node, else null.
    T* Get() const {
        if (m_Component == nullptr) return nullptr;
        Scene* scene = Scene::FromSerial(m_Scene);
        if (scene == nullptr || scene->Verify(m_Node, m_Component) == nullptr) return nullptr;
        return m_Component;
    }
    /// Get(), for member access; check it first.
    T* operator->() const { return Get(); }
    /// Whether the component is still alive.
    explicit operator bool() const { return Get() != nullptr; }

private:
    void Set(T* component) {
        m_Component = component;
        if (component == nullptr) return;
        m_Node = component->GetNode().Handle();
        m_Scene = component->GetScene().Serial();
    }

    T* m_Component = nullptr;
    NodeHandle m_Node;
    std::uint64_t m_Scene = 0;
};

}  // namespace engine
