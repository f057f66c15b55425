/*
 * Reads version texts into four integers and answers how two of them relate. Each relation goes
 * through Compare, which parses both sides and orders the results member by member, so the
 * relations differ only in how they test that one result. TryParse gives nothing for a bad text
 * and Parse turns that into an exception, which is how a malformed side reaches the caller of a
 * relation.
 */
#include "util/compare_version.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

namespace linkfall {
namespace {

constexpr std::size_t kMaxQuotedLength = 64;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ParsePart(std::string_view part) {
    if (part.empty()) return std::nullopt;
    // Refusing a minus here keeps -1 free to mark a part that was left out.
    for (const char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Catches a part too large for int, such as 2147483648.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// Parts compare as numbers, so 1.10 ranks above 1.9. A short version compares through its -1
// marks: 1.2 is (1, 2, -1, -1) and falls below 1.2.0, which is (1, 2, 0, -1).
std::strong_ordering Compare(std::string_view version, std::string_view compareVersion) {
    return CompareVersion::Parse(version) <=> CompareVersion::Parse(compareVersion);
}

}  // namespace

std::optional<VersionNumber> CompareVersion::TryParse(std::string_view text) {
    text = Trim(text);
    std::array<int, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    while (true) {
        // Stops a fifth part, as in "1.2.3.4.5", before it could be written past the array.
        if (count == parts.size()) return std::nullopt;
        const std::size_t dot = text.find('.');
        // Without a further dot, substr takes the rest of the text. "1..2" and "1.2." each produce
        // an empty part, which ParsePart refuses.
        const auto part = ParsePart(text.substr(0, dot));
        if (!part) return std::nullopt;
        parts[count++] = *part;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    // A lone number such as "7" is not a version.
    if (count < 2) return std::nullopt;
    return VersionNumber{parts[0], parts[1], parts[2], parts[3]};
}

VersionNumber CompareVersion::Parse(std::string_view text) {
    if (auto version = TryParse(text)) return *version;
    // The quote is capped so that a very long text cannot swell the message.
    std::string quoted(text.substr(0, kMaxQuotedLength));
    if (text.size() > kMaxQuotedLength) quoted += "...";
    throw std::invalid_argument("not a version number (2 to 4 dot-separated numbers): \"" + quoted +
                                "\"");
}

bool CompareVersion::IsHigher(std::string_view version, std::string_view compareVersion) {
    return Compare(version, compareVersion) > 0;
}

bool CompareVersion::IsLower(std::string_view version, std::string_view compareVersion) {
    return Compare(version, compareVersion) < 0;
}

bool CompareVersion::IsEqual(std::string_view version, std::string_view compareVersion) {
    return Compare(version, compareVersion) == 0;
}

bool CompareVersion::IsHigherOrEqual(std::string_view version, std::string_view compareVersion) {
    return Compare(version, compareVersion) >= 0;
}

bool CompareVersion::IsLowerOrEqual(std::string_view version, std::string_view compareVersion) {
    return Compare(version, compareVersion) <= 0;
}

}  // namespace linkfall
