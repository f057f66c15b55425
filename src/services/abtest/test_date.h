#pragma once
// One authored test placed in time while the tests are applied, and the rules that decide,
// from the current test, which tests' results stand and whether its own variant applies.

#include <functional>
#include <map>

#include "content/ab_test_config.h"

namespace linkfall {

/// From a date to an optional check (test date, version) answering whether the test still
/// runs; a date without a check concludes every test on or before it.
using ABOverrideDates = std::map<int, std::function<bool(int date, int version)>>;

/// The game's override dates: 20220804, 20220925, 20221109 and 20221210, without checks.
const ABOverrideDates& BuiltInOverrideDates();

struct TestDate {
    const ABTestConfig* config = nullptr;
    int date = 0;     ///< yyyymmdd, from the key name
    int version = 0;  ///< the current test's variant number

    /// Walks the override dates from the latest down: the first on or after this test's date
    /// whose check is missing or answers false is `overrideDate`. -1 and false when none is.
    bool IsOverrideResult(const ABOverrideDates& overrides, int& overrideDate) const;
    /// Whether this test's result stands with `curTest` current.
    bool IsApplyResult(const TestDate& curTest, int overrideDate) const;
    /// Whether the current test's own variant applies.
    bool IsApplyUpdate(int overrideDate) const;
};

}  // namespace linkfall
