/*
 * Lends out effect nodes and takes them back, tracking them by handle rather than by pointer so
 * that a node destroyed elsewhere is noticed. Create reuses a handle from the template's released
 * list or falls back to Build, which records the new node and points its effects at this pool.
 * When an effect ends, ReleaseSelf leads to Release, which hides the node and puts its handle back
 * on the list. The record in m_Instances decides whether a node belongs here and whether it is
 * already released.
 */
#include "board/effects/effect_pool.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace linkfall {

void PooledEffect::ReleaseSelf() {
    if (pool != nullptr) {
        pool->Release(GetNode());
    } else {
        GetScene().Destroy(GetNode());
    }
}

EffectPool::EffectPool(engine::Node& root)
    : m_Root(root.Handle()), m_Scene(root.GetScene().Serial()) {}

EffectPool::~EffectPool() {
    std::vector<PooledEffect*> effects;
    // Effects still running keep a raw pointer to this pool. Clearing it makes their later
    // ReleaseSelf destroy the node instead of calling into a dead pool.
    for (const auto& [index, instance] : m_Instances) {
        engine::Node* node = Resolve({index, instance.generation});
        if (node == nullptr) continue;
        effects.clear();
        node->GetComponents<PooledEffect>(effects);
        for (PooledEffect* effect : effects) {
            if (effect->pool == this) effect->pool = nullptr;
        }
    }
}

bool EffectPool::AddTemplate(std::string key, Builder build) {
    if (!build || FindTemplate(key) >= 0) {
        engine::Log::Warning("EffectPool: template \"" + key + "\" is " +
                             (build ? "already defined" : "empty") + "; it is not added");
        return false;
    }
    // Templates are only ever appended, so the index stored in each Instance stays valid.
    m_Templates.push_back({std::move(key), std::move(build), {}});
    return true;
}

bool EffectPool::HasTemplate(std::string_view key) const {
    return FindTemplate(key) >= 0;
}

int EffectPool::FindTemplate(std::string_view key) const {
    for (std::size_t i = 0; i < m_Templates.size(); ++i) {
        if (m_Templates[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

engine::Node* EffectPool::Resolve(engine::NodeHandle handle) const {
    // The scene is looked up by serial on each call, so a scene that has gone gives null rather
    // than a dangling pointer.
    engine::Scene* scene = engine::Scene::FromSerial(m_Scene);
    return scene != nullptr ? scene->Resolve(handle) : nullptr;
}

void EffectPool::Forget(engine::NodeHandle handle) {
    auto it = m_Instances.find(handle.index);
    // The index may by now belong to a newer node, whose record must survive, so the generation
    // has to match too.
    if (it != m_Instances.end() && it->second.generation == handle.generation) {
        m_Instances.erase(it);
    }
}

engine::Node* EffectPool::Build(int templateIndex) {
    engine::Node* root = Resolve(m_Root);
    if (root == nullptr) {
        engine::Log::Warning("EffectPool: the pool's node is gone; no effect is made");
        return nullptr;
    }
    engine::Node& node = m_Templates[static_cast<std::size_t>(templateIndex)].build(*root);
    node.SetActive(false);
    std::vector<PooledEffect*> effects;
    node.GetComponents<PooledEffect>(effects);
    for (PooledEffect* effect : effects) effect->pool = this;
    const engine::NodeHandle handle = node.Handle();
    // Assignment replaces a stale record left under the same index by an earlier node.
    m_Instances[handle.index] = Instance{handle.generation, templateIndex, false};
    return &node;
}

engine::Node* EffectPool::Create(std::string_view key) {
    const int index = FindTemplate(key);
    if (index < 0) {
        if (std::find(m_Warned.begin(), m_Warned.end(), key) == m_Warned.end()) {
            m_Warned.emplace_back(key);
            engine::Log::Warning("EffectPool: no effect template \"" + std::string(key) + "\"");
        }
        return nullptr;
    }
    std::vector<engine::NodeHandle>& released =
        m_Templates[static_cast<std::size_t>(index)].released;
    // The latest released instance is tried first. Handles whose node is gone or being destroyed
    // are dropped along with their records until a usable one turns up or the list is empty.
    while (!released.empty()) {
        const engine::NodeHandle handle = released.back();
        released.pop_back();
        engine::Node* node = Resolve(handle);
        if (node == nullptr || node->IsDestroying()) {
            Forget(handle);
            continue;
        }
        m_Instances[handle.index].released = false;
        return node;
    }
    return Build(index);
}

void EffectPool::Release(engine::Node& instance) {
    const engine::NodeHandle handle = instance.Handle();
    auto it = m_Instances.find(handle.index);
    if (it == m_Instances.end() || it->second.generation != handle.generation) {
        instance.GetScene().Destroy(instance);
        return;
    }
    // A second push of the same handle would let Create give one node to two callers.
    if (it->second.released) return;
    it->second.released = true;
    instance.SetActive(false);
    m_Templates[static_cast<std::size_t>(it->second.templateIndex)].released.push_back(handle);
}

void EffectPool::Prewarm(std::string_view key, int count) {
    const int index = FindTemplate(key);
    if (index < 0) return;
    // Instances already handed out count too: with 2 live and a count of 5, three are built. A
    // count at or below the present number builds nothing.
    for (int have = InstanceCount(key); have < count; ++have) {
        engine::Node* node = Build(index);
        if (node == nullptr) return;
        m_Instances[node->Handle().index].released = true;
        m_Templates[static_cast<std::size_t>(index)].released.push_back(node->Handle());
    }
}

int EffectPool::InstanceCount(std::string_view key) const {
    // An unknown key gives -1, which matches no record, so the result is 0.
    const int index = FindTemplate(key);
    int count = 0;
    for (const auto& [slot, instance] : m_Instances) {
        if (instance.templateIndex == index && Resolve({slot, instance.generation}) != nullptr)
            ++count;
    }
    return count;
}

int EffectPool::ReleasedCount(std::string_view key) const {
    const int index = FindTemplate(key);
    if (index < 0) return 0;
    int count = 0;
    for (engine::NodeHandle handle : m_Templates[static_cast<std::size_t>(index)].released) {
        if (Resolve(handle) != nullptr) ++count;
    }
    return count;
}

int EffectPool::TotalInstances() const {
    int count = 0;
    for (const auto& [slot, instance] : m_Instances) {
        if (Resolve({slot, instance.generation}) != nullptr) ++count;
    }
    return count;
}

}  // namespace linkfall
