/*
 * Checks each authored test, registers it and draws its variant once, keeping the index in the
 * plain store. SetUpABTest runs the checks, then registers, then draws only if the test is active,
 * open to this install and not yet stored. GetValue answers only for registered tests, so it needs
 * SetUpABTest to have run first, while HasValue looks at the store alone.
 */
#include "services/abtest/analytic_ab_test_module.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"

namespace linkfall {
namespace {

// An empty text counts as blank, as all_of holds for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void Fail(std::string_view message) {
    engine::Log::Error("AB " + std::string(message));
}

}  // namespace

AnalyticABTestModule::AnalyticABTestModule(std::function<IDataService&()> data,
                                           IABTestRandom& random)
    : m_Data(std::move(data)), m_Random(random) {}

// Goes on after a failure so that one run logs a record's further faults too; only an empty ratio
// list ends it early.
bool AnalyticABTestModule::Check(const ABTestConfig& config) const {
    bool ok = true;
    const std::string& key = config.KeyName;
    if (IsBlank(key)) {
        Fail("Key name is empty");
        ok = false;
    }
    if (m_Configs.contains(key)) {
        Fail("Duplicate key name: " + key);
        ok = false;
    }
    std::set<std::string, std::less<>> seen;
    for (const std::string& name : config.ListEventsAB) {
        if (IsBlank(name)) {
            Fail("event name is empty:" + key);
            ok = false;
        } else if (!seen.insert(name).second) {
            Fail("Duplicate event name:" + key);
            ok = false;
        }
    }
    if (config.ListEventsAB.size() != config.ListRandomRatio.size()) {
        Fail("Event array and ratio array are not same size:" + key);
        ok = false;
    }
    if (config.ListRandomRatio.empty()) {
        Fail("Sum ratio = 0:" + key);
        return false;
    }
    // Wider than int, so that large weights do not overflow the sum.
    long long sum = 0;
    for (std::size_t i = 0; i < config.ListRandomRatio.size(); ++i) {
        sum += config.ListRandomRatio[i];
        if (config.ListRandomRatio[i] == 0) {
            // The ratio list may be longer than the variant list here, since a size mismatch does
            // not end the check.
            const std::string name = i < config.ListEventsAB.size() ? config.ListEventsAB[i] : "";
            engine::Log::Warning("AB ratio = 0: " + key + "," + name + " (warning)");
        }
    }
    if (sum == 0) {
        Fail("Sum ratio = 0:" + key);
        ok = false;
    }
    return ok;
}

bool AnalyticABTestModule::CheckDateAndVersions(const ABTestConfig& config) const {
    // A test whose date does not read cannot be placed among the others, and a variant
    // without a number has no version to report: such a test is left out, the rest run.
    bool ok = true;
    if (!ABTestDate(config.KeyName)) {
        engine::Log::Warning("AB Test left out: its key name does not end in a date (_yyyymmdd): " +
                             config.KeyName);
        ok = false;
    }
    for (const std::string& name : config.ListEventsAB) {
        if (!ABVariantNumber(name)) {
            engine::Log::Warning("AB Test left out: variant '" + name + "' of " + config.KeyName +
                                 " has no number after its last 'v'");
            ok = false;
        }
    }
    return ok;
}

void AnalyticABTestModule::SetUpABTest(const ABTestConfig& config, int versionCode,
                                       bool isNewInstall,
                                       const std::function<void(std::string_view)>& actionLog) {
    // m_HasInvalid is set only here, so a test left out for its date or version does not raise it.
    if (!Check(config)) {
        m_HasInvalid = true;
        return;
    }
    if (!CheckDateAndVersions(config)) return;
    const std::string& key = config.KeyName;
    // Registered before the draw's conditions, so an inactive test still answers GetValue with its
    // stored index, or 0 when none is stored.
    m_Configs.emplace(key, config);

    IDataService& data = m_Data();
    if (!config.IsActive || config.ListEventsAB.empty()) return;
    if (config.IsOnlyNewInstall && !isNewInstall) return;
    // A stored index is kept, even if the weights have since changed.
    if (data.HasKey(key)) return;

    const int count = static_cast<int>(config.ListEventsAB.size());
    const int index = RatioPick(config.ListRandomRatio, count, m_Random) % count;
    data.SetInt(key, index);
    data.SetInt("Ver" + key, versionCode);
    // At once: a first run that is killed before its first pause must not draw again.
    if (!data.Save())
        engine::Log::Error("AB Test " + key + " could not be stored yet; it stays pending");
    if (actionLog) actionLog(config.ListEventsAB[static_cast<std::size_t>(index)]);
    engine::Log::Info("AB Test: " + key);
    engine::Log::Info("AB Value: " + std::to_string(index));
}

int AnalyticABTestModule::GetValue(std::string_view keyName, int defaultValue) {
    const auto found = m_Configs.find(keyName);
    if (found == m_Configs.end()) return defaultValue;
    const int stored = m_Data().GetInt(keyName, 0);
    // A tampered negative index would pick no variant at all: it reads as the first.
    if (stored < 0) return 0;
    // The count cannot be 0, because Check refuses an empty ratio list and lists of different
    // length. A stored 5 with three variants reads as 2.
    return stored % static_cast<int>(found->second.ListEventsAB.size());
}

// True also for an unregistered key that still has a stored index; GetValue then gives its
// default.
bool AnalyticABTestModule::HasValue(std::string_view keyName) {
    return m_Data().HasKey(keyName);
}

bool AnalyticABTestModule::IsRegistered(std::string_view keyName) const {
    return m_Configs.contains(keyName);
}

}  // namespace linkfall
