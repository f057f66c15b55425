// The hub's A/B side: the module over the plain stored settings, and every authored test
// registered at start-up with its drawn variant reported to analytics.

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "services/abtest/ab_test_force.h"
#include "services/abtest/ab_test_random.h"
#include "services/abtest/analytic_ab_test_module.h"
#include "services/services_controller.h"

namespace linkfall {

void ServicesController::InitABTest() {
    m_ABTest = std::make_unique<AnalyticABTestModule>(
        []() -> IDataService& { return StoredSettings::Get().DataNormal(); }, ABTestRandom());
}

void ServicesController::SetUpAbTests() {
    const std::optional<ABTestForce> force =
        ParseABTestForce(PoolData::Get<Settings>().abTestForce);
    // A run with the tests off draws nothing either, so its data folder holds no variant.
    if (force && force->off) return;
    for (const ABTestConfig& entry : config.abTestConfigs) SetUpAbTest(entry, 1);
    if (m_ABTest && m_ABTest->HasInvalidRecord() && !IsEditor()) {
        // A release must not run with a broken test table: the game stops here, cleanly.
        engine::Log::Error("AB test records are broken (see above); the game stops");
        engine::Application::Quit();
    }
}

void ServicesController::SetUpAbTest(const ABTestConfig& abTest, int versionCode) {
    if (!m_ABTest) return;
    std::weak_ptr<int> alive = m_Alive;
    m_ABTest->SetUpABTest(abTest, versionCode, m_IsNewInstall,
                          [this, alive, key = abTest.KeyName](std::string_view variant) {
                              if (alive.expired()) return;
                              engine::Log::Info("AB Test event:" + std::string(variant));
                              AnalyticParams param;
                              param["version"] = std::string(variant);
                              PushEvent(key, 1.0f, &param);
                              SetUserProperty("AB_Version", variant);
                          });
}

}  // namespace linkfall
