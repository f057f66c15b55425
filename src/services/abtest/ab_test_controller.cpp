/*
 * Chooses the current A/B test at start-up and turns it into switches on the run-time game record.
 * OnStart settles on an index and hands it to ApplyAbTest, which the developer panel's ChooseTest
 * and ChooseVariant also call after storing their choice. ApplyAbTest starts from a new GameData,
 * writes the concluded tests' results, then the current variant, and ends in Finish, which raises
 * the event. Records and built-in actions are matched by position, so both lists must keep the
 * same order and length.
 */
#include "services/abtest/ab_test_controller.h"

#include <memory>

#include "engine/base/log.h"
#include "frame/ab_test_applied.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "services/abtest/ab_test_actions.h"
#include "services/abtest/ab_test_force.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/abtest/test_date.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

const std::vector<ABTestConfig> kNoConfigs;

}  // namespace

const std::vector<ABTestConfig>& ABTestController::Configs() const {
    const ServicesController* hub = PoolData::TryGet<ServicesController>();
    return hub ? hub->config.abTestConfigs : kNoConfigs;
}

IAnalyticABTestService* ABTestController::Service() const {
    ServicesController* hub = PoolData::TryGet<ServicesController>();
    return hub ? hub->ABTest() : nullptr;
}

// An index outside the records counts as undated, so once a date comes back the index is also
// valid for Configs().
std::optional<int> ABTestController::DateOf(int index) const {
    const std::vector<ABTestConfig>& configs = Configs();
    if (index < 0 || index >= static_cast<int>(configs.size())) return std::nullopt;
    return ABTestDate(configs[static_cast<std::size_t>(index)].KeyName);
}

void ABTestController::OnStart() {
    std::optional<ABTestForce> force = ParseABTestForce(PoolData::Get<Settings>().abTestForce);
    if (!force) force.emplace();  // the settings check refuses a malformed one already
    if (force->off) {
        engine::Log::Info("AB tests are off for this run (abTestForce none)");
        Finish();
        return;
    }

    const std::vector<ABTestConfig>& configs = Configs();
    IAnalyticABTestService* service = Service();
    const int count = static_cast<int>(configs.size());
    int chosen = -1;
    // Each hit overwrites the one before: with variants stored for records 2 and 5, chosen ends at
    // 5.
    if (service) {
        for (int i = 0; i < count; ++i) {
            if (DateOf(i) && service->HasValue(configs[static_cast<std::size_t>(i)].KeyName))
                chosen = i;
        }
    }
    const auto lastNamed = [&](std::string_view key) {
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (DateOf(i) && configs[static_cast<std::size_t>(i)].KeyName == key) found = i;
        }
        return found;
    };
    // Later choices beat earlier ones: the panel's stored key replaces the scan's pick, and the
    // run override below replaces both. A key that names no dated record changes nothing.
    if (ServicesController* hub = PoolData::TryGet<ServicesController>()) {
        const std::string forced = hub->DataSecure().GetString(kForceSetABKey, kNoForceSet);
        if (const int found = lastNamed(forced); found >= 0) chosen = found;
    }
    if (!force->keyName.empty()) {
        const int found = lastNamed(force->keyName);
        if (found >= 0) {
            chosen = found;
            m_ForcedVariant = force->variant;
            m_ForcedIndex = found;
        } else {
            engine::Log::Warning("abTestForce names no A/B test: " + force->keyName);
        }
    }

    if (chosen < 0) {
        engine::Log::Error("No AB Test");
        ResultAllAbTest();
        Finish();
        return;
    }

    m_TestDropdown.label = "AB Test Config";
    m_TestDropdown.options.clear();
    // Undated records are listed too, so that a dropdown position equals a record index.
    for (const ABTestConfig& config : configs) m_TestDropdown.options.push_back(config.KeyName);
    m_TestDropdown.selected = chosen;
    ApplyAbTest(chosen);
}

void ABTestController::ApplyAbTest(int abIndex) {
    // A new record drops the switches of a test applied earlier, and the references must be taken
    // after the swap. PlayerData is not replaced, so what actions write there remains.
    PoolData::Set<GameData>(std::make_unique<GameData>());
    ABTarget target{PoolData::Get<GameData>(), PoolData::Get<PlayerData>()};

    const std::vector<ABTestConfig>& configs = Configs();
    const std::optional<int> currentDate = DateOf(abIndex);
    if (!currentDate) {
        engine::Log::Error("ApplyAbTest found no AB test");
        Finish();
        return;
    }
    const ABTestConfig& current = configs[static_cast<std::size_t>(abIndex)];
    IAnalyticABTestService* service = Service();
    int v = service ? service->GetValue(current.KeyName, 0) : 0;
    const int variants = static_cast<int>(current.ListEventsAB.size());
    // The run's variant wraps instead of failing: 5 with three variants gives 5 % 3 = 2.
    if (m_ForcedVariant && abIndex == m_ForcedIndex && variants > 0)
        v = *m_ForcedVariant % variants;
    if (v < 0 || v >= variants) v = 0;
    const std::string variantName =
        variants > 0 ? current.ListEventsAB[static_cast<std::size_t>(v)] : std::string();

    std::vector<TestDate> dates;
    TestDate cur{&current, *currentDate, ABVariantNumber(variantName).value_or(0)};
    const std::span<const ABTestActions> actions = BuiltInABTests();
    // actions[i] is read for record i below, so unequal lengths could pair the wrong actions or
    // read past the end.
    if (actions.size() != configs.size()) {
        engine::Log::Error("List Update AB Action Not Equal List AB Test");
        Finish();
        return;
    }
    m_CurrentIndex = abIndex;

    int overrideDate = -1;
    // The returned bool is not needed, since overrideDate is -1 when no override applies. A
    // current test dated 20220901 gets 20221210: results up to that date stand and its own update
    // is skipped. One dated 20230105 gets -1: only earlier tests' results stand and its update
    // runs.
    cur.IsOverrideResult(BuiltInOverrideDates(), overrideDate);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const std::optional<int> date = ABTestDate(configs[i].KeyName);
        // A record whose key holds no date was left out at registration: it has no place.
        if (!date) continue;
        const TestDate test{&configs[i], *date, 0};
        if (test.IsApplyResult(cur, overrideDate) && actions[i].result) actions[i].result(target);
    }
    // Runs after the results, so the current variant wins where both write the same flag.
    if (cur.IsApplyUpdate(overrideDate) && actions[static_cast<std::size_t>(abIndex)].update) {
        actions[static_cast<std::size_t>(abIndex)].update(target, v);
    }
    ResultAllAbTest();
    AddCheatCodeVersionAB(current, abIndex, v);
    target.game.abVersion = cur.version;
    Finish();
}

void ABTestController::ResultAllAbTest() {
    ABTarget target{PoolData::Get<GameData>(), PoolData::Get<PlayerData>()};
    ResultFullAdsDelay(target);
}

void ABTestController::AddCheatCodeVersionAB(const ABTestConfig& config, int abIndex, int abValue) {
    m_VersionDropdown.label = "AB Test Version";
    m_VersionDropdown.options = config.ListEventsAB;
    m_VersionDropdown.selected = abValue;
    m_TestDropdown.selected = abIndex;
}

void ABTestController::ChooseTest(std::string_view keyName) {
    const std::vector<ABTestConfig>& configs = Configs();
    for (int i = static_cast<int>(configs.size()) - 1; i >= 0; --i) {
        if (configs[static_cast<std::size_t>(i)].KeyName != keyName) continue;
        if (ServicesController* hub = PoolData::TryGet<ServicesController>()) {
            hub->DataSecure().SetString(kForceSetABKey, keyName);
        }
        m_ForcedVariant.reset();
        ApplyAbTest(i);
        return;
    }
}

// Without an applied test there is no key to store under, so the call does nothing. v is stored
// unchecked; ApplyAbTest brings what it reads back into range.
void ABTestController::ChooseVariant(int v) {
    const std::vector<ABTestConfig>& configs = Configs();
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(configs.size())) return;
    if (ServicesController* hub = PoolData::TryGet<ServicesController>()) {
        hub->DataNormal().SetInt(configs[static_cast<std::size_t>(m_CurrentIndex)].KeyName, v);
    }
    // A forced variant would win over the one just stored.
    m_ForcedVariant.reset();
    ApplyAbTest(m_CurrentIndex);
    ResultAllAbTest();
}

void ABTestController::Finish() {
    // Applied runs before the event, so listeners find the record with the early writes on it.
    PoolData::Get<ABTestApplied>().Applied(PoolData::Get<GameData>());
    EventController::CallEvent(GameEvents::APPLY_AB_TEST);
}

}  // namespace linkfall
