#pragma once
// Base class of everything that lives on a node and receives the engine's calls.

namespace engine {

class Node;
class Scene;

/// A behaviour attached to one node. The node owns it; the scene calls it in tree order.
/// Call order for one component: Awake once (when its node is first active in the
/// hierarchy), OnEnable, Start just before its first Update, then every frame FixedUpdate
/// (per fixed step), Update and LateUpdate; OnDisable when it or its node goes inactive;
/// OnDestroy once at the end of the frame in which it was destroyed. Once destruction is
/// asked for, no further per-frame calls arrive.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The node this component is attached to; valid until the component is destroyed.
    Node& GetNode() const { return *m_Node; }
    /// The scene of its node.
    Scene& GetScene() const;

    /// Own enabled flag (a disabled component gets no per-frame calls).
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Destroy has been asked for; the component goes away at the end of the frame.
    bool IsDestroying() const { return m_Destroying; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void LateUpdate(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*pause*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class Scene;

    Node* m_Node = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableDelivered = false;  // OnEnable has run without a matching OnDisable
    bool m_Destroying = false;
};

}  // namespace engine
