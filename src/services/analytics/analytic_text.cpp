/*
 * Turns event values and parameters into text, and a float into the double nearest to what was
 * written in decimal.
 */
#include "services/analytics/analytic_text.h"

#include <charconv>

#include "engine/base/json_util.h"

namespace linkfall {

std::string AnalyticValueText(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("?");
}

double AnalyticValueAsDouble(float value) {
    // Room enough for the shortest form of any float, sign and exponent included.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // The plainly widened value stays as the result if no text could be made.
    double result = static_cast<double>(value);
    if (error == std::errc{}) std::from_chars(text, end, result);
    return result;
}

std::string AnalyticParamsJson(const AnalyticParams& params) {
    engine::json::Json object = engine::json::Json::object();
    for (const auto& [name, value] : params) {
        std::visit([&object, &name](const auto& v) { object[name] = v; }, value);
    }
    // Bytes that are not UTF-8 are replaced; by default dump throws on them.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace linkfall
