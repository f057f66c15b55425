#pragma once
// The load and show state of one ad kind, and the one way results reach callers: through the
// main-thread dispatcher, each pending callback cleared as it fires.

#include <functional>
#include <string_view>

#include "services/ads/ads_service.h"

namespace linkfall {

struct AdsStateData {
    AdsCallback onLoad;             ///< the pending load callback
    AdsCallback onShow;             ///< the pending show callback
    std::function<void()> onClick;  ///< the registered click action (kept; fires per click)
    bool isLoading = false;
    bool isLoaded = false;
    bool isWaitToShow = false;

    /// Takes `callback` out (leaving it empty) and hands its call with `args` to the
    /// main-thread dispatcher: at once on the main thread, else at the hub's next Drain. An
    /// empty callback does nothing. So a stored callback fires at most once.
    static void SafeInvoke(AdsCallback& callback, const AdsEventArgs& args);
    /// The same for a callback without arguments.
    static void SafeInvoke(std::function<void()>& callback);
    /// Writes `text` to the log at information level.
    static void DebugLog(std::string_view text);
};

}  // namespace linkfall
