#pragma once
// Base class of every game behaviour: the shared registry accessors and the cached
// lookups. Accessors for types of higher layers are templates, so this layer names those
// types without depending on them; the call site, which knows the type, instantiates them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "frame/life_cycle.h"
#include "frame/pool_data.h"

namespace linkfall {

class ServicesController;
class GameData;
class GamePlayGroup;
class PlayerData;
class UIGroup;
class GameConfig;
class SoundEffectManager;

class _BaseBehaviour : public engine::Component, public virtual IBaseEvent {
public:
    ~_BaseBehaviour() override;

    /// True when this behaviour's own node has its own active flag set (parents aside).
    bool IsActive() const override { return GetNode().ActiveSelf(); }

    /// Registry accessors; each is PoolData::Get of one type.
    template <class T = ServicesController>
    static T& Services() {
        return PoolData::Get<T>();
    }
    static GameData& Game();
    template <class T = GamePlayGroup>
    static T& GamePlay() {
        return PoolData::Get<T>();
    }
    /// The player record (named so that it does not hide the PlayerData type).
    static PlayerData& Player();
    template <class T = UIGroup>
    static T& UI() {
        return PoolData::Get<T>();
    }
    template <class T = GameConfig>
    static T& Config() {
        return PoolData::Get<T>();
    }
    template <class T = SoundEffectManager>
    static T& SoundManager() {
        return PoolData::Get<T>();
    }

    /// Forgets the process-wide SingleFind cache (a fresh process, for tests).
    static void ClearFindDictionary() { FindDictionary().clear(); }

protected:
    /// First active component of type T in the scene; searched once per type for the
    /// process and cached, a miss included. A cached object that was destroyed reads null.
    template <class T>
    T* SingleFind() const {
        auto& cache = FindDictionary();
        auto key = std::type_index(typeid(T));
        auto it = cache.find(key);
        if (it == cache.end()) {
            T* found = GetScene().template FindObjectOfType<T>();
            it = cache.emplace(key, Remember(found)).first;
        }
        return static_cast<T*>(Recall(it->second));
    }

    /// First component of type T on this node or below (inactive ones when asked),
    /// searched once per type and behaviour and cached, a miss included.
    template <class T>
    T* SingleGetChild(bool includeInactive) {
        auto key = std::type_index(typeid(T));
        auto it = m_GetChildDictionary.find(key);
        if (it == m_GetChildDictionary.end()) {
            T* found = GetNode().template GetComponentInChildren<T>(includeInactive);
            it = m_GetChildDictionary.emplace(key, Remember(found)).first;
        }
        return static_cast<T*>(Recall(it->second));
    }

    /// An object cached under `customName` (or T's type name when empty); `createFunc`
    /// runs only when nothing is cached under that name yet.
    template <class T>
    T* SingleCreateIfNotExist(const std::function<T*()>& createFunc,
                              std::string_view customName = {}) {
        std::string key = customName.empty() ? typeid(T).name() : std::string(customName);
        auto it = m_CreateIfNotExistDictionary.find(key);
        if (it == m_CreateIfNotExistDictionary.end()) {
            it = m_CreateIfNotExistDictionary.emplace(std::move(key), Remember(createFunc())).first;
        }
        return static_cast<T*>(Recall(it->second));
    }

private:
    // A cached lookup result. Components are remembered with their node's handle so a
    // destroyed one reads as null instead of dangling.
    struct Cached {
        void* object = nullptr;
        const engine::Component* component = nullptr;
        std::uint64_t scene = 0;  // serial: the cache may outlive the scene
        engine::NodeHandle node;
    };

    template <class T>
    static Cached Remember(T* object) {
        Cached cached{object, nullptr, nullptr, {}};
        if constexpr (requires { dynamic_cast<const engine::Component*>(object); }) {
            if (auto* component = dynamic_cast<const engine::Component*>(object)) {
                cached.component = component;
                cached.scene = component->GetScene().Serial();
                cached.node = component->GetNode().Handle();
            }
        }
        return cached;
    }
    static void* Recall(const Cached& cached);
    static std::unordered_map<std::type_index, Cached>& FindDictionary();

    std::unordered_map<std::type_index, Cached> m_GetChildDictionary;
    std::unordered_map<std::string, Cached> m_CreateIfNotExistDictionary;
};

}  // namespace linkfall
