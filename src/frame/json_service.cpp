/*
 * Connects the record templates of the JSON interface to the engine's writer and parser; text that
 * does not parse is logged and comes back as null.
 */
#include "frame/json_service.h"

namespace linkfall {

std::string JsonDotNetModule::Write(const engine::json::Json& json) {
    return engine::json::Dump(json);
}

std::optional<engine::json::Json> JsonDotNetModule::Read(std::string_view text) {
    std::string error;
    std::optional<engine::json::Json> json = engine::json::Parse(text, &error);
    if (!json) engine::Log::Warning("Stored JSON does not read: " + error);
    return json;
}

}  // namespace linkfall
