#pragma once
// Effect instances pooled per template. A template is a key and a builder that makes one
// instance under a given parent; Create hands out a released instance of that template when
// there is one and builds a new one otherwise, so once the pool holds as many instances as
// the busiest moment needs, effects cost no new nodes and no allocation. Every instance is
// handed out inactive: the effect shows it when it starts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {
class Scene;
}

namespace linkfall {

class EffectPool;

/// An effect that gives its instance back when it ends.
class PooledEffect : public engine::Component {
public:
    /// The pool its instance came from; set by the pool, cleared when the pool goes away.
    EffectPool* pool = nullptr;

    /// Hands the instance back to its pool; an instance without a pool is destroyed.
    void ReleaseSelf();
};

/// Instances of effect templates, kept for reuse.
class EffectPool {
public:
    /// Builds one instance of a template under `parent` and returns its root node.
    using Builder = std::function<engine::Node&(engine::Node& parent)>;

    /// Instances are built under `root`, which must outlive every Create call.
    explicit EffectPool(engine::Node& root);
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;
    /// Live instances forget the pool (they are destroyed when they end instead).
    ~EffectPool();

    /// Adds a template; a key that is taken, or an empty builder, is refused with a warning.
    bool AddTemplate(std::string key, Builder build);
    /// Whether a template has this key.
    bool HasTemplate(std::string_view key) const;

    /// An inactive instance of the template: a released one, else a new one; null (with one
    /// warning per key) when no template has the key.
    engine::Node* Create(std::string_view key);
    /// Create, then the first component of type T on the instance's root (null without).
    template <class T>
    T* Create(std::string_view key) {
        engine::Node* node = Create(key);
        return node != nullptr ? node->GetComponent<T>() : nullptr;
    }
    /// Deactivates an instance and keeps it for reuse; a node that did not come from this
    /// pool is destroyed, and an instance released twice is kept once.
    void Release(engine::Node& instance);
    /// Builds released instances until the template has `count` in all.
    void Prewarm(std::string_view key, int count);

    /// Live instances of the template, handed out or released.
    int InstanceCount(std::string_view key) const;
    /// Released instances of the template waiting for reuse.
    int ReleasedCount(std::string_view key) const;
    /// Live instances of every template.
    int TotalInstances() const;

private:
    struct Template {
        std::string key;
        Builder build;
        std::vector<engine::NodeHandle> released;
    };
    struct Instance {
        std::uint32_t generation = 0;
        int templateIndex = 0;
        bool released = false;
    };

    int FindTemplate(std::string_view key) const;
    engine::Node* Build(int templateIndex);
    engine::Node* Resolve(engine::NodeHandle handle) const;
    void Forget(engine::NodeHandle handle);

    engine::NodeHandle m_Root;
    std::uint64_t m_Scene = 0;
    std::vector<Template> m_Templates;
    std::unordered_map<std::uint32_t, Instance> m_Instances;  // by node handle index
    std::vector<std::string> m_Warned;
};

}  // namespace linkfall
