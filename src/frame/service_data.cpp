#include "frame/service_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace linkfall {
namespace {

// Shortest text that reads back as the same number, so logged totals can be compared as they
// are stored.
std::string Text(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

bool IsUsableStep(double step) {
    return std::isfinite(step) && step > 0.0;
}

// A hair of tolerance, in steps, keeps a total that lands on a multiple (0.28 + 0.02 against
// 0.3) from waiting one more impression for its rounding error.
constexpr double kStepTolerance = 1e-9;

// The next multiple of `step` above `rev`.
double NextMultiple(double step, double rev) {
    const double steps = std::trunc(std::max(rev, 0.0) / step + kStepTolerance);
    return step * (steps + 1.0);
}

// Keys stored by older builds may hold a step a rounding error away from today's (a float
// widened on the way out); such an entry is moved to the exact key so its history is kept.
void AdoptNearKey(std::map<double, double>& dict, double step) {
    if (dict.count(step) != 0) return;
    const double tolerance = step * 1e-6;
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        if (std::fabs(it->first - step) <= tolerance) {
            const double saved = it->second;
            dict.erase(it);
            dict.emplace(step, saved);
            return;
        }
    }
}

}  // namespace

RevMilestone::RevMilestone(std::string name, double stepUsd)
    : step(stepUsd), value(IsUsableStep(stepUsd) ? stepUsd : 0.0), eventName(std::move(name)) {}

void RevMilestone::InitRev(double savedRev) {
    if (!IsUsableStep(step)) return;
    if (!std::isfinite(savedRev)) {
        engine::Log::Warning("Init Rev: " + eventName +
                             " has a stored revenue that is not a "
                             "number; starting from 0");
        savedRev = 0.0;
    }
    value = NextMultiple(step, savedRev);
    // Information, not warnings: every start sets up every milestone.
    engine::Log::Info("Init Rev:" + eventName);
    engine::Log::Info("Init Last Rev:" + Text(savedRev));
    engine::Log::Info("Init new milestone:" + Text(value));
}

bool RevMilestone::IsEnoughRev(double revCheck) {
    if (!IsUsableStep(step) || !(value <= revCheck + step * kStepTolerance)) return false;
    value = NextMultiple(step, revCheck);
    engine::Log::Info(eventName + " new milestone: " + Text(value));
    return true;
}

double RevMilestone::RaiseRev(double rev, double lastRev) const {
    const double valueToSum = rev - lastRev;
    engine::Log::Info(eventName + " lastRev: " + Text(lastRev));
    engine::Log::Info(eventName + " valueToSum: " + Text(valueToSum));
    return valueToSum;
}

void ServiceData::Init(const std::vector<RevMilestone>* centMilestones,
                       PushEventAction pushEventAction) {
    m_PushEventAction = std::move(pushEventAction);
    if (m_ListSetup.empty()) {
        m_ListSetup = {
            RevMilestone("rev_all_ad_1_cent", 0.01),  RevMilestone("rev_all_ad_5_cent", 0.05),
            RevMilestone("rev_all_ad_10_cent", 0.1),  RevMilestone("rev_all_ad_50_cent", 0.5),
            RevMilestone("rev_all_ad_100_cent", 1.0),
        };
    }
    InitRevMilestone(centMilestones);
}

void ServiceData::SetDictEventParam(std::string_view eventName, EventParamProvider provider) {
    if (!provider) return;
    dictCustomParams.insert_or_assign(std::string(eventName), std::move(provider));
}

void ServiceData::OnAdRevenue(AdsEnum adType, double revenue) {
    // A zero, negative or broken amount would only spoil the totals every later report sums.
    if (!std::isfinite(revenue) || revenue <= 0.0) {
        engine::Log::Warning("Ad revenue " + Text(revenue) + " ignored: not a positive amount");
        return;
    }
    revTotalAd += revenue;
    switch (adType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            revBannerAd += revenue;
            engine::Log::Info("Rev Banner:" + Text(revBannerAd));
            break;
        case AdsEnum::INTERSTITIAL:
            revInterAd += revenue;
            revInterNReward += revenue;
            engine::Log::Info("Rev Inter:" + Text(revInterAd));
            engine::Log::Info("Rev Reward & Inter:" + Text(revInterNReward));
            break;
        case AdsEnum::REWARD:
            revRewardAd += revenue;
            revInterNReward += revenue;
            engine::Log::Info("Rev Reward:" + Text(revRewardAd));
            engine::Log::Info("Rev Reward & Inter:" + Text(revInterNReward));
            break;
    }
    engine::Log::Info("Total Rev:" + Text(revTotalAd));

    for (RevMilestone& milestone : ListRevMilestones) {
        if (!milestone.IsEnoughRev(revTotalAd)) continue;
        double& lastRev = dictMilestoneCentRev[milestone.step];
        const double valueToSum = milestone.RaiseRev(revTotalAd, lastRev);
        lastRev = revTotalAd;
        if (m_PushEventAction) {
            m_PushEventAction(milestone.eventName, static_cast<float>(valueToSum), nullptr);
        }
    }
}

double ServiceData::GetRevAd(RevAdType type) const {
    switch (type) {
        case RevAdType::BANNER:
            return revBannerAd;
        case RevAdType::INTER:
            return revInterAd;
        case RevAdType::REWARD:
            return revRewardAd;
        case RevAdType::INTER_N_REWARD:
            return revInterNReward;
    }
    engine::Log::Error("No revenue kept for ad kind " + std::to_string(static_cast<int>(type)));
    return 0.0;
}

std::map<int, double>& ServiceData::GetDictMilestoneAd(RevAdType type) {
    switch (type) {
        case RevAdType::BANNER:
            return dictMilestoneBanner;
        case RevAdType::INTER:
            return dictMilestoneInter;
        case RevAdType::REWARD:
            return dictMilestoneReward;
        case RevAdType::INTER_N_REWARD:
            return dictMilestoneRewardNInter;
    }
    // A kind no record keeps (a number cast from a bad table): a scratch map, so nothing stored
    // is written with another kind's history.
    engine::Log::Error("No count milestones kept for ad kind " +
                       std::to_string(static_cast<int>(type)));
    static std::map<int, double> scratch;
    scratch.clear();
    return scratch;
}

std::string_view ServiceData::GetPrefixEvent(RevAdType type) {
    switch (type) {
        case RevAdType::BANNER:
            return "rev_banner_";
        case RevAdType::INTER:
            return "rev_inter_";
        case RevAdType::REWARD:
            return "rev_reward_";
        case RevAdType::INTER_N_REWARD:
            return "rev_inter_n_reward_";
    }
    return "";
}

double ServiceData::GetValueToSumRevAd(RevAdType type, int milestone) {
    return GetRevAd(type) - GetDictMilestoneAd(type)[milestone];
}

void ServiceData::SetValueToSumRevAd(RevAdType type, int milestone) {
    GetDictMilestoneAd(type)[milestone] = GetRevAd(type);
}

double ServiceData::GetRevFBPurchaseValueToSum() {
    engine::Log::Info("Last Rev For Purchase:" + Text(lastRevFBPurchase));
    const double valueToSum = revTotalAd - lastRevFBPurchase;
    lastRevFBPurchase = revTotalAd;
    engine::Log::Info("Value to sum purchase:" + Text(valueToSum));
    return valueToSum;
}

void ServiceData::InitRevMilestone(const std::vector<RevMilestone>* table) {
    const std::vector<RevMilestone>& source = table ? *table : m_ListSetup;
    std::vector<RevMilestone> milestones;
    milestones.reserve(source.size());
    for (const RevMilestone& entry : source) {
        // A step of zero or less would never move its threshold and fire on every impression.
        if (!IsUsableStep(entry.step)) {
            engine::Log::Warning("Cent milestone " + entry.eventName + " dropped: step " +
                                 Text(entry.step) + " is not a positive amount");
            continue;
        }
        RevMilestone milestone(entry.eventName, entry.step);
        AdoptNearKey(dictMilestoneCentRev, milestone.step);
        milestone.InitRev(dictMilestoneCentRev.try_emplace(milestone.step, 0.0).first->second);
        milestones.push_back(std::move(milestone));
    }
    ListRevMilestones = std::move(milestones);
}

}  // namespace linkfall
