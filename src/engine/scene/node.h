#pragma once
// A node of the scene tree: a name, an own active flag, a parent, ordered children, a local
// transform and the components attached to it. Nodes are created and destroyed through the
// scene, which owns them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

/// A reference to a node that survives the node: resolving it after the node was
/// destroyed gives null instead of a dangling pointer.
struct NodeHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    friend bool operator==(NodeHandle, NodeHandle) = default;
};

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// The node's own flag, whatever its parents are.
    bool ActiveSelf() const { return m_ActiveSelf; }
    /// Own flag set and every ancestor active too.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    /// Sets the own flag; components below that change activity get OnEnable/OnDisable.
    void SetActive(bool active);

    /// Null for a top-level node.
    Node* Parent() const { return m_Parent; }
    const std::vector<Node*>& Children() const { return m_Children; }
    /// Moves the node under `parent` (null: top level), appended after its children.
    /// A parent inside the node's own subtree is refused (returns false).
    bool SetParent(Node* parent);
    /// Position among its siblings (or among the top-level nodes).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Free-form kind used by hit queries ("Ball", "LineBall").
    std::string tag;
    /// Physics layer, 0 to 31, matched against layer masks by hit queries.
    int layer = 0;

    Vector3 localPosition;
    Vector3 localRotation;  ///< Euler angles in degrees; z turns in the screen plane.
    Vector3 localScale = Vector3::One();

    /// World position: the parents' transforms applied (z rotation and scale, then offset).
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    /// Product of the scales up the chain.
    Vector3 LossyScale() const;

    /// Creates and attaches a component; it is awoken now when the node is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    /// First component of type T on this node (destroyed ones excluded), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (component->m_Destroying) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }

    /// Appends every component of type T on this node to `out`.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : m_Components) {
            if (component->m_Destroying) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        }
    }

    /// First component of type T on this node or below, depth first in child order.
    /// Inactive nodes are searched only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Node* child : m_Children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    /// Appends every component of type T on this node and below, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents<T>(out);
        for (Node* child : m_Children) child->GetComponentsInChildren<T>(out, includeInactive);
    }

    /// Direct child with this name, or null.
    Node* FindChild(std::string_view name) const;
    /// Node at a slash-separated path below this one ("Panel/Button"), or null.
    Node* Find(std::string_view path) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    Scene& GetScene() const { return *m_Scene; }
    NodeHandle Handle() const { return m_Handle; }
    /// Destroy has been asked for; the node goes away at the end of the frame.
    bool IsDestroying() const { return m_Destroying; }

private:
    friend class Scene;
    friend class Component;

    Node(Scene& scene, std::string name, NodeHandle handle);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    std::vector<Node*>& SiblingList();

    Scene* m_Scene;
    std::string m_Name;
    NodeHandle m_Handle;
    Node* m_Parent = nullptr;
    std::vector<Node*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    bool m_Persistent = false;  // survives UnloadScene
};

}  // namespace engine
