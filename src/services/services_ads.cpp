// The ad policy: interstitial pacing, rewarded requests, the banner and no-ads switches and
// the revenue follow-ups of the show events.
//
// Whatever the ad service does, a caller's close action runs exactly once per interstitial
// request and a reward is granted at most once per rewarded request: the level-end flow waits
// on the first, and the second pays out coins. Each request waiting for an answer is held by
// the hub alone; the callback handed to the service holds it weakly, so a second answer, an
// answer after a newer request, or one that outlives the hub finds nothing to run. A callback
// the service throws away unanswered (a replaced or broken service) answers its request as a
// failure on the next drain of the main-thread dispatcher.
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/render/screen.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_canvas.h"
#include "frame/service_data.h"
#include "frame/ui_group.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/ads/ads_service.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

constexpr std::string_view kShowFullAd = "show_full_ad";
constexpr std::string_view kShowRewardAd = "show_reward_ad";
/// Older installations kept the last reported revenue here; it is read once and deleted.
constexpr std::string_view kLastTotalRevKey = "ServicesController.LAST_TOTAL_REV";
constexpr float kLoadingLoopSeconds = 3.0f;
/// Show counts from this one on push no "inter_" / "reward_" event.
constexpr int kShowCountEventLimit = 100;
constexpr int kPurchaseReportEvery = 10;

void Run(const std::function<void()>& action) {
    if (action) action();
}

std::string Text(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

struct ServicesController::AdShowRequest {
    ServicesController* hub = nullptr;
    AdsEnum type = AdsEnum::INTERSTITIAL;
    std::function<void()> closeCallback;
    std::function<void()> canShowCallback;   ///< interstitial: it was shown
    std::function<void()> cantShowCallback;  ///< interstitial: it could not be shown
    std::function<void()> skipCallback;      ///< reward: not earned
    bool isResetInterCD = false;
};

namespace {

// Rides along with the callback handed to the ad service; when the service's last copy of it
// goes away while its request still waits, that request will never hear back.
struct DropGuard {
    std::weak_ptr<void> request;
    std::function<void()> onDropped;

    ~DropGuard() {
        if (request.expired() || !onDropped) return;
        // Not inside the service's own teardown: the caller's flow resumes on the next drain.
        engine::MainThreadDispatcher::Instance().PostLater(std::move(onDropped));
    }
};

}  // namespace

bool ServicesController::IsEditor() const {
    if (m_IsEditorOverride) return *m_IsEditorOverride;
    return platform::InstalledAdSdk() == nullptr;
}

int ServicesController::GetMilestone(int number) {
    if (number <= 0) return 0;
    int milestone = 10;
    for (int i = 0; i < 9 && number / milestone >= 10; ++i) milestone *= 10;
    return milestone;
}

bool ServicesController::IsCanShowFullAds() {
    return m_Ads && m_Ads->IsLoaded(AdsEnum::INTERSTITIAL);
}

void ServicesController::ShowFullAdsWithTime(float timeCondition,
                                             std::function<void()> closeCallback,
                                             std::function<void()> canShowCallback) {
    if (lastFullAdsTime >= 0.0f && RealtimeSinceStartup() - lastFullAdsTime < timeCondition) {
        Run(closeCallback);
        return;
    }
    ShowFullAds(std::move(closeCallback), std::move(canShowCallback), nullptr);
}

void ServicesController::ShowFullAdsWithTime(float timeCondition) {
    ShowFullAdsWithTime(timeCondition, nullptr, nullptr);
}

void ServicesController::ShowFullAds(std::function<void()> closeCallback,
                                     std::function<void()> canShowCallback,
                                     std::function<void()> cantShowCallback) {
    // An interstitial covers the screen, so a new request means the last one's answer is lost.
    if (m_PendingFullAd) {
        engine::Log::Warning("An interstitial never reported back; closing it as not shown");
        AbandonRequest(m_PendingFullAd);
    }
    if (IsEditor() || config.IsNoAds || Data().isNoAds || !IsCanShowFullAds()) {
        engine::Log::Info("show full ads");
        Run(closeCallback);
        return;
    }
    auto request = std::make_shared<AdShowRequest>();
    request->hub = this;
    request->type = AdsEnum::INTERSTITIAL;
    request->closeCallback = std::move(closeCallback);
    request->canShowCallback = std::move(canShowCallback);
    request->cantShowCallback = std::move(cantShowCallback);
    m_PendingFullAd = request;

    ShowRequest(std::move(request));
}

void ServicesController::FinishFullAds(const std::shared_ptr<AdShowRequest>& request,
                                       const AdsEventArgs& result) {
    if (m_PendingFullAd != request) return;
    m_PendingFullAd.reset();
    if (result.isSuccess) {
        PushEvent(kShowFullAd, 1.0f, nullptr);
        lastFullAdsTime = static_cast<float>(RealtimeSinceStartup());
        const int count = GetEventCount(kShowFullAd);
        const int milestone = GetMilestone(count);
        if (count > 0 && count < kShowCountEventLimit && milestone > 0 && count % milestone == 0) {
            PushEvent("inter_" + std::to_string(count), 1.0f, nullptr);
        }
        Run(request->canShowCallback);
    } else {
        Run(request->cantShowCallback);
    }
    Run(request->closeCallback);
}

void ServicesController::ShowRewardAds(std::function<void()> closeCallback,
                                       std::function<void()> skipCallback, bool isResetInterCD) {
    if (IsEditor() || config.IsNoAds) {
        Run(closeCallback);
        return;
    }
    engine::Log::Info("Show reward ads");
    if (m_PendingReward) {
        engine::Log::Warning("A rewarded ad never reported back; it grants nothing");
        AbandonRequest(m_PendingReward);
    }
    if (!m_Ads || !m_Ads->IsLoaded(AdsEnum::REWARD)) {
        Run(skipCallback);
        return;
    }
    auto request = std::make_shared<AdShowRequest>();
    request->hub = this;
    request->type = AdsEnum::REWARD;
    request->closeCallback = std::move(closeCallback);
    request->skipCallback = std::move(skipCallback);
    request->isResetInterCD = isResetInterCD;
    m_PendingReward = request;

    ShowRequest(std::move(request));
}

void ServicesController::FinishRewardAds(const std::shared_ptr<AdShowRequest>& request,
                                         const AdsEventArgs& result) {
    if (m_PendingReward != request) return;
    m_PendingReward.reset();
    if (result.isSuccess) {
        if (request->isResetInterCD) {
            lastFullAdsTime = static_cast<float>(RealtimeSinceStartup());
        }
        PushEvent(kShowRewardAd, 1.0f, nullptr);
        const int count = GetEventCount(kShowRewardAd);
        if (count > 0 && count < kShowCountEventLimit) {
            const int milestone = GetMilestone(count) / 2;
            if (milestone > 0 && count % milestone == 0) {
                PushEvent("reward_" + std::to_string(count), 1.0f, nullptr);
            }
        }
        if (!result.isSkip) {
            Run(request->closeCallback);
            return;
        }
    }
    Run(request->skipCallback);
}

void ServicesController::ShowRequest(std::shared_ptr<AdShowRequest> request) {
    const std::weak_ptr<AdShowRequest> weak = request;
    auto guard = std::make_shared<DropGuard>();
    guard->request = request;
    guard->onDropped = [weak] {
        if (auto pending = weak.lock()) pending->hub->AbandonRequest(pending);
    };
    const AdsEnum type = request->type;
    // Only the pending slot keeps the request alive from here on.
    request.reset();
    m_Ads->Show(type, [weak, guard](const AdsEventArgs& result) {
        auto pending = weak.lock();
        if (!pending) return;
        if (pending->type == AdsEnum::REWARD) {
            pending->hub->FinishRewardAds(pending, result);
        } else {
            pending->hub->FinishFullAds(pending, result);
        }
    });
}

void ServicesController::AbandonRequest(const std::shared_ptr<AdShowRequest>& request) {
    // A copy: the answer below clears the pending slot that `request` may refer to.
    const std::shared_ptr<AdShowRequest> keep = request;
    const AdsEventArgs failed(false, "no answer from the ad service");
    if (keep->type == AdsEnum::REWARD) {
        FinishRewardAds(keep, failed);
    } else {
        FinishFullAds(keep, failed);
    }
}

bool ServicesController::IsRewardReady() const {
    // As ShowRewardAds: without an SDK or with the configuration's switch, the reward is
    // granted at once, so the offer stays open.
    return IsEditor() || config.IsNoAds || (m_Ads && m_Ads->IsLoaded(AdsEnum::REWARD));
}

float ServicesController::BannerReserve() {
    if (IsEditor() || Data().isNoAds || !m_Ads) return 0.0f;
    const UIGroup* ui = PoolData::TryGet<UIGroup>();
    const float scale = ui != nullptr && ui->canvas != nullptr ? ui->canvas->ScaleFactor() : 1.0f;
    if (scale != m_BannerReserveScale) {
        m_BannerReserveScale = scale;
        m_BannerReserve = GetBannerHeight(scale);
    }
    return m_BannerReserve;
}

void ServicesController::SetActiveBanner(AdsEnum bannerType, bool isActive) {
    if (Data().isNoAds && isActive) return;
    if (!m_Ads) return;
    if (isActive) {
        m_Ads->Show(bannerType, nullptr);
    } else {
        m_Ads->Hide(bannerType);
    }
}

void ServicesController::ActiveNoAds(bool isActive) {
    Data().isNoAds = isActive;
    SaveData();
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

float ServicesController::GetBannerHeight(float canvasScale) {
    const float height = m_Ads ? m_Ads->GetBannerHeight() : 0.0f;
    engine::Log::Info("Banner scale:" + Text(canvasScale));
    engine::Log::Info("Banner height:" + Text(height));
    if (!std::isfinite(canvasScale) || canvasScale <= 0.0f) {
        engine::Log::Warning("Banner height asked for a canvas scale of " + Text(canvasScale) +
                             "; using 1");
        canvasScale = 1.0f;
    }
    const int width = engine::Screen::Width();
    const bool isTall =
        width > 0 &&
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) > 2.0f;
    const float factor = isTall ? 1.2f : 1.0f;
    // The desktop has no safe area, so its bottom edge is at 0.
    const float safeAreaBottom = 0.0f;
    return factor * (safeAreaBottom + height / canvasScale);
}

float ServicesController::GetValueToSum() {
    engine::KeyValueStore& store = engine::Prefs::Store();
    if (store.HasKey(kLastTotalRevKey)) {
        const float lastTotal = store.GetFloat(kLastTotalRevKey, 0.0f);
        if (std::isfinite(lastTotal)) {
            Data().lastRevFBPurchase = lastTotal;
        } else {
            engine::Log::Warning(std::string(kLastTotalRevKey) + " is not a number; ignored");
        }
        store.DeleteKey(kLastTotalRevKey);
    }
    return static_cast<float>(Data().GetRevFBPurchaseValueToSum());
}

float ServicesController::GetRevAllAd() {
    return static_cast<float>(Data().revTotalAd);
}

void ServicesController::SetRevAllAd(float value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("Total ad revenue " + Text(value) + " refused: not a number");
        return;
    }
    Data().revTotalAd = value;
}

void ServicesController::AfterShowEvent(std::string_view eventName) {
    const bool isFullAd = eventName == kShowFullAd;
    if (!isFullAd && eventName != kShowRewardAd) return;
    const int interCount = GetEventCount(kShowFullAd);
    const int rewardCount = GetEventCount(kShowRewardAd);
    const int showTotal = interCount + rewardCount;
    if (isFullAd) {
        PushCountMilestones(RevAdType::INTER, interCount);
    } else {
        PushCountMilestones(RevAdType::REWARD, rewardCount);
    }
    PushCountMilestones(RevAdType::INTER_N_REWARD, showTotal);

    if (showTotal <= 0 || showTotal % kPurchaseReportEvery != 0) return;
    platform::IFacebookSdk* facebook = platform::InstalledFacebookSdk();
    if (facebook == nullptr || !facebook->IsInitialized()) return;
    facebook->LogPurchase(GetValueToSum(), "USD");
}

void ServicesController::PushCountMilestones(RevAdType kind, int count) {
    if (count <= 0) return;
    const auto found = m_DictListMilestoneAd.find(kind);
    if (found == m_DictListMilestoneAd.end()) return;
    // A copy: the pushes below reach the analytics modules, which may set new milestones.
    const std::vector<int> milestones = found->second;
    ServiceData& data = Data();
    for (const int milestone : milestones) {
        if (milestone <= 0) {
            engine::Log::Warning("Count milestone " + std::to_string(milestone) +
                                 " is not a positive count; skipped");
            continue;
        }
        if (count % milestone != 0) continue;
        const std::string name =
            std::string(ServiceData::GetPrefixEvent(kind)) + std::to_string(milestone);
        const double valueToSum = data.GetValueToSumRevAd(kind, milestone);
        engine::Log::Info(name + " valueToSum:" + Text(valueToSum));
        engine::Log::Info(name + " lastRev:" + Text(data.GetDictMilestoneAd(kind)[milestone]));
        PushEvent(name, static_cast<float>(valueToSum), nullptr);
        data.SetValueToSumRevAd(kind, milestone);
    }
}

void ServicesController::OnInitAdDone() {
    if (Data().isNoAds || !m_Ads) return;
    m_Ads->Load(AdsEnum::BANNER_BOTTOM, nullptr);
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, true);
    StartLoadingLoop();
}

void ServicesController::StartLoadingLoop() {
    const auto load = [this] {
        if (!m_Ads) return;
        m_Ads->Load(AdsEnum::INTERSTITIAL, nullptr);
        m_Ads->Load(AdsEnum::REWARD, nullptr);
    };
    load();
    if (engine::TweenManager::IsActive(m_LoadingLoop)) return;
    m_LoadingLoop = engine::TweenManager::Sequence()
                        .AppendInterval(kLoadingLoopSeconds)
                        .AppendCallback(load)
                        .SetLoops(-1)
                        .SetUpdate(true)
                        .SetTarget(*this);
}

}  // namespace linkfall
