/*
 * Caches number texts and cuts marked spans out of strings. The span methods find the first
 * marker, then search for the end marker only after it, so an end marker that comes earlier is
 * ignored.
 */
#include "util/string_helper.h"

#include <unordered_map>

namespace linkfall {
namespace {

std::unordered_map<int, std::string>& MapNumber() {
    static std::unordered_map<int, std::string> s_MapNumber;
    return s_MapNumber;
}

}  // namespace

const std::string& StringHelper::GetNumber(int n) {
    auto& cache = MapNumber();
    auto found = cache.find(n);
    // References to unordered_map elements survive rehashing, so texts handed out earlier stay
    // valid as the cache grows.
    if (found == cache.end()) found = cache.emplace(n, std::to_string(n)).first;
    return found->second;
}

std::string StringHelper::GetBetweenString(std::string_view origin, std::string_view first,
                                           std::string_view end, bool include) {
    const std::size_t start = origin.find(first);
    if (start == std::string_view::npos) return {};
    const std::size_t inner = start + first.size();
    const std::size_t stop = end.empty() ? origin.size() : origin.find(end, inner);
    if (stop == std::string_view::npos) return {};
    // For "x(ab)y" with parentheses as markers, start is 1, inner 2 and stop 4, giving "(ab)" here
    // and "ab" below.
    if (include) return std::string(origin.substr(start, stop + end.size() - start));
    return std::string(origin.substr(inner, stop - inner));
}

std::string StringHelper::GetBetweenString(std::string_view origin, std::string_view first,
                                           std::string_view end) {
    return GetBetweenString(origin, first, end, true);
}

std::string StringHelper::RemoveBetweenString(std::string_view origin, std::string_view first,
                                              std::string_view end) {
    const std::size_t start = origin.find(first);
    if (start == std::string_view::npos) return std::string(origin);
    const std::size_t inner = start + first.size();
    const std::size_t stop = origin.find(end, inner);
    // Only the first pair is tried, so "()(x)" comes back unchanged. An empty end is found at
    // inner itself and also changes nothing.
    if (stop == std::string_view::npos || stop == inner) return std::string(origin);
    std::string result(origin.substr(0, start));
    result += origin.substr(stop + end.size());
    return result;
}

std::string StringHelper::RemoveBetweenParenthesis(std::string_view origin) {
    return RemoveBetweenString(origin, "(", ")");
}

}  // namespace linkfall
