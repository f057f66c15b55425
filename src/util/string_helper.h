#pragma once
// Text helpers for labels and for the numbers embedded in configured names.

#include <string>
#include <string_view>

namespace linkfall {

/// Marker searches and a number-text cache (static; main thread only).
class StringHelper {
public:
    StringHelper() = delete;

    /// The decimal text of n, made once and then served from a cache that only grows.
    /// The reference stays valid for the life of the process.
    static const std::string& GetNumber(int n);

    /// Finds first, then end after it (an empty end means the end of origin); the text
    /// between them, or with include the span from first through end. "" when either is
    /// missing.
    static std::string GetBetweenString(std::string_view origin, std::string_view first,
                                        std::string_view end, bool include);
    /// GetBetweenString with include true.
    static std::string GetBetweenString(std::string_view origin, std::string_view first,
                                        std::string_view end);

    /// origin without the span from the first `first` through the next `end` after it, when
    /// both are found with at least one character between them; otherwise origin unchanged.
    static std::string RemoveBetweenString(std::string_view origin, std::string_view first,
                                           std::string_view end);
    /// RemoveBetweenString(origin, "(", ")").
    static std::string RemoveBetweenParenthesis(std::string_view origin);
};

}  // namespace linkfall
