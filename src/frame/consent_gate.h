#pragma once
// The start-up consent step, as the host sees it: when a behaviour in the scene offers it,
// the host waits for it before giving any creation call.

#include <functional>

namespace linkfall {

class IConsentGate {
public:
    virtual ~IConsentGate() = default;
    /// Runs the consent step; calls `onGetDone` once when it is over (possibly at once).
    virtual void StartGetConsent(std::function<void()> onGetDone) = 0;
};

}  // namespace linkfall
