#pragma once
// The regions the IP-location client sorts countries into, read from a built-in JSON table:
// region name → lower-case two-letter country code → country name. The order of the regions
// decides where a country in two of them belongs, so "gdpr" comes first.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linkfall {

/// Regions in table order, each with its countries by lower-case code.
using RegionDB = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

/// The region of the member states that GDPR covers.
inline constexpr std::string_view kRegionGDPR = "gdpr";

/// The built-in table as JSON text.
std::string_view BuiltInRegionText();
/// Reads a table of that form; an empty table and `error` set when it does not read.
RegionDB ParseRegionDB(std::string_view text, std::string* error);
/// The first region, in table order, that holds `countryCode` (any case); empty when none
/// does or the code is empty.
std::string RegionOf(const RegionDB& regions, std::string_view countryCode);

}  // namespace linkfall
