/*
 * Keeps the scene tree in numbered slots and turns changes in activity into component callbacks.
 * Creating a node fills a slot, and its handle resolves while the generations match. The Run and
 * Send calls walk the tree through ForEachActive, while Activate and Deactivate keep OnEnable and
 * OnDisable paired through m_EnableDelivered. Destroy just queues, and FlushDestroyed frees memory
 * later, so callbacks can ask for destruction in the middle of a walk.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::uint64_t, Scene*>& LiveScenes() {
    static std::unordered_map<std::uint64_t, Scene*> scenes;
    return scenes;
}

}  // namespace

Scene::Scene() {
    // Serials start at 1 and are not reused, so 0 matches no scene and a stale serial cannot find
    // a newer scene at the same address.
    static std::uint64_t s_NextSerial = 1;
    m_Serial = s_NextSerial++;
    LiveScenes()[m_Serial] = this;
}

Scene* Scene::FromSerial(std::uint64_t serial) {
    auto it = LiveScenes().find(serial);
    return it == LiveScenes().end() ? nullptr : it->second;
}

// Compares addresses without reading through `component`, which may already be freed; a pointer
// that is not in the node's list gives null.
Component* Scene::Verify(NodeHandle handle, const Component* component) const {
    Node* node = Resolve(handle);
    if (node == nullptr || node->IsDestroying()) return nullptr;
    for (const auto& owned : node->Components()) {
        if (owned.get() == component) return owned->IsDestroying() ? nullptr : owned.get();
    }
    return nullptr;
}

Scene::~Scene() {
    // Persistent nodes too: a scene going away takes everything with it.
    for (Node* root : m_Roots) root->m_Persistent = false;
    UnloadScene();
    FlushDestroyed();
    LiveScenes().erase(m_Serial);
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    std::uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    // The first use of a slot gives generation 1 and the next gives 2, so an old handle holding 1
    // stops resolving.
    ++slot.generation;
    slot.node.reset(new Node(*this, std::move(name), NodeHandle{index, slot.generation}));
    Node& node = *slot.node;
    ++m_LiveNodes;
    node.m_Parent = parent;
    node.SiblingList().push_back(&node);
    node.m_ActiveInHierarchy = parent == nullptr || parent->m_ActiveInHierarchy;
    return node;
}

Node* Scene::Resolve(NodeHandle handle) const {
    if (handle.generation == 0 || handle.index >= m_Slots.size()) return nullptr;
    const Slot& slot = m_Slots[handle.index];
    if (slot.generation != handle.generation || !slot.node) return nullptr;
    return slot.node.get();
}

void Scene::Destroy(Node& node) {
    if (node.m_Destroying) return;
    node.m_Destroying = true;
    // A handle is queued rather than a pointer: if a parent and its child are both pending and the
    // parent goes first, it frees the child, whose handle then resolves to null and is skipped.
    m_PendingNodes.push_back(node.m_Handle);
}

void Scene::Destroy(Component& component) {
    if (component.m_Destroying) return;
    component.m_Destroying = true;
    m_PendingComponents.emplace_back(component.m_Node->m_Handle, &component);
}

void Scene::FlushDestroyed() {
    // OnDestroy may ask for more destruction; keep going until nothing is pending.
    while (!m_PendingNodes.empty() || !m_PendingComponents.empty()) {
        // Taken out of the member first, so callbacks that queue more append to a fresh list
        // instead of growing the one being walked.
        auto components = std::move(m_PendingComponents);
        m_PendingComponents.clear();
        for (auto& [handle, component] : components) {
            // The node may already be gone, taking the component with it.
            if (Resolve(handle) != nullptr) RemoveComponentNow(*component);
        }
        auto nodes = std::move(m_PendingNodes);
        m_PendingNodes.clear();
        for (NodeHandle handle : nodes) {
            if (Node* node = Resolve(handle)) DestroyNow(*node);
        }
    }
}

void Scene::RemoveComponentNow(Component& component) {
    Node& node = *component.m_Node;
    if (component.m_EnableDelivered) {
        component.m_EnableDelivered = false;
        component.OnDisable();
    }
    if (component.m_Awoken) component.OnDestroy();
    std::erase_if(node.m_Components, [&](const auto& owned) { return owned.get() == &component; });
}

// Works in passes over the subtree: OnDisable calls, then OnDestroy calls, then freeing, so a
// callback in one node can still reach the others. Unlinking comes before m_Parent is cleared,
// since the sibling list depends on the parent.
void Scene::DestroyNow(Node& node) {
    DeactivateSubtree(node);
    CallOnDestroy(node);
    std::erase(node.SiblingList(), &node);
    node.m_Parent = nullptr;
    FreeSubtree(node);
}

void Scene::DeactivateSubtree(Node& node) {
    if (!node.m_ActiveInHierarchy) return;
    node.m_ActiveInHierarchy = false;
    OnHierarchyActivityChanged(node, false);
    for (std::size_t i = 0; i < node.m_Children.size(); ++i) DeactivateSubtree(*node.m_Children[i]);
}

void Scene::CallOnDestroy(Node& node) {
    node.m_Destroying = true;
    for (std::size_t i = 0; i < node.m_Components.size(); ++i) {
        Component& component = *node.m_Components[i];
        component.m_Destroying = true;
        if (component.m_Awoken) component.OnDestroy();
    }
    for (std::size_t i = 0; i < node.m_Children.size(); ++i) CallOnDestroy(*node.m_Children[i]);
}

// Children go first because the list naming them lives in the node; the index is copied out
// because the handle dies with it.
void Scene::FreeSubtree(Node& node) {
    for (Node* child : node.m_Children) FreeSubtree(*child);
    std::uint32_t index = node.m_Handle.index;
    m_Slots[index].node.reset();
    m_FreeSlots.push_back(index);
    --m_LiveNodes;
}

Node* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        // For "Canvas/Popup" the first part is "Canvas" and the rest "Popup". Several roots may
        // share a name, so a failed search goes on to the next one. Unlike the plain-name walk
        // below, this accepts an inactive root.
        for (Node* root : m_Roots) {
            if (root->m_Destroying || root->m_Name != first) continue;
            if (Node* found = root->Find(nameOrPath.substr(slash + 1))) return found;
        }
        return nullptr;
    }
    struct Walker {
        std::string_view name;
        Node* Visit(Node* node) const {
            if (!node->m_ActiveInHierarchy || node->m_Destroying) return nullptr;
            if (node->m_Name == name) return node;
            for (Node* child : node->m_Children) {
                if (Node* found = Visit(child)) return found;
            }
            return nullptr;
        }
    };
    Walker walker{nameOrPath};
    for (Node* root : m_Roots) {
        if (Node* found = walker.Visit(root)) return found;
    }
    return nullptr;
}

void Scene::EndLoad() {
    // Cleared before the walk, so activity changes made from Awake are delivered at once instead
    // of being dropped.
    m_Loading = false;
    struct Waker {
        Scene& scene;
        void Visit(Node& node) const {
            if (!node.m_ActiveInHierarchy) return;
            for (std::size_t i = 0; i < node.m_Components.size(); ++i) {
                if (node.m_ActiveInHierarchy) scene.Activate(*node.m_Components[i]);
            }
            for (std::size_t i = 0; i < node.m_Children.size(); ++i) Visit(*node.m_Children[i]);
        }
    };
    Waker waker{*this};
    for (std::size_t i = 0; i < m_Roots.size(); ++i) waker.Visit(*m_Roots[i]);
}

void Scene::DontDestroyOnLoad(Node& node) {
    Node* top = &node;
    while (top->m_Parent != nullptr) top = top->m_Parent;
    top->m_Persistent = true;
}

void Scene::UnloadScene() {
    for (Node* root : m_Roots) {
        // Destroy merely queues here, so m_Roots does not change under the loop; the flush below
        // does the removal.
        if (!root->m_Persistent) Destroy(*root);
    }
    FlushDestroyed();
}

void Scene::OnHierarchyActivityChanged(Node& node, bool active) {
    if (m_Loading) return;
    for (std::size_t i = 0; i < node.m_Components.size(); ++i) {
        Component& component = *node.m_Components[i];
        if (active) {
            Activate(component);
        } else {
            Deactivate(component);
        }
    }
}

// Awake comes once, even for a disabled component; OnEnable also needs the component enabled and
// the node active. Each flag is set before its call, so re-entry from a callback cannot repeat it.
void Scene::Activate(Component& component) {
    if (component.m_Destroying) return;
    if (!component.m_Awoken) {
        component.m_Awoken = true;
        component.Awake();
    }
    // Awake may have switched the node or the component off again.
    if (component.m_Enabled && !component.m_EnableDelivered && !component.m_Destroying &&
        component.m_Node->m_ActiveInHierarchy) {
        component.m_EnableDelivered = true;
        component.OnEnable();
    }
}

void Scene::Deactivate(Component& component) {
    if (!component.m_EnableDelivered) return;
    component.m_EnableDelivered = false;
    component.OnDisable();
}

// Visits a node's components before its children. The conditions are read again for each component
// because an earlier call may have disabled or destroyed something. Destroy only sets a flag, so
// references stay valid, but running FlushDestroyed from inside a call would free what is being
// walked.
template <class F>
void Scene::ForEachActive(Node& node, F&& call) {
    if (!node.m_ActiveInHierarchy || node.m_Destroying) return;
    // Indexes, not iterators: calls may add components and children while we walk.
    for (std::size_t i = 0; i < node.m_Components.size(); ++i) {
        Component& component = *node.m_Components[i];
        if (component.m_Enabled && component.m_EnableDelivered && !component.m_Destroying &&
            node.m_ActiveInHierarchy) {
            call(component);
        }
    }
    for (std::size_t i = 0; i < node.m_Children.size(); ++i)
        ForEachActive(*node.m_Children[i], call);
}

void Scene::RunFixedUpdate(float fixedDeltaTime) {
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        ForEachActive(*m_Roots[i], [&](Component& c) {
            // Start is given by RunUpdate, so a component gets no fixed steps before its first
            // update.
            if (c.m_Started) c.FixedUpdate(fixedDeltaTime);
        });
    }
}

void Scene::RunUpdate(float deltaTime) {
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        ForEachActive(*m_Roots[i], [&](Component& c) {
            if (!c.m_Started) {
                // Start and the first Update come in the same pass, unless Start switched the
                // component off; Update then waits for a later pass.
                c.m_Started = true;
                c.Start();
                if (!c.IsActiveAndEnabled()) return;
            }
            c.Update(deltaTime);
        });
    }
}

void Scene::RunLateUpdate(float deltaTime) {
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        ForEachActive(*m_Roots[i], [&](Component& c) {
            if (c.m_Started) c.LateUpdate(deltaTime);
        });
    }
}

void Scene::SendApplicationPause(bool pause) {
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        // There is no m_Started test here: a component that is enabled but has not had Start yet
        // is told too.
        ForEachActive(*m_Roots[i], [&](Component& c) { c.OnApplicationPause(pause); });
    }
}

void Scene::SendApplicationQuit() {
    for (std::size_t i = 0; i < m_Roots.size(); ++i) {
        ForEachActive(*m_Roots[i], [&](Component& c) { c.OnApplicationQuit(); });
    }
}

}  // namespace engine
