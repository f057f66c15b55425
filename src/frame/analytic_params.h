#pragma once
// Parameters of an analytics event: named values read by type on the way out.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace linkfall {

/// One parameter value: a whole number, a real number, a text or a yes/no (which some SDKs
/// leave out).
using AnalyticValue = std::variant<long long, double, std::string, bool>;
/// Parameters by name, in name order.
using AnalyticParams = std::map<std::string, AnalyticValue, std::less<>>;

}  // namespace linkfall
