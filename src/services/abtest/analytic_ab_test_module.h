#pragma once
// The A/B-test module over the plain stored settings: a test's drawn variant index is stored
// under its key name, the version code under "Ver" + key name, and neither is drawn again.

#include <functional>
#include <map>
#include <string>

#include "frame/data_service.h"
#include "services/abtest/ab_test_random.h"
#include "services/abtest/analytic_ab_test_service.h"

namespace linkfall {

class AnalyticABTestModule final : public IAnalyticABTestService {
public:
    /// `data` gives the plain stored-settings service (looked up at each use, as the store
    /// may be replaced); `random` draws the variants.
    AnalyticABTestModule(std::function<IDataService&()> data, IABTestRandom& random);

    void SetUpABTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                     const std::function<void(std::string_view)>& actionLog) override;
    int GetValue(std::string_view keyName, int defaultValue) override;
    bool HasValue(std::string_view keyName) override;
    bool IsRegistered(std::string_view keyName) const override;
    bool HasInvalidRecord() const override { return m_HasInvalid; }

private:
    /// The authoring checks, each failure logged; false when any failed.
    bool Check(const ABTestConfig& config) const;
    /// The test's date and every variant's number must read, or the test is left out.
    bool CheckDateAndVersions(const ABTestConfig& config) const;

    std::function<IDataService&()> m_Data;
    IABTestRandom& m_Random;
    std::map<std::string, ABTestConfig, std::less<>> m_Configs;
    bool m_HasInvalid = false;
};

}  // namespace linkfall
