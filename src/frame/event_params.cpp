/*
 * Reads one event parameter by position and type, giving the caller's fallback for a missing index
 * or another type.
 */
#include "frame/event_params.h"

namespace linkfall {

int ParamInt(const EventParams& params, std::size_t index, int fallback) {
    if (index >= params.size()) return fallback;
    if (const int* value = std::get_if<int>(&params[index])) return *value;
    return fallback;
}

std::int64_t ParamLong(const EventParams& params, std::size_t index, std::int64_t fallback) {
    if (index >= params.size()) return fallback;
    // The variant keeps the two widths apart, so both are tried: an int 5 reads as 5.
    if (const auto* wide = std::get_if<std::int64_t>(&params[index])) return *wide;
    if (const int* value = std::get_if<int>(&params[index])) return *value;
    return fallback;
}

std::string_view ParamText(const EventParams& params, std::size_t index,
                           std::string_view fallback) {
    if (index >= params.size()) return fallback;
    // The returned view points into `params`, which must outlive it.
    if (const auto* text = std::get_if<std::string>(&params[index])) return *text;
    return fallback;
}

}  // namespace linkfall
