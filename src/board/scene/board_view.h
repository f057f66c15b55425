#pragma once
// References from the board to objects it does not own: the in-game screen, the effects,
// the sound manager, the camera. Such an object may be destroyed while the board lives on
// (a screen rebuilt, a scene unloaded), so a reference whose component is gone reads as
// null instead of dangling, and the board falls back to running without that service.

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_component_ref.h"

namespace linkfall {

/// Remembers one component by scene, node handle and address.
class ComponentGuard {
public:
    /// Starts watching `component` (null: watches nothing).
    void Watch(const engine::Component* component);
    /// Whether a component is being watched at all.
    bool IsWatching() const { return m_Component != nullptr; }
    /// Whether the watched component is still attached to a live node.
    bool IsAlive() const;

private:
    const engine::Component* m_Component = nullptr;
    std::uint64_t m_Scene = 0;
    engine::NodeHandle m_Node;
};

/// A component the board uses but does not own; Get() is null once it is destroyed.
using engine::ComponentRef;

/// A service interface the board calls. When the object behind it is also a component it is
/// watched, so a destroyed screen reads as "no service"; other objects must outlive their
/// registration or be unset.
template <class I>
class ViewRef {
public:
    /// Uses `view` from now on (null: no service).
    void Set(I* view) {
        m_View = view;
        m_Guard.Watch(dynamic_cast<const engine::Component*>(view));
    }
    /// The service, or null when there is none or it was destroyed.
    I* Get() const {
        if (m_View == nullptr) return nullptr;
        if (m_Guard.IsWatching() && !m_Guard.IsAlive()) return nullptr;
        return m_View;
    }

private:
    I* m_View = nullptr;
    ComponentGuard m_Guard;
};

}  // namespace linkfall
