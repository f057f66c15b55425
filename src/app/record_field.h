#pragma once
// Writing one field of a record by name, for the script's `set` command: the value is JSON
// text ("5", "true", "[0, 21]"), or a bare word taken as text.

#include <string>
#include <string_view>

#include "engine/base/json_record.h"

namespace linkfall {

/// Sets `field` of `record` from `valueText`; false with `error` naming the field and what
/// was wrong. The record is unchanged on failure.
template <class T>
bool SetRecordField(T& record, std::string_view field, std::string_view valueText,
                    std::string* error) {
    engine::json::Json current = engine::json::ToJson(record);
    if (!current.contains(std::string(field))) {
        *error = "no field '" + std::string(field) + "'";
        return false;
    }
    std::string parseError;
    std::optional<engine::json::Json> value = engine::json::Parse(valueText, &parseError);
    if (!value) value = engine::json::Json(std::string(valueText));
    engine::json::Json patch = engine::json::Json::object();
    patch[std::string(field)] = *value;
    T updated = record;
    engine::json::ReadReport report;
    engine::json::FromJson(patch, updated, &report);
    if (!report.Ok()) {
        *error = report.Text();
        return false;
    }
    record = std::move(updated);
    return true;
}

}  // namespace linkfall
