#pragma once
// Query helpers that walk a list by index from 0 upward. The forms taking a result container
// clear and refill the caller's container, so a warm container needs no allocation; use them
// on per-frame paths. The forms without one return a new container.
//
// A list is anything with size() and operator[] (std::vector, std::array, std::span, ...).
// Functions must not add or remove elements of the list they are walking.

#include <concepts>
#include <cstddef>
#include <functional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace linkfall {

/// A container walked by index: size() and operator[].
template <typename L>
concept IndexedList = requires(L& list, std::size_t i) {
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
};

/// Element type of an indexed list.
template <IndexedList L>
using ListElement = std::remove_cvref_t<decltype(std::declval<L&>()[0])>;

/// List queries (static only).
class LinqHelper {
public:
    LinqHelper() = delete;

    /// Calls action on each element.
    template <IndexedList List, typename Action>
    static void Foreach(List& list, Action action) {
        for (std::size_t i = 0; i < list.size(); ++i) std::invoke(action, list[i]);
    }

    /// Clears result and fills it with the elements matching predicate, in order.
    template <IndexedList List, typename Out, typename Predicate>
    static Out& Where(const List& list, Out& result, Predicate predicate) {
        result.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (std::invoke(predicate, list[i])) result.push_back(list[i]);
        }
        return result;
    }

    /// A new vector of the elements matching predicate, in order.
    template <IndexedList List, typename Predicate>
    static std::vector<ListElement<List>> Where(const List& list, Predicate predicate) {
        std::vector<ListElement<List>> result;
        Where(list, result, predicate);
        return result;
    }

    /// Clears result and fills it with function of each element, in order.
    template <IndexedList List, typename Out, typename Function>
    static Out& Select(const List& list, Out& result, Function function) {
        result.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            result.push_back(std::invoke(function, list[i]));
        }
        return result;
    }

    /// A new vector of function of each element, in order.
    template <IndexedList List, typename Function>
    static auto Select(const List& list, Function function) {
        using Value =
            std::remove_cvref_t<std::invoke_result_t<Function&, const ListElement<List>&>>;
        std::vector<Value> result;
        Select(list, result, function);
        return result;
    }

    /// Clears result and fills it with the sequence (any range), in order.
    template <std::ranges::input_range Sequence, typename Out>
    static Out& ToList(Sequence&& sequence, Out& result) {
        result.clear();
        for (auto&& element : sequence) result.push_back(element);
        return result;
    }

    /// A new vector holding the sequence (any range), in order.
    template <std::ranges::input_range Sequence>
    static auto ToList(Sequence&& sequence) {
        std::vector<std::ranges::range_value_t<Sequence>> result;
        ToList(std::forward<Sequence>(sequence), result);
        return result;
    }

    /// Clears dictionary and adds each element under key(element). Throws
    /// std::invalid_argument naming the index on a repeated key (dictionary is left partial).
    template <IndexedList List, typename Map, typename KeyFunction>
    static Map& ToDictionary(const List& list, Map& dictionary, KeyFunction key) {
        dictionary.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!dictionary.try_emplace(std::invoke(key, list[i]), list[i]).second) {
                throw std::invalid_argument("LinqHelper::ToDictionary: element " +
                                            std::to_string(i) + " repeats an earlier key");
            }
        }
        return dictionary;
    }

    /// A new unordered_map from key(element) to element. Throws std::invalid_argument on a
    /// repeated key.
    template <IndexedList List, typename KeyFunction>
    static auto ToDictionary(const List& list, KeyFunction key) {
        using Key =
            std::remove_cvref_t<std::invoke_result_t<KeyFunction&, const ListElement<List>&>>;
        std::unordered_map<Key, ListElement<List>> dictionary;
        ToDictionary(list, dictionary, key);
        return dictionary;
    }

    /// Left fold: seed = accumulator(seed, element) for each element; returns the seed.
    template <IndexedList List, typename Seed, typename Accumulator>
    static Seed Aggregate(const List& list, Seed seed, Accumulator accumulator) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            seed = std::invoke(accumulator, std::move(seed), list[i]);
        }
        return seed;
    }

    /// True when every element matches (true for an empty list); stops at the first miss.
    template <IndexedList List, typename Predicate>
    static bool All(const List& list, Predicate predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!std::invoke(predicate, list[i])) return false;
        }
        return true;
    }

    /// True when some element matches (false for an empty list); stops at the first match.
    template <IndexedList List, typename Predicate>
    static bool Any(const List& list, Predicate predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (std::invoke(predicate, list[i])) return true;
        }
        return false;
    }

    /// The first matching element, or null; the pointer is into the list.
    template <IndexedList List, typename Predicate>
    static auto Find(List& list, Predicate predicate) -> decltype(&list[0]) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (std::invoke(predicate, list[i])) return &list[i];
        }
        return nullptr;
    }

    /// Index of the first matching element, or -1.
    template <IndexedList List, typename Predicate>
    static int FindIndex(const List& list, Predicate predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (std::invoke(predicate, list[i])) return static_cast<int>(i);
        }
        return -1;
    }

    /// Element 0. Throws std::out_of_range on an empty list.
    template <IndexedList List>
    static decltype(auto) First(List& list) {
        if (list.size() == 0) throw std::out_of_range("LinqHelper::First: the list is empty");
        return list[0];
    }

    /// The last element. Throws std::out_of_range on an empty list.
    template <IndexedList List>
    static decltype(auto) Last(List& list) {
        if (list.size() == 0) throw std::out_of_range("LinqHelper::Last: the list is empty");
        return list[list.size() - 1];
    }

    /// The smallest key(element) (the key, not the element). Throws std::out_of_range when
    /// the list is empty.
    template <IndexedList List, typename KeyFunction>
    static auto Min(const List& list, KeyFunction key) {
        if (list.size() == 0) throw std::out_of_range("LinqHelper::Min: the list is empty");
        auto best = std::invoke(key, list[0]);
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto value = std::invoke(key, list[i]);
            if (value < best) best = value;
        }
        return best;
    }

    /// The largest key(element) (the key, not the element). Throws std::out_of_range when
    /// the list is empty.
    template <IndexedList List, typename KeyFunction>
    static auto Max(const List& list, KeyFunction key) {
        if (list.size() == 0) throw std::out_of_range("LinqHelper::Max: the list is empty");
        auto best = std::invoke(key, list[0]);
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto value = std::invoke(key, list[i]);
            if (best < value) best = value;
        }
        return best;
    }

    /// The float sum of key(element); 0 for an empty list.
    template <IndexedList List, typename KeyFunction>
    static float Sum(const List& list, KeyFunction key) {
        float total = 0.0f;
        for (std::size_t i = 0; i < list.size(); ++i) {
            total += static_cast<float>(std::invoke(key, list[i]));
        }
        return total;
    }

    /// Sorts the list in place ascending by key(element) and returns it. Each place takes the
    /// smallest key of the rest by swaps, so equal keys may change their relative order.
    template <IndexedList List, typename KeyFunction>
    static List& OrderBy(List& list, KeyFunction key) {
        const std::size_t count = list.size();
        for (std::size_t p = 0; p + 1 < count; ++p) {
            auto current = std::invoke(key, list[p]);
            for (std::size_t q = p + 1; q < count; ++q) {
                if (current > std::invoke(key, list[q])) {
                    using std::swap;
                    swap(list[p], list[q]);
                    current = std::invoke(key, list[p]);
                }
            }
        }
        return list;
    }
};

}  // namespace linkfall
