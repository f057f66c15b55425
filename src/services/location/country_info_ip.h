#pragma once
// The IP-location service's answer: a JSON object with the members "ipAddress",
// "countryCode", "countryName" and "region", all text.

#include <optional>
#include <string>
#include <string_view>

namespace linkfall {

struct CountryInfoIP {
    std::string ipAddress;
    std::string countryCode;
    std::string countryName;
    std::string region;

    bool operator==(const CountryInfoIP&) const = default;
};

/// Longest text taken for one member; real answers hold short names.
inline constexpr std::size_t kMaxCountryInfoText = 256;

struct CountryInfoAnswer {
    std::optional<CountryInfoIP> info;  ///< the record, when the answer reads
    std::string error;                  ///< what was wrong; empty when it reads
};

/// Reads one answer body. It reads only when it is a JSON object whose "countryCode" is two
/// ASCII letters and whose four members, where present, are texts of at most
/// kMaxCountryInfoText bytes without control characters; an answer without a country (a
/// lookup the service could not make) must not replace a country known before.
CountryInfoAnswer ReadCountryInfoAnswer(std::string_view body);

}  // namespace linkfall
