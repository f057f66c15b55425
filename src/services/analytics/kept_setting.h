#pragma once
// A plain stored value the services cannot use is copied to a key of its own before it is
// replaced, so what was stored is never lost.

#include <chrono>
#include <string>
#include <string_view>

#include "frame/data_service.h"

namespace linkfall {

/// Stores `text` under the first free `<key>.kept-<UTC time>-<n>` key and returns that key.
std::string KeepSettingAside(IDataService& store, std::string_view key, std::string_view text,
                             std::chrono::system_clock::time_point when);

/// The plain value under `key` as text, whatever type it was stored as (empty when none).
std::string StoredText(IDataService& store, std::string_view key);

}  // namespace linkfall
