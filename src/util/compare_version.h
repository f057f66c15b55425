#pragma once
// Version numbers of two to four dot-separated parts ("1.2", "1.2.0", "1.2.0.7"), compared
// part by part from major down; a missing part ranks below any present one, so 1.2 < 1.2.0.

#include <compare>
#include <optional>
#include <string_view>

namespace linkfall {

/// A parsed version; build and revision are -1 when the text left them out.
struct VersionNumber {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    friend constexpr auto operator<=>(const VersionNumber&, const VersionNumber&) = default;
};

/// Relations between version texts (static only).
class CompareVersion {
public:
    CompareVersion() = delete;

    /// Parses 2 to 4 dot-separated parts of ASCII digits, each at most 2147483647; spaces
    /// around the whole text are ignored. Nothing when the text is not such a version.
    static std::optional<VersionNumber> TryParse(std::string_view text);
    /// As TryParse; throws std::invalid_argument naming the text when it is not a version.
    static VersionNumber Parse(std::string_view text);

    /// version > compareVersion. Throws std::invalid_argument when either is malformed.
    static bool IsHigher(std::string_view version, std::string_view compareVersion);
    /// version < compareVersion. Throws std::invalid_argument when either is malformed.
    static bool IsLower(std::string_view version, std::string_view compareVersion);
    /// version == compareVersion. Throws std::invalid_argument when either is malformed.
    static bool IsEqual(std::string_view version, std::string_view compareVersion);
    /// version >= compareVersion. Throws std::invalid_argument when either is malformed.
    static bool IsHigherOrEqual(std::string_view version, std::string_view compareVersion);
    /// version <= compareVersion. Throws std::invalid_argument when either is malformed.
    static bool IsLowerOrEqual(std::string_view version, std::string_view compareVersion);
};

}  // namespace linkfall
