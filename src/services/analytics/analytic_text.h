#pragma once
// How the analytics modules write values and parameters into the log.

#include <string>

#include "frame/analytic_params.h"

namespace linkfall {

/// The shortest text that reads back as `value`: "1", "0.05".
std::string AnalyticValueText(float value);
/// `value` as the double its shortest text reads as (0.0004f gives 0.0004, not
/// 0.00039999998989515), so the SDKs get the number the game meant.
double AnalyticValueAsDouble(float value);
/// The parameters as one compact JSON object.
std::string AnalyticParamsJson(const AnalyticParams& params);

}  // namespace linkfall
