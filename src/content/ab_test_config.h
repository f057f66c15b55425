#pragma once
// One authored A/B test: its key (ending in the test's date), whether variants are drawn, and
// the variants with their draw weights.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/json_record.h"

namespace linkfall {

struct ABTestConfig {
    /// Test key; its last '_'-separated part is the test date, yyyymmdd.
    std::string KeyName;
    /// Variants are drawn for this test.
    bool IsActive = false;
    /// Variants are drawn only on a new install.
    bool IsOnlyNewInstall = false;
    /// Variant names, normally KeyName + "_v" + number; the number follows the last 'v'.
    std::vector<std::string> ListEventsAB;
    /// Draw weights, one per variant.
    std::vector<int> ListRandomRatio;

    /// Authoring aid: one weight of 1 per variant, and every variant after the first renamed
    /// "{KeyName}_v{n}" counting on from the first variant's number.
    void SetupAB();

    static auto JsonFields() {
        using engine::json::Field;
        using A = ABTestConfig;
        return std::make_tuple(Field("KeyName", &A::KeyName), Field("IsActive", &A::IsActive),
                               Field("IsOnlyNewInstall", &A::IsOnlyNewInstall),
                               Field("ListEventsAB", &A::ListEventsAB),
                               Field("ListRandomRatio", &A::ListRandomRatio));
    }
};

/// What makes each record of a test table unusable (a blank or repeated key name, a blank or
/// repeated variant name, weights that do not match the variants or sum to 0), one text per
/// problem with the record's index.
std::vector<std::pair<int, std::string>> ABTestTableProblems(
    const std::vector<ABTestConfig>& tests);

/// The date at the end of a key name (the part after the last '_') as yyyymmdd, when it is
/// eight digits making a calendar date from 1900 on; nothing otherwise.
std::optional<int> ABTestDate(std::string_view keyName);

/// The number after the last letter 'v' of a variant name, when it is one (digits only, at
/// most nine); nothing otherwise.
std::optional<int> ABVariantNumber(std::string_view variantName);

}  // namespace linkfall
