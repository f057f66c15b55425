/*
 * Keeps the node tree consistent and derives world values from it. A node's active state is cached
 * from its own flag and its parent's cached state, so SetActive and SetParent both refresh it
 * downward and tell the scene about each node that changes. World positions are not cached:
 * Position walks up the parents, and SetPosition undoes the same steps from the root down. A node
 * without a parent is listed among the scene's roots, which lets the sibling methods treat both
 * cases alike.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/scene.h"

namespace engine {
namespace {

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 Unscale(Vector3 a, Vector3 b) {
    // A zero scale has no inverse, so that axis collapses to 0 instead of becoming infinite.
    auto safe = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

Scene& Component::GetScene() const {
    return m_Node->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    Scene& scene = m_Node->GetScene();
    // The flag is already stored at this point; in these states only the call to the scene is left
    // out.
    if (scene.IsLoading() || !m_Node->ActiveInHierarchy() || m_Destroying) return;
    if (enabled) {
        scene.Activate(*this);
    } else {
        scene.Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && !m_Destroying && m_Node->ActiveInHierarchy();
}

Node::Node(Scene& scene, std::string name, NodeHandle handle)
    : m_Scene(&scene), m_Name(std::move(name)), m_Handle(handle) {}

Node::~Node() = default;

void Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The component needs its node before Activate passes it to the scene. The reference outlives
    // the move below because only the owning pointer moves.
    ref.m_Node = this;
    m_Components.push_back(std::move(component));
    if (!m_Scene->IsLoading() && m_ActiveInHierarchy) m_Scene->Activate(ref);
}

void Node::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    bool now = m_ActiveSelf && (m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
    // Children depend on this node only through the cached value, so an unchanged value ends the
    // walk here.
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    m_Scene->OnHierarchyActivityChanged(*this, now);
    for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshActiveInHierarchy();
}

std::vector<Node*>& Node::SiblingList() {
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

bool Node::SetParent(Node* parent) {
    if (parent == m_Parent) return true;
    // Meeting this node above the new parent means the move would close a loop, and the walks up
    // the parents would never end.
    for (Node* up = parent; up != nullptr; up = up->m_Parent) {
        if (up == this) return false;
    }
    // SiblingList follows m_Parent, so the old list must be edited before the assignment and the
    // new one after it. localPosition is kept, so the world position can change.
    std::erase(SiblingList(), this);
    m_Parent = parent;
    SiblingList().push_back(this);
    RefreshActiveInHierarchy();
    return true;
}

int Node::SiblingIndex() const {
    const auto& list = const_cast<Node*>(this)->SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    std::erase(list, this);
    // Clamped after the removal, when the size is the last valid slot: among three siblings, index
    // 9 becomes 2 and puts the node last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Vector3 Node::Position() const {
    Vector3 position = localPosition;
    for (const Node* up = m_Parent; up != nullptr; up = up->m_Parent) {
        position =
            RotateZ(Scale(position, up->localScale), up->localRotation.z) + up->localPosition;
    }
    return position;
}

namespace {

// `world` in the space of `node`'s children: the chain's transforms undone from the top
// down, by recursion so that no list is built (tweens move nodes every frame).
Vector3 IntoSpaceOf(const Node* node, Vector3 world) {
    if (node == nullptr) return world;
    const Vector3 inParent = IntoSpaceOf(node->Parent(), world);
    // Reverses the steps of Position. For a parent at (5, 0) turned 90 degrees with scale 2, world
    // (5, 2) goes to (0, 2), (2, 0), then (1, 0).
    return Unscale(RotateZ(inParent - node->localPosition, -node->localRotation.z),
                   node->localScale);
}

}  // namespace

void Node::SetPosition(Vector3 world) {
    localPosition = IntoSpaceOf(m_Parent, world);
}

Vector3 Node::LossyScale() const {
    Vector3 scale = localScale;
    for (const Node* up = m_Parent; up != nullptr; up = up->m_Parent) {
        // Multiplies axis by axis and ignores rotation, so a parent turned 90 degrees does not
        // swap x and y.
        scale = Scale(scale, up->localScale);
    }
    return scale;
}

Node* Node::FindChild(std::string_view name) const {
    for (Node* child : m_Children) {
        if (!child->m_Destroying && child->m_Name == name) return child;
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (current != nullptr && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // An empty part stays on the current node, so "a//b" finds the same node as "a/b", and an
        // empty path returns this node.
        current = part.empty() ? current : current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

}  // namespace engine
