#pragma once
// The scene: owns every node, runs the per-frame calls in tree order and destroys nodes at
// the end of the frame in which destruction was asked for.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Destroys every node, persistent ones included, with their OnDisable/OnDestroy calls.
    ~Scene();

    /// Creates a node under `parent` (null: top level), appended after its siblings.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    /// Asks for the node and its subtree to be destroyed at the end of the frame.
    void Destroy(Node& node);
    /// Asks for one component to be removed at the end of the frame.
    void Destroy(Component& component);
    /// Carries out pending destruction now (the frame loop calls this once per frame).
    void FlushDestroyed();

    /// The live node behind a handle, or null when it was destroyed.
    Node* Resolve(NodeHandle handle) const;
    /// Top-level nodes in order.
    const std::vector<Node*>& Roots() const { return m_Roots; }
    /// A number that no other scene of this process has had.
    std::uint64_t Serial() const { return m_Serial; }
    /// The live scene with that serial, or null once it is gone.
    static Scene* FromSerial(std::uint64_t serial);
    /// The component if it is still attached to a live node of this scene, else null.
    Component* Verify(NodeHandle node, const Component* component) const;

    /// Number of live nodes.
    std::size_t NodeCount() const { return m_LiveNodes; }

    /// A slash-separated path from the top level ("Canvas/Popup"), or a plain name: the first
    /// active node of that name in tree order.
    Node* Find(std::string_view nameOrPath) const;

    /// First component of type T in tree order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Node* root : m_Roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    /// Appends every component of type T in tree order.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Node* root : m_Roots) root->GetComponentsInChildren<T>(out, includeInactive);
    }

    /// While loading, components are attached without engine calls; EndLoad then gives
    /// Awake and OnEnable to every active one in tree order, as if the whole scene had
    /// appeared at once.
    void BeginLoad() { m_Loading = true; }
    void EndLoad();
    bool IsLoading() const { return m_Loading; }

    /// Marks a top-level node (and so its subtree) to survive UnloadScene.
    void DontDestroyOnLoad(Node& node);
    /// Destroys every top-level node that is not persistent, now.
    void UnloadScene();

    void RunFixedUpdate(float fixedDeltaTime);
    void RunUpdate(float deltaTime);
    void RunLateUpdate(float deltaTime);
    void SendApplicationPause(bool pause);
    void SendApplicationQuit();

private:
    friend class Node;
    friend class Component;

    struct Slot {
        std::unique_ptr<Node> node;
        std::uint32_t generation = 0;
    };

    void OnHierarchyActivityChanged(Node& node, bool active);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void DestroyNow(Node& node);
    void DeactivateSubtree(Node& node);
    void CallOnDestroy(Node& node);
    void FreeSubtree(Node& node);
    void RemoveComponentNow(Component& component);

    template <class F>
    void ForEachActive(Node& node, F&& call);

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<Node*> m_Roots;
    std::vector<NodeHandle> m_PendingNodes;
    std::vector<std::pair<NodeHandle, Component*>> m_PendingComponents;
    std::size_t m_LiveNodes = 0;
    std::uint64_t m_Serial = 0;
    bool m_Loading = false;
};

}  // namespace engine
