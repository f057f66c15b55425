#pragma once
// A two-level dictionary: K1 to an inner dictionary from K2 to V.

#include <cstddef>
#include <unordered_map>

namespace linkfall {

/// Dictionary keyed by a pair of keys, stored as one inner dictionary per first key.
template <typename K1, typename K2, typename V>
class MultiKeyDictionary {
public:
    /// The inner dictionary of one first key.
    using Inner = std::unordered_map<K2, V>;

    /// The inner dictionary for k1, created empty and stored when k1 is absent.
    Inner& operator[](const K1& k1) { return m_Map[k1]; }

    /// True only when the inner dictionary for k1 exists and holds k2; creates nothing.
    bool ContainsKey(const K1& k1, const K2& k2) const {
        const auto outer = m_Map.find(k1);
        return outer != m_Map.end() && outer->second.contains(k2);
    }

    /// True when an inner dictionary exists for k1 (even an empty one).
    bool ContainsKey(const K1& k1) const { return m_Map.contains(k1); }

    /// The value under (k1, k2), or null; creates nothing.
    const V* Find(const K1& k1, const K2& k2) const {
        const auto outer = m_Map.find(k1);
        if (outer == m_Map.end()) return nullptr;
        const auto inner = outer->second.find(k2);
        return inner == outer->second.end() ? nullptr : &inner->second;
    }

    /// Removes the inner dictionary for k1; true when there was one.
    bool Remove(const K1& k1) { return m_Map.erase(k1) > 0; }
    /// Removes the value under (k1, k2); true when there was one. The inner dictionary stays.
    bool Remove(const K1& k1, const K2& k2) {
        const auto outer = m_Map.find(k1);
        return outer != m_Map.end() && outer->second.erase(k2) > 0;
    }

    /// Number of first keys.
    std::size_t Count() const { return m_Map.size(); }
    /// Removes everything.
    void Clear() { m_Map.clear(); }

    /// Iteration over (k1, inner dictionary) pairs.
    auto begin() { return m_Map.begin(); }
    auto end() { return m_Map.end(); }
    auto begin() const { return m_Map.begin(); }
    auto end() const { return m_Map.end(); }

private:
    std::unordered_map<K1, Inner> m_Map;
};

}  // namespace linkfall
