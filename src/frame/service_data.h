#pragma once
// The services' persisted record. It lives here, beside the player record, because the
// player record's no-ads flag reads and writes it; the services layer loads, saves and
// updates it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "frame/ad_types.h"
#include "frame/analytic_params.h"

namespace linkfall {

/// How the world-time client treats the server.
enum class TimeCheckType {
    AllOffline = 0,  ///< never ask the server; device time; always success
    AllOnline = 1,   ///< ask the server; success only when it answered
    Mix = 2,         ///< ask the server; success even when it did not answer
};

/// A revenue milestone on the ad revenue total: fires each time the total crosses a further
/// multiple of `step`.
struct RevMilestone {
    double step = 0.0;   ///< USD
    double value = 0.0;  ///< USD, the next threshold
    std::string eventName;

    RevMilestone() = default;
    RevMilestone(std::string name, double stepUsd);

    /// Sets the next threshold above the revenue at which this milestone last fired.
    void InitRev(double savedRev);
    /// Whether `revCheck` reached the threshold; if so the threshold moves past it.
    bool IsEnoughRev(double revCheck);
    /// The revenue earned since this milestone last fired.
    double RaiseRev(double rev, double lastRev) const;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("step", &RevMilestone::step),
                               Field("value", &RevMilestone::value),
                               Field("eventName", &RevMilestone::eventName));
    }
};

/// Pushes one analytics event through the services hub (name, value, parameters or none).
using PushEventAction = std::function<void(std::string_view, float, AnalyticParams*)>;
/// Extra parameters for one event name.
using EventParamProvider = std::function<AnalyticParams()>;

struct ServiceData {
    bool isNoAds = false;  ///< ads switched off (no banner, no interstitial)
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    double revTotalAd = 0.0;  ///< USD, all ad kinds
    double revInterAd = 0.0;
    std::map<int, double> dictMilestoneInter;
    double revRewardAd = 0.0;
    std::map<int, double> dictMilestoneReward;
    double revBannerAd = 0.0;
    std::map<int, double> dictMilestoneBanner;
    double revInterNReward = 0.0;
    std::map<int, double> dictMilestoneRewardNInter;
    double lastRevFBPurchase = 0.0;
    std::map<double, double> dictMilestoneCentRev;
    std::vector<RevMilestone> ListRevMilestones;  ///< rebuilt at every start

    // Not stored.
    std::map<std::string, EventParamProvider, std::less<>> dictCustomParams;
    PushEventAction m_PushEventAction;
    std::vector<RevMilestone> m_ListSetup;  ///< built-in cent milestones

    /// Sets the push action, creates missing count-milestone maps and builds the cent
    /// milestones from `centMilestones` (null: the built-in ones).
    void Init(const std::vector<RevMilestone>* centMilestones, PushEventAction pushEventAction);
    /// Sets or replaces the provider of extra parameters for an event; a missing one is
    /// ignored.
    void SetDictEventParam(std::string_view eventName, EventParamProvider provider);

    /// One paid impression: totals, then the cent milestones it crossed.
    void OnAdRevenue(AdsEnum adType, double revenue);
    double GetRevAd(RevAdType type) const;
    std::map<int, double>& GetDictMilestoneAd(RevAdType type);
    static std::string_view GetPrefixEvent(RevAdType type);
    /// The kind's revenue since count milestone `milestone` last fired.
    double GetValueToSumRevAd(RevAdType type, int milestone);
    /// Marks count milestone `milestone` as fired at the kind's revenue now.
    void SetValueToSumRevAd(RevAdType type, int milestone);
    /// The total revenue since the last purchase report, which it then marks.
    double GetRevFBPurchaseValueToSum();
    /// Builds ListRevMilestones from `table` (null: m_ListSetup).
    void InitRevMilestone(const std::vector<RevMilestone>* table);

    static auto JsonFields() {
        using engine::json::Field;
        using S = ServiceData;
        return std::make_tuple(
            Field("isNoAds", &S::isNoAds), Field("timeCheckType", &S::timeCheckType),
            Field("revTotalAd", &S::revTotalAd), Field("revInterAd", &S::revInterAd),
            Field("dictMilestoneInter", &S::dictMilestoneInter),
            Field("revRewardAd", &S::revRewardAd),
            Field("dictMilestoneReward", &S::dictMilestoneReward),
            Field("revBannerAd", &S::revBannerAd),
            Field("dictMilestoneBanner", &S::dictMilestoneBanner),
            Field("revInterNReward", &S::revInterNReward),
            Field("dictMilestoneRewardNInter", &S::dictMilestoneRewardNInter),
            Field("lastRevFBPurchase", &S::lastRevFBPurchase),
            Field("dictMilestoneCentRev", &S::dictMilestoneCentRev),
            Field("ListRevMilestones", &S::ListRevMilestones));
    }
};

}  // namespace linkfall
