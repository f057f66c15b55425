#pragma once
// A record seen by the developer panel as named fields: what they hold now, as JSON, and how
// to write one back. The record is looked up at every press, so a replaced record is the one
// changed, never a stale one.

#include <functional>
#include <string>

#include "engine/base/json_record.h"

namespace linkfall {

struct CheatObjectFields {
    /// The record's fields now.
    std::function<engine::json::Json()> read;
    /// Writes the members of `patch`; false with `error` when a value does not fit, leaving
    /// the record as it was.
    std::function<bool(const engine::json::Json& patch, std::string& error)> write;
};

/// The fields of the record `get()` returns, through its JSON reflection.
template <class T, class Get>
CheatObjectFields FieldsOf(Get get) {
    return CheatObjectFields{[get] { return engine::json::ToJson(static_cast<const T&>(get())); },
                             [get](const engine::json::Json& patch, std::string& error) {
                                 T& record = get();
                                 T updated = record;
                                 engine::json::ReadReport report;
                                 engine::json::FromJson(patch, updated, &report);
                                 if (!report.Ok()) {
                                     error = report.Text();
                                     return false;
                                 }
                                 record = std::move(updated);
                                 return true;
                             }};
}

}  // namespace linkfall
