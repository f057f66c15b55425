#pragma once
// A list of listeners a widget calls (a button's onClick, a slider's onValueChanged).
// Listeners may add or remove listeners, or invoke the event again, while it runs: added
// ones run from the next invoke, removed ones stop at once.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    /// Adds a listener; returns an id for RemoveListener (never 0).
    int AddListener(std::function<void(Args...)> listener) {
        auto entry = std::make_unique<Entry>();
        entry->id = ++m_NextId;
        entry->call = std::move(listener);
        m_Entries.push_back(std::move(entry));
        return m_NextId;
    }

    /// Removes the listener with that id; unknown ids are ignored.
    void RemoveListener(int id) {
        for (auto& entry : m_Entries) {
            if (entry->id == id) entry->removed = true;
        }
        Compact();
    }

    /// Removes every listener.
    void RemoveAllListeners() {
        for (auto& entry : m_Entries) entry->removed = true;
        Compact();
    }

    /// Listeners still attached.
    int ListenerCount() const {
        int count = 0;
        for (const auto& entry : m_Entries) count += entry->removed ? 0 : 1;
        return count;
    }

    /// Calls every listener in the order they were added.
    void Invoke(Args... args) {
        ++m_Depth;
        // Entries live on the heap, so one added during a call does not move the others.
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = m_Entries[i].get();
            if (!entry->removed && entry->call) entry->call(args...);
        }
        --m_Depth;
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        bool removed = false;
        std::function<void(Args...)> call;
    };

    void Compact() {
        if (m_Depth > 0) return;
        std::erase_if(m_Entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> m_Entries;
    int m_NextId = 0;
    int m_Depth = 0;
};

}  // namespace engine
