#pragma once
// The A/B controller: on the host's first frame it picks the current test (the latest one
// this device has a variant for, or the one the developer forced), puts a fresh run-time
// record in place, writes the concluded tests' results and the current variant into it and
// raises "GamePlay.APPLY_AB_TEST".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ab_test_config.h"
#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace linkfall {

class IAnalyticABTestService;

class ABTestController : public _BaseBehaviour, public IEventReciever, public IBaseStart {
public:
    /// Secure key: the key name of the test forced from the developer panel.
    static constexpr std::string_view kForceSetABKey = "ForceSetAB";
    static constexpr std::string_view kNoForceSet = "No Force Set";

    /// A developer-panel dropdown: its options and the selected one.
    struct Dropdown {
        std::string label;
        std::vector<std::string> options;
        int selected = 0;
    };

    void OnStart() override;
    void OnEventReciever(std::string_view, const EventParams&) override {}

    /// Applies the tests with the record at `abIndex` as the current test.
    void ApplyAbTest(int abIndex);
    /// The first test's result: interstitials 30 seconds apart.
    void ResultAllAbTest();
    /// Keeps the variant dropdown in step with the current test.
    void AddCheatCodeVersionAB(const ABTestConfig& config, int abIndex, int abValue);

    /// Developer panel: forces the test `keyName` (kept for later launches) and applies it.
    void ChooseTest(std::string_view keyName);
    /// Developer panel: stores variant `v` for the current test and applies it again.
    void ChooseVariant(int v);

    /// The test dropdown ("AB Test Config") and the variant dropdown ("AB Test Version").
    const Dropdown& TestDropdown() const { return m_TestDropdown; }
    const Dropdown& VersionDropdown() const { return m_VersionDropdown; }
    /// The index of the current test among the records; -1 before one is applied.
    int CurrentIndex() const { return m_CurrentIndex; }

private:
    const std::vector<ABTestConfig>& Configs() const;
    IAnalyticABTestService* Service() const;
    /// The record's date, when its key name has one.
    std::optional<int> DateOf(int index) const;
    /// The run-time record is final: the developer's early writes land on it, then the event.
    void Finish();

    int m_CurrentIndex = -1;
    std::optional<int> m_ForcedVariant;  ///< the run override's variant, for its test only
    int m_ForcedIndex = -1;
    Dropdown m_TestDropdown;
    Dropdown m_VersionDropdown;
};

}  // namespace linkfall
