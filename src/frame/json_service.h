#pragma once
// Turning records into JSON text and back, for everything the game stores as an object.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/json_record.h"
#include "engine/base/log.h"

namespace linkfall {

class IJsonService {
public:
    virtual ~IJsonService() = default;

    /// The record as JSON text, members in declaration order.
    template <class T>
    std::string ToJson(const T& obj) {
        return Write(engine::json::ToJson(obj));
    }

    /// A default-constructed record with every member present in the text set; null when
    /// the text is not a JSON object. Members that do not fit keep their defaults and are
    /// logged by name (never with their values), or go to `problems` when it is given.
    template <class T>
    std::optional<T> FromJson(std::string_view json, engine::json::ReadReport* problems = nullptr) {
        std::optional<engine::json::Json> parsed = Read(json);
        if (!parsed) return std::nullopt;
        T obj{};
        engine::json::ReadReport report;
        if (!engine::json::FromJson(*parsed, obj, &report)) return std::nullopt;
        if (problems) {
            *problems = std::move(report);
        } else if (!report.Ok()) {
            engine::Log::Warning("Stored record read with defaults for: " + report.Text());
        }
        return obj;
    }

protected:
    virtual std::string Write(const engine::json::Json& json) = 0;
    virtual std::optional<engine::json::Json> Read(std::string_view text) = 0;
};

/// The JSON service in use: compact text; absent members keep their defaults, unknown ones
/// are ignored, enumerations are numbers and absent texts are null.
class JsonDotNetModule final : public IJsonService {
protected:
    std::string Write(const engine::json::Json& json) override;
    std::optional<engine::json::Json> Read(std::string_view text) override;
};

}  // namespace linkfall
