#pragma once
// The services hub's A/B service: it checks and registers the authored tests, draws each
// test's variant once per device and answers which variant a test has.

#include <functional>
#include <string_view>

#include "content/ab_test_config.h"

namespace linkfall {

class IAnalyticABTestService {
public:
    virtual ~IAnalyticABTestService() = default;

    /// Checks and registers one test and draws its variant when due; `actionLog` gets the
    /// name of a variant drawn now.
    virtual void SetUpABTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                             const std::function<void(std::string_view)>& actionLog) = 0;
    /// `defaultValue` for a test that is not registered; otherwise its stored variant index
    /// (0 when none is stored or the stored one is negative), modulo its variant count.
    virtual int GetValue(std::string_view keyName, int defaultValue) = 0;
    /// Whether the plain store holds a variant for the key.
    virtual bool HasValue(std::string_view keyName) = 0;
    /// Whether the test passed its checks and is registered.
    virtual bool IsRegistered(std::string_view keyName) const = 0;
    /// Whether a test was refused as broken (not for a bad date or version, which only
    /// leave that one test out).
    virtual bool HasInvalidRecord() const = 0;
};

}  // namespace linkfall
