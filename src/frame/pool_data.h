#pragma once
// The process-wide type registry: one object per type, looked up by the type named at the
// call site. Behaviours register themselves (not owned: the scene owns them, and a
// destroyed behaviour drops out of the registry); records are owned by the registry.

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace linkfall {

class PoolData {
public:
    /// Registers `t` under T, replacing any earlier object; null is ignored.
    template <class T>
    static void Add(T* t) {
        if (t != nullptr) Store<T>(t, nullptr);
    }
    /// Registers and owns `t` under T, replacing any earlier object; null is ignored.
    template <class T>
    static void Add(std::unique_ptr<T> t) {
        if (t != nullptr) Own<T>(std::move(t));
    }
    /// As Add, but null logs "Cannot set null object to Pool" and keeps the old entry.
    template <class T>
    static void Set(T* t) {
        if (t == nullptr) return LogNullSet();
        Store<T>(t, nullptr);
    }
    template <class T>
    static void Set(std::unique_ptr<T> t) {
        if (t == nullptr) return LogNullSet();
        Own<T>(std::move(t));
    }

    /// The object registered under T; when there is none, a new T with its defaults is
    /// created, registered and returned.
    template <class T>
    requires std::default_initializable<T>
    static T& Get() {
        if (T* found = TryGet<T>()) return *found;
        Own<T>(std::make_unique<T>());
        return *TryGet<T>();
    }

    /// The object registered under T, or null; never creates.
    template <class T>
    static T* TryGet() {
        auto& dict = Dict();
        auto it = dict.find(std::type_index(typeid(T)));
        return it == dict.end() ? nullptr : static_cast<T*>(it->second.object);
    }

    /// Drops every entry that refers to this component (called as a behaviour goes away).
    static void Forget(const engine::Component* component);
    /// Empties the registry (a fresh process, for tests).
    static void Clear();

private:
    struct Entry {
        void* object = nullptr;
        std::shared_ptr<void> owned;                   // set when the registry owns the object
        const engine::Component* component = nullptr;  // set when the object is a component
    };

    template <class T>
    static void Store(T* t, std::shared_ptr<void> owned) {
        Entry entry{t, std::move(owned), nullptr};
        // Remembered for any polymorphic object, so an entry under an interface type also
        // goes away with the behaviour that implements it.
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            entry.component = static_cast<const engine::Component*>(t);
        } else if constexpr (std::is_polymorphic_v<T>) {
            entry.component = dynamic_cast<const engine::Component*>(t);
        }
        Entry& slot = Dict()[std::type_index(typeid(T))];
        Entry replaced = std::move(slot);  // freed after the map is consistent again
        slot = std::move(entry);
    }
    template <class T>
    static void Own(std::unique_ptr<T> t) {
        T* raw = t.get();
        Store<T>(raw, std::shared_ptr<T>(std::move(t)));
    }
    static void LogNullSet();
    static std::unordered_map<std::type_index, Entry>& Dict();
};

}  // namespace linkfall
