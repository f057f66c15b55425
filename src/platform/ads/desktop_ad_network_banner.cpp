// The banners of the desktop ad network: loads that retry, the strip shown once loaded, and
// the impressions paid while it shows.

#include <string>

#include "platform/ads/desktop_ad_network.h"
#include "platform/ads/desktop_ad_network_internal.h"

namespace platform {

using namespace adnet;

// Runs with the lock held, from CreateBanner on the caller's thread or from a retry on the worker.
// The entry is marked as loading and the outcome is drawn at once, then lands loadSeconds after
// the given time.
void DesktopAdNetwork::Shared::StartBannerLoad(const std::string& unit, double at) {
    banners[unit].loading = true;
    const std::optional<AdErrorCode> failure = DrawLoad();
    Say("loading banner " + Quoted(unit));
    // Times build on the event's own due time and not on the clock, so a long pump keeps the
    // spacing: started at 10.0 with 1.5 seconds to load, it lands at 11.5, and after a failure
    // with a refresh of 30 it retries at 41.5.
    Schedule(at + config.loadSeconds, [this, unit, failure](double when) -> Delivery {
        Banner& banner = banners[unit];
        banner.loading = false;
        if (failure) {
            Say("banner " + Quoted(unit) + " failed to load (" + AdErrorCodeName(*failure) + ")");
            // Banners try again by themselves, as real ones refresh.
            if (config.bannerRefreshSeconds > 0.0) {
                // Each retry is a full new load with a draw of its own, so failures repeat at this
                // spacing until one succeeds. With a refresh of 0 there is no retry.
                Schedule(when + config.bannerRefreshSeconds, [this, unit](double retry) {
                    StartBannerLoad(unit, retry);
                    return Delivery{};
                });
            }
            return Call(&AdListener::onBannerLoadFailed, "onBannerLoadFailed", unit, *failure);
        }
        banner.loaded = true;
        Say("banner " + Quoted(unit) + " loaded");
        // ShowBanner came before the load finished. The first tick is an event of its own, so
        // onBannerLoaded is delivered before the impression is paid.
        if (banner.wanted) BannerIntoView(unit, when);
        return Call(&AdListener::onBannerLoaded, "onBannerLoaded", unit, Info(unit));
    });
}

void DesktopAdNetwork::Shared::BannerIntoView(const std::string& unit, double at) {
    // The new number makes ticks left over from an earlier showing lapse, so only one chain of
    // ticks pays at a time.
    const std::uint64_t generation = ++banners[unit].generation;
    Schedule(at,
             [this, unit, generation](double when) { return BannerTick(unit, generation, when); });
}

// A banner in view pays when it first shows and then once a refresh period; shown again
// within a period after its last impression, it waits for the period's end.
Delivery DesktopAdNetwork::Shared::BannerTick(const std::string& unit, std::uint64_t generation,
                                              double at) {
    auto found = banners.find(unit);
    if (found == banners.end()) return {};
    Banner& banner = found->second;
    // Hiding or showing again has changed the number since this tick was scheduled, so the old
    // chain ends here without scheduling another.
    if (banner.generation != generation || !banner.InView()) return {};
    const double refresh = config.bannerRefreshSeconds;
    auto tickAt = [this, unit, generation](double due) {
        Schedule(due, [this, unit, generation](double when) {
            return BannerTick(unit, generation, when);
        });
    };
    // With a refresh of 30, a banner that paid at 100, was hidden and is shown again at 110 is not
    // due; it gets a tick at 130 instead.
    const bool due = !banner.lastImpression ||
                     (refresh > 0.0 && at - *banner.lastImpression + kEpsilon >= refresh);
    if (!due) {
        // With a refresh of 0 the banner has already paid its one impression, so no further tick
        // is set.
        if (refresh > 0.0) tickAt(*banner.lastImpression + refresh);
        return {};
    }
    // Uses the due time, so late pumps do not stretch the period: a pump that jumps from 100 to
    // 165 pays for both 130 and 160.
    banner.lastImpression = at;
    if (refresh > 0.0) tickAt(at + refresh);
    return Pay(unit, config.revenueBanner, "banner");
}

void DesktopAdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    {
        Shared& shared = *m_Shared;
        std::lock_guard lock(shared.mutex);
        if (shared.init != Shared::Init::Done || unit.empty()) {
            Say("banner " + Quoted(unit) + " not created: the network is not initialised");
            shared.Schedule(shared.now, [&shared, unit](double) {
                return shared.Call(&AdListener::onBannerLoadFailed, "onBannerLoadFailed", unit,
                                   AdErrorCode::Unspecified);
            });
            return;
        }
        // Inserts only when the unit is new. The position is set either way, but only a new entry
        // starts a load, so repeated calls do not load twice.
        auto [banner, created] = shared.banners.try_emplace(unit);
        banner->second.position = position;
        if (created) {
            shared.StartBannerLoad(unit, shared.now);
        } else {
            Say("banner " + Quoted(unit) + " already created");
        }
    }
    SyncOverlay();
}

void DesktopAdNetwork::SetBannerBackgroundColor(const std::string& unit, unsigned rgb) {
    {
        std::lock_guard lock(m_Shared->mutex);
        auto banner = m_Shared->banners.find(unit);
        // A colour set before CreateBanner is dropped, as there is no entry to hold it.
        if (banner == m_Shared->banners.end()) return;
        // Keeps the low 24 bits, so 0xFF112233 is stored as 0x112233.
        banner->second.rgb = rgb & 0xFFFFFFu;
    }
    SyncOverlay();
}

void DesktopAdNetwork::ShowBanner(const std::string& unit) {
    {
        Shared& shared = *m_Shared;
        std::lock_guard lock(shared.mutex);
        auto found = shared.banners.find(unit);
        if (found == shared.banners.end()) {
            Say("no banner " + Quoted(unit) + " to show");
            return;
        }
        Shared::Banner& banner = found->second;
        // A repeated call must not reach BannerIntoView, which would replace the running chain of
        // ticks.
        if (banner.wanted) return;
        banner.wanted = true;
        if (banner.loaded) {
            Say("banner " + Quoted(unit) + " shown");
            // The impression waits for the next pump, while the strip itself can appear at once
            // through SyncOverlay below.
            shared.BannerIntoView(unit, shared.now);
        } else {
            Say("banner " + Quoted(unit) + " shows once loaded");
        }
    }
    SyncOverlay();
}

void DesktopAdNetwork::HideBanner(const std::string& unit) {
    {
        std::lock_guard lock(m_Shared->mutex);
        auto found = m_Shared->banners.find(unit);
        if (found == m_Shared->banners.end() || !found->second.wanted) return;
        found->second.wanted = false;
        // Ends the pending ticks. The time of the last impression is kept, so hiding and showing
        // again does not earn a second one within the same period.
        ++found->second.generation;
        Say("banner " + Quoted(unit) + " hidden");
    }
    SyncOverlay();
}

bool DesktopAdNetwork::ClickBanner() {
    Shared& shared = *m_Shared;
    std::lock_guard lock(shared.mutex);
    for (const auto& [unit, banner] : shared.banners) {
        if (!banner.InView()) continue;
        Say("banner " + Quoted(unit) + " clicked");
        // The unit is copied by name because the closure outlives the loop, and a structured
        // binding cannot be captured directly before C++20.
        shared.Schedule(shared.now, [&shared, unit = unit](double) {
            return shared.Call(&AdListener::onBannerClicked, "onBannerClicked", unit, Info(unit));
        });
        return true;
    }
    return false;
}

}  // namespace platform
