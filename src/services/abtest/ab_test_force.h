#pragma once
// The developer's run override of the A/B tests (the `abTestForce` setting): "" draws and
// applies as authored, "none" applies no test at all (the run keeps the default flags),
// "KEY" makes the test KEY the current one, "KEY=V" also gives it variant V for this run.

#include <optional>
#include <string>
#include <string_view>

namespace linkfall {

struct ABTestForce {
    bool off = false;
    std::string keyName;  ///< empty: no test forced
    std::optional<int> variant;
};

/// The override the text names; nothing when it is malformed.
std::optional<ABTestForce> ParseABTestForce(std::string_view text);

}  // namespace linkfall
