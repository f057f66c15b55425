#pragma once
// The inside of the desktop ad network, shared by its source files: the state the main thread
// and the worker share behind one lock, and the small helpers around it.

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "platform/ads/desktop_ad_network.h"

namespace platform {

enum class DesktopAdNetwork::FullKind { Interstitial, Rewarded };

namespace adnet {

/// A listener call, made on the worker with the lock released.
using Delivery = std::function<void()>;
/// Runs on the worker with the lock held, given the time the event was due: changes the
/// network's state and returns the listener call to make.
using Settle = std::function<Delivery(double at)>;

// A refresh due exactly one period after the last impression is due, whatever the rounding.
constexpr double kEpsilon = 1e-9;

inline std::string Quoted(const std::string& unit) {
    return "'" + unit + "'";
}

inline std::string Usd(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f USD", value);
    return text;
}

inline void Say(const std::string& text) {
    engine::Log::Info("AdNetwork: " + text);
}

inline AdInfo Info(const std::string& unit, double revenue = 0.0) {
    return AdInfo{unit, DesktopAdNetwork::kNetworkName, "", revenue};
}

template <class... Params>
using Slot = std::function<void(Params...)> AdListener::*;

// The callbacks of one full-screen kind.
struct KindSlots {
    const char* name;
    Slot<const std::string&, const AdInfo&> loaded;
    Slot<const std::string&, AdErrorCode> loadFailed;
    Slot<const std::string&, AdErrorCode, const AdInfo&> displayFailed;
    Slot<const std::string&, const AdInfo&> hidden;
};

inline constexpr KindSlots kInterstitialSlots{
    "interstitial", &AdListener::onInterstitialLoaded, &AdListener::onInterstitialLoadFailed,
    &AdListener::onInterstitialDisplayFailed, &AdListener::onInterstitialHidden};
inline constexpr KindSlots kRewardedSlots{
    "rewarded", &AdListener::onRewardedLoaded, &AdListener::onRewardedLoadFailed,
    &AdListener::onRewardedDisplayFailed, &AdListener::onRewardedHidden};

}  // namespace adnet

// Everything the main thread and the worker share, behind one lock. The methods expect the
// lock held.
struct DesktopAdNetwork::Shared {
    struct Fullscreen {
        bool loading = false;
        bool ready = false;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        unsigned rgb = 0xFFFFFF;
        bool loading = false;
        bool loaded = false;
        bool wanted = false;  ///< ShowBanner asked for it (it shows once loaded)
        std::optional<double> lastImpression;
        /// Bumped whenever the banner comes into view or leaves it, so that refresh ticks of
        /// an earlier showing do nothing.
        std::uint64_t generation = 0;
        bool InView() const { return loaded && wanted; }
    };
    struct Session {
        FullKind kind = FullKind::Interstitial;
        std::string unit;
        std::uint64_t id = 0;
        double shownAt = 0.0;
        double closeAt = 0.0;   ///< interstitial: the close button appears
        double rewardAt = 0.0;  ///< rewarded: the reward is paid
        bool rewardEarned = false;
    };
    enum class Init { NotStarted, Initialising, Done };

    explicit Shared(const DesktopAdNetworkConfig& network)
        : config(network), random(network.seed) {}

    const DesktopAdNetworkConfig config;
    mutable std::mutex mutex;
    std::condition_variable wake;  ///< the worker waits for a pump or the stop
    std::condition_variable done;  ///< Pump waits for the worker
    bool stop = false;
    std::uint64_t pumpsAsked = 0;
    std::uint64_t pumpsDone = 0;
    double now = 0.0;
    /// Due events by (due time, order of scheduling).
    std::map<std::pair<double, std::uint64_t>, adnet::Settle> events;
    std::uint64_t scheduled = 0;
    std::mt19937_64 random;

    std::shared_ptr<const AdListener> listener;
    std::string sdkKey;
    bool verbose = false;
    bool consent = false;
    Init init = Init::NotStarted;
    bool reportedNoKey = false;
    std::map<std::string, Fullscreen> interstitials;
    std::map<std::string, Fullscreen> rewarded;
    std::map<std::string, Banner> banners;
    std::optional<Session> session;
    std::uint64_t sessions = 0;
    int impressions = 0;
    double revenuePaid = 0.0;

    void Schedule(double due, adnet::Settle settle) {
        events.emplace(std::make_pair(due, scheduled++), std::move(settle));
    }

    /// Uniform in [0, 1), the same on every standard library.
    double Draw() { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

    /// The outcome of a load, drawn now: nothing for an ad found.
    std::optional<AdErrorCode> DrawLoad() {
        const double network = Draw();
        const double fill = Draw();
        if (network < config.loadFailRate) return AdErrorCode::NetworkError;
        if (fill >= config.fillRate) return AdErrorCode::NoFill;
        return std::nullopt;
    }

    std::map<std::string, Fullscreen>& Units(FullKind kind) {
        return kind == FullKind::Rewarded ? rewarded : interstitials;
    }
    static const adnet::KindSlots& Slots(FullKind kind) {
        return kind == FullKind::Rewarded ? adnet::kRewardedSlots : adnet::kInterstitialSlots;
    }

    /// The call of one listener callback with its arguments, to make later; empty when the
    /// listener does not have that callback.
    template <class... Params, class... Args>
    adnet::Delivery Call(adnet::Slot<Params...> slot, const char* name, Args... args) const {
        if (!listener || !((*listener).*slot)) return {};
        if (verbose) adnet::Say(std::string("callback ") + name);
        return [held = listener, slot, args...] { ((*held).*slot)(args...); };
    }

    /// One paid impression.
    adnet::Delivery Pay(const std::string& unit, double revenue, const char* kind) {
        ++impressions;
        revenuePaid += revenue;
        adnet::Say("impression of " + std::string(kind) + " " + adnet::Quoted(unit) + ", " +
                   adnet::Usd(revenue));
        return Call(&AdListener::onRevenuePaid, "onRevenuePaid", unit, adnet::Info(unit, revenue));
    }

    void StartBannerLoad(const std::string& unit, double at);
    void BannerIntoView(const std::string& unit, double at);
    adnet::Delivery BannerTick(const std::string& unit, std::uint64_t generation, double at);
};

}  // namespace platform
