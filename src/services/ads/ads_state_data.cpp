#include "services/ads/ads_state_data.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"

namespace linkfall {

void AdsStateData::SafeInvoke(AdsCallback& callback, const AdsEventArgs& args) {
    if (!callback) return;
    // Taken out before the call, so a callback that stores a new one (a Load from inside a
    // load result) keeps it.
    AdsCallback taken = std::exchange(callback, nullptr);
    engine::MainThreadDispatcher::Instance().Post(
        [taken = std::move(taken), args]() { taken(args); });
}

void AdsStateData::SafeInvoke(std::function<void()>& callback) {
    if (!callback) return;
    engine::MainThreadDispatcher::Instance().Post(std::exchange(callback, nullptr));
}

void AdsStateData::DebugLog(std::string_view text) {
    engine::Log::Info(text);
}

}  // namespace linkfall
