#pragma once
// The report's small fixture: two sessions of Facebook's lines over a rotation, with one
// broken line and hostile names, and a few Firebase and Adjust lines.

#include <filesystem>

namespace linkfall::report::testing {

inline const std::filesystem::path kFixtureDataDir =
    std::filesystem::path(LINKFALL_SOURCE_DIR) / "tests" / "tools" / "report" / "fixture";
inline const std::filesystem::path kFixtureAnalytics = kFixtureDataDir / "analytics";

}  // namespace linkfall::report::testing
