/*
 * Public calls lock the shared state, change it and put closures into a time-ordered event map;
 * they do not call the listener themselves. Pump moves the clock forward and blocks while the
 * worker runs the closures that have fallen due, each under the lock, and makes the listener call
 * each one returns with the lock released. A full-screen ad goes from loading to ready to a
 * session, which Close ends. SyncOverlay then copies what shows into a plain state and hands it to
 * the overlay, on the main thread only. The mutex is not recursive, so callers leave their locked
 * block before they call SyncOverlay.
 */
#include "platform/ads/desktop_ad_network.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/ui/ui_canvas.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/desktop_ad_network_internal.h"

namespace platform {

using namespace adnet;

namespace {

// Clamps a rate to 0..1, so 1.3 becomes 1 and -0.2 becomes 0. Draws lie in [0, 1) and are compared
// with < or >=, so a failure rate of 0 never fails and one of 1 always does.
double Share(double value) {
    return value >= 0.0 ? std::min(value, 1.0) : 0.0;  // NaN reads as 0
}

// Negative values and NaN become 0. A NaN delay would otherwise reach the due times that order the
// event map, where it compares false with everything and breaks the ordering.
double NonNegative(double value) {
    return value > 0.0 ? value : 0.0;
}

DesktopAdNetworkConfig Sanitised(DesktopAdNetworkConfig config) {
    config.fillRate = Share(config.fillRate);
    config.loadFailRate = Share(config.loadFailRate);
    config.displayFailRate = Share(config.displayFailRate);
    config.loadSeconds = NonNegative(config.loadSeconds);
    config.interstitialCloseSeconds = NonNegative(config.interstitialCloseSeconds);
    config.rewardedSeconds = NonNegative(config.rewardedSeconds);
    config.initSeconds = NonNegative(config.initSeconds);
    config.bannerRefreshSeconds = NonNegative(config.bannerRefreshSeconds);
    config.revenueBanner = NonNegative(config.revenueBanner);
    config.revenueInterstitial = NonNegative(config.revenueInterstitial);
    config.revenueRewarded = NonNegative(config.revenueRewarded);
    // The negated test catches NaN as well as negatives; 0 then makes ScreenDensity derive the
    // value from the screen.
    if (!(config.density > 0.0f)) config.density = 0.0f;
    return config;
}

}  // namespace

// The shared state takes its own copy of the configuration after clamping, so both copies agree.
// The thread starts in the body, once the members that WorkerMain relies on exist.
DesktopAdNetwork::DesktopAdNetwork(DesktopAdNetworkConfig config, engine::Scene* scene)
    : m_Config(Sanitised(std::move(config))),
      m_Shared(std::make_unique<Shared>(m_Config)),
      m_Overlay(std::make_unique<AdOverlay>(
          scene, [this] { Close(); }, [this] { ClickBanner(); })),
      m_MainThread(std::this_thread::get_id()) {
    // Set before the thread starts, so it needs no lock. Anything scheduled before the first pump
    // is dated from this time.
    m_Shared->now = engine::Time::UnscaledTime();
    m_Worker = std::thread([this] { WorkerMain(); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    {
        // The flag changes under the lock so that the worker cannot test it, miss the notification
        // and then go to sleep for good.
        std::lock_guard lock(m_Shared->mutex);
        m_Shared->stop = true;
    }
    m_Shared->wake.notify_all();
    // A callback that is running is allowed to finish first. Events still in the map are dropped
    // undelivered. The closures refer to the shared state, so the worker must be gone before that
    // state is.
    if (m_Worker.joinable()) m_Worker.join();
    // The overlay's callbacks reach the shared state through Close and ClickBanner, so it goes
    // while that state still exists.
    m_Overlay.reset();
}

// Holds the lock except while it sleeps and while it makes a listener call, so closures in the
// event map may change the shared state freely.
void DesktopAdNetwork::WorkerMain() {
    Shared& shared = *m_Shared;
    std::unique_lock lock(shared.mutex);
    for (;;) {
        // The counters, not the notification, carry the request: a pump asked while the worker is
        // busy is still seen here, and a spurious wake-up goes back to sleep.
        shared.wake.wait(lock, [&] { return shared.stop || shared.pumpsDone < shared.pumpsAsked; });
        if (shared.stop) return;
        // One pass answers every pump asked up to here. A pump asked during the pass, while the
        // lock is released for a callback, leaves pumpsAsked above this ticket and so starts
        // another pass at once.
        const std::uint64_t ticket = shared.pumpsAsked;
        // Events that callbacks schedule on the way are delivered too when they fall due by now.
        while (!shared.stop) {
            auto next = shared.events.begin();
            // The map is ordered by due time and then by order of scheduling, so the first entry
            // is the earliest, and when it lies in the future so do the rest.
            if (next == shared.events.end() || next->first.first > shared.now) break;
            const double at = next->first.first;
            // The closure is taken out and its entry erased before it runs, because it may
            // schedule new events into the same map.
            Settle settle = std::move(next->second);
            shared.events.erase(next);
            // Unlocked, so that a listener may call the network back (a reload at once).
            if (Delivery delivery = settle(at)) {
                lock.unlock();
                delivery();
                // Releases the listener held by the call while still unlocked: if SetListener has
                // replaced it meanwhile, this may be its last owner, and its destruction may run
                // the listener's own code.
                delivery = nullptr;
                lock.lock();
            }
        }
        shared.pumpsDone = ticket;
        // Pumps from several threads may be waiting with different tickets, so all are woken and
        // each checks its own.
        shared.done.notify_all();
    }
}

void DesktopAdNetwork::RunStage() {
    Pump(engine::Time::UnscaledTime());
}

void DesktopAdNetwork::Pump(double now) {
    // Only the worker advances pumpsDone, so a wait on the worker's own thread would never end.
    if (std::this_thread::get_id() == m_Worker.get_id()) {
        engine::Log::Error("AdNetwork: Pump from a callback is refused (it would wait on itself)");
        return;
    }
    {
        std::unique_lock lock(m_Shared->mutex);
        // An earlier time leaves the clock alone but still asks for a pass: with the clock at
        // 10.0, Pump(9.5) delivers what is due by 10.0.
        if (now > m_Shared->now) m_Shared->now = now;
        const std::uint64_t ticket = ++m_Shared->pumpsAsked;
        m_Shared->wake.notify_one();
        // Waiting releases the lock, which the worker needs to do the pass. The test is >= because
        // one pass may answer a later ticket too.
        m_Shared->done.wait(lock, [&] { return m_Shared->pumpsDone >= ticket; });
    }
    SyncOverlay();
}

double DesktopAdNetwork::Now() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->now;
}

void DesktopAdNetwork::SetSdkKey(const std::string& key) {
    std::lock_guard lock(m_Shared->mutex);
    // The key itself is never written to the log.
    m_Shared->sdkKey = key;
}

void DesktopAdNetwork::SetVerboseLogging(bool enabled) {
    std::lock_guard lock(m_Shared->mutex);
    // Shared::Call reads this to log the name of each callback it prepares.
    m_Shared->verbose = enabled;
    if (enabled) Say("verbose logging on");
}

void DesktopAdNetwork::SetListener(AdListener listener) {
    // A delivery keeps a shared pointer to the listener it was made for, so replacing the listener
    // does not destroy one whose callback is running. Events not yet settled go to the new
    // listener.
    auto held = std::make_shared<const AdListener>(std::move(listener));
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->listener = std::move(held);
}

void DesktopAdNetwork::Initialize() {
    Shared& shared = *m_Shared;
    std::lock_guard lock(shared.mutex);
    if (shared.init == Shared::Init::Done) {
        // Even an immediate answer goes through the event map, so it arrives on the worker at the
        // next pump and not inside this call.
        shared.Schedule(shared.now, [&shared](double) {
            return shared.Call(&AdListener::onInitialized, "onInitialized");
        });
        return;
    }
    // While initialising, the answer goes to whichever listener is subscribed when it comes.
    if (shared.init != Shared::Init::NotStarted) return;
    // The state stays at NotStarted, so Initialize can be called again after SetSdkKey; only the
    // log line is limited to once.
    if (shared.sdkKey.empty()) {
        if (!shared.reportedNoKey) {
            shared.reportedNoKey = true;
            engine::Log::Error("AdNetwork: no SDK key, the network does not initialise");
        }
        return;
    }
    shared.init = Shared::Init::Initialising;
    Say("initialising");
    // With initSeconds 0.5 and the clock at 10.0 this is due at 10.5 and settles in the first pump
    // that reaches that time. Without pumps the network stays at Initialising.
    shared.Schedule(shared.now + m_Config.initSeconds, [&shared](double) {
        shared.init = Shared::Init::Done;
        Say("initialised");
        return shared.Call(&AdListener::onInitialized, "onInitialized");
    });
}

bool DesktopAdNetwork::IsInitialized() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->init == Shared::Init::Done;
}

void DesktopAdNetwork::SetHasUserConsent(bool consent) {
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->consent = consent;
    Say(std::string("user consent ") + (consent ? "given" : "refused"));
}

ConsentDialogState DesktopAdNetwork::GetConsentDialogState() const {
    std::lock_guard lock(m_Shared->mutex);
    if (m_Shared->init != Shared::Init::Done) return ConsentDialogState::Unknown;
    return m_Config.consentApplies ? ConsentDialogState::Applies : ConsentDialogState::DoesNotApply;
}

void DesktopAdNetwork::LoadInterstitial(const std::string& unit) {
    LoadFullscreen(FullKind::Interstitial, unit);
}

bool DesktopAdNetwork::IsInterstitialReady(const std::string& unit) const {
    return IsFullscreenReady(FullKind::Interstitial, unit);
}

void DesktopAdNetwork::ShowInterstitial(const std::string& unit) {
    ShowFullscreen(FullKind::Interstitial, unit);
}

void DesktopAdNetwork::LoadRewardedAd(const std::string& unit) {
    LoadFullscreen(FullKind::Rewarded, unit);
}

bool DesktopAdNetwork::IsRewardedAdReady(const std::string& unit) const {
    return IsFullscreenReady(FullKind::Rewarded, unit);
}

void DesktopAdNetwork::ShowRewardedAd(const std::string& unit) {
    ShowFullscreen(FullKind::Rewarded, unit);
}

// Shared by both full-screen kinds; the slots pick the kind's name and listener callbacks, and
// Units picks its map of ads.
void DesktopAdNetwork::LoadFullscreen(FullKind kind, const std::string& unit) {
    Shared& shared = *m_Shared;
    const KindSlots& slots = Shared::Slots(kind);
    std::lock_guard lock(shared.mutex);
    const std::string what = std::string(slots.name) + " " + Quoted(unit);
    // An empty unit gets the same answer as a network that is not initialised, and no entry is
    // made for it.
    if (shared.init != Shared::Init::Done || unit.empty()) {
        Say(what + " not loaded: the network is not initialised");
        shared.Schedule(shared.now, [&shared, &slots, unit](double) {
            return shared.Call(slots.loadFailed, "onLoadFailed", unit, AdErrorCode::Unspecified);
        });
        return;
    }
    // Creates the entry on a unit's first load. Entries are not erased afterwards; only their
    // flags change.
    Shared::Fullscreen& ad = shared.Units(kind)[unit];
    // No answer of its own is scheduled, as the running load will give one.
    if (ad.loading) return;
    // Nothing is drawn here, so asking again for a ready ad does not shift the seeded sequence for
    // later requests.
    if (ad.ready) {
        shared.Schedule(shared.now, [&shared, &slots, unit](double) {
            return shared.Call(slots.loaded, "onLoaded", unit, Info(unit));
        });
        return;
    }
    ad.loading = true;
    // Drawn at the request and carried in the closure, so outcomes follow the order of requests
    // and not the moment loads land.
    const std::optional<AdErrorCode> failure = shared.DrawLoad();
    Say("loading " + what);
    shared.Schedule(shared.now + m_Config.loadSeconds,
                    [&shared, &slots, kind, unit, what, failure](double) -> Delivery {
                        Shared::Fullscreen& landed = shared.Units(kind)[unit];
                        landed.loading = false;
                        // A failed load leaves the unit neither loading nor ready, and unlike a
                        // banner it does not retry: the caller must ask again.
                        if (failure) {
                            Say(what + " failed to load (" + AdErrorCodeName(*failure) + ")");
                            return shared.Call(slots.loadFailed, "onLoadFailed", unit, *failure);
                        }
                        landed.ready = true;
                        Say(what + " loaded");
                        return shared.Call(slots.loaded, "onLoaded", unit, Info(unit));
                    });
}

bool DesktopAdNetwork::IsFullscreenReady(FullKind kind, const std::string& unit) const {
    std::lock_guard lock(m_Shared->mutex);
    const auto& units = m_Shared->Units(kind);
    // Uses find so that merely asking about a unit does not create an entry for it.
    auto found = units.find(unit);
    return found != units.end() && found->second.ready;
}

void DesktopAdNetwork::ShowFullscreen(FullKind kind, const std::string& unit) {
    {
        Shared& shared = *m_Shared;
        const KindSlots& slots = Shared::Slots(kind);
        std::lock_guard lock(shared.mutex);
        const std::string what = std::string(slots.name) + " " + Quoted(unit);
        // Logs the reason and schedules the display-failed callback. It is called with the lock
        // held, and the code is copied into the closure because this frame is gone when it runs.
        auto fail = [&](AdErrorCode code, const char* why) {
            Say(what + " not shown: " + why + " (" + AdErrorCodeName(code) + ")");
            shared.Schedule(shared.now, [&shared, &slots, unit, code](double) {
                return shared.Call(slots.displayFailed, "onDisplayFailed", unit, code, Info(unit));
            });
        };
        auto& units = shared.Units(kind);
        auto found = units.find(unit);
        if (shared.init != Shared::Init::Done || found == units.end() || !found->second.ready) {
            fail(AdErrorCode::NotReady, "no ad is ready");
            return;
        }
        // Tested before the ad is marked as used, so an ad refused because another is showing
        // stays ready for a later show.
        if (shared.session) {
            fail(AdErrorCode::DisplayFailed, "another ad is showing");
            return;
        }
        // Cleared before the draw, so the ad is spent whether it then shows or fails, and the unit
        // needs a new load either way.
        found->second.ready = false;
        if (shared.Draw() < m_Config.displayFailRate) {
            fail(AdErrorCode::DisplayFailed, "it failed to display");
            return;
        }
        Shared::Session session;
        session.kind = kind;
        session.unit = unit;
        // Each session gets a number of its own, by which the reward event recognises the showing
        // it belongs to.
        session.id = ++shared.sessions;
        session.shownAt = shared.now;
        session.closeAt = shared.now + m_Config.interstitialCloseSeconds;
        session.rewardAt = shared.now + m_Config.rewardedSeconds;
        shared.session = session;
        Say("showing " + what);
        const bool rewarded = kind == FullKind::Rewarded;
        const double revenue = rewarded ? m_Config.revenueRewarded : m_Config.revenueInterstitial;
        // The impression is paid for being shown, so closing early does not take it back.
        shared.Schedule(shared.now, [&shared, &slots, unit, revenue](double) {
            return shared.Pay(unit, revenue, slots.name);
        });
        if (rewarded) {
            shared.Schedule(session.rewardAt, [&shared, unit, id = session.id](double) {
                // The ad may have been closed since. If session 3 is shown at 20.0 with a reward
                // due at 25.0, is closed at 22.0 and session 4 opens at 23.0, the event at 25.0
                // finds id 4 and pays nothing.
                if (!shared.session || shared.session->id != id) return Delivery{};
                shared.session->rewardEarned = true;
                Say("rewarded " + Quoted(unit) + " watched to the end: reward granted");
                return shared.Call(&AdListener::onRewardedReceivedReward,
                                   "onRewardedReceivedReward", unit, Info(unit));
            });
        }
    }
    SyncOverlay();
}

bool DesktopAdNetwork::Close() {
    {
        Shared& shared = *m_Shared;
        std::lock_guard lock(shared.mutex);
        if (!shared.session) return false;
        const Shared::Session& session = *shared.session;
        // An interstitial refuses to close before closeAt. A rewarded ad can be closed at any
        // time, at the cost of its reward if that has not been paid yet.
        if (session.kind == FullKind::Interstitial && shared.now < session.closeAt) return false;
        const KindSlots& slots = Shared::Slots(session.kind);
        const bool early = session.kind == FullKind::Rewarded && !session.rewardEarned;
        Say(std::string(slots.name) + " " + Quoted(session.unit) + " closed" +
            (early ? " before its reward" : ""));
        // The unit is copied into the closure because session refers into the optional that is
        // reset next.
        shared.Schedule(shared.now, [&shared, &slots, unit = session.unit](double) {
            return shared.Call(slots.hidden, "onHidden", unit, Info(unit));
        });
        shared.session.reset();
    }
    SyncOverlay();
    return true;
}

float DesktopAdNetwork::ScreenDensity() const {
    if (m_Config.density > 0.0f) return m_Config.density;
    // A canvas of the reference layout, only to ask how the screen scales it.
    const engine::Canvas reference;
    // On a screen that scales the reference layout by 0.5 this gives 2.625 * 0.5 = 1.3125.
    return kReferenceDensity * reference.ScaleFactor();
}

std::string DesktopAdNetwork::CountryCode() const {
    return m_Config.countryCode;
}

AdNetworkView DesktopAdNetwork::View() const {
    const Shared& shared = *m_Shared;
    std::lock_guard lock(shared.mutex);
    AdNetworkView view;
    if (shared.session) {
        const Shared::Session& session = *shared.session;
        const bool rewarded = session.kind == FullKind::Rewarded;
        view.showing = rewarded ? "rewarded" : "interstitial";
        view.unit = session.unit;
        // The time that matters depends on the kind: the reward for a rewarded ad, the close
        // button for an interstitial.
        const double until = rewarded ? session.rewardAt : session.closeAt;
        view.secondsLeft =
            rewarded && session.rewardEarned ? 0.0 : std::max(0.0, until - shared.now);
        view.closeVisible = rewarded || shared.now >= session.closeAt;
        view.rewardEarned = session.rewardEarned;
    }
    // Several banners can be in view at once; one is enough to set the flag.
    for (const auto& entry : shared.banners) view.bannerVisible |= entry.second.InView();
    view.impressions = shared.impressions;
    view.revenuePaid = shared.revenuePaid;
    return view;
}

void DesktopAdNetwork::SyncOverlay() {
    // Nodes are only ever touched on the thread that made the network; a call from elsewhere
    // shows at the next pump.
    if (std::this_thread::get_id() != m_MainThread) return;
    // Filled under the lock and applied after it is released, so no overlay work happens while the
    // worker is kept waiting.
    AdOverlayState state;
    {
        const Shared& shared = *m_Shared;
        std::lock_guard lock(shared.mutex);
        if (shared.session) {
            const Shared::Session& session = *shared.session;
            const bool rewarded = session.kind == FullKind::Rewarded;
            state.fullscreen = rewarded ? AdOverlayState::Fullscreen::Rewarded
                                        : AdOverlayState::Fullscreen::Interstitial;
            const double until = rewarded ? session.rewardAt : session.closeAt;
            const double total = until - session.shownAt;
            const double left = until - shared.now;
            // A rewarded ad counts until the worker has settled the reward event, not merely until
            // the time has run out, so the text never claims a reward that is not yet granted.
            const bool counting = rewarded ? !session.rewardEarned : left > 0.0;
            // Rounded up, so 2.1 seconds left reads 3 and 0 does not appear while time remains.
            const int whole = static_cast<int>(std::ceil(std::max(left, 0.0)));
            if (counting) {
                state.countdown = (rewarded ? "Reward in " : "Close in ") + std::to_string(whole);
                // Shown at 20.0 with 5 seconds to watch, a rewarded ad at 22.0 has 3 left:
                // progress is 1 - 3/5 = 0.4. A total of 0 would divide by zero, so it counts as
                // full.
                state.progress = total > 0.0 ? static_cast<float>(1.0 - left / total) : 1.0f;
            } else {
                state.countdown = rewarded ? "Reward earned!" : "Ad complete";
                state.progress = 1.0f;
            }
            state.progress = std::clamp(state.progress, 0.0f, 1.0f);
            state.closeVisible = rewarded || !counting;
        }
        for (const auto& entry : shared.banners) {
            // Only the first banner in view, in order of unit name, is drawn; ClickBanner picks by
            // the same order, so a tap is credited to the strip on screen.
            if (!entry.second.InView()) continue;
            state.bannerVisible = true;
            state.bannerAtTop = entry.second.position == BannerPosition::TopCenter;
            state.bannerRgb = entry.second.rgb;
            break;
        }
    }
    if (state.bannerVisible) state.bannerHeightPixels = kBannerHeightDp * ScreenDensity();
    // Called without the lock, because the overlay's callbacks, Close and ClickBanner, take it
    // themselves.
    m_Overlay->Apply(state);
}

}  // namespace platform
