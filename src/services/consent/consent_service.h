#pragma once
// The player's privacy consent: whether it is needed, and the one stored setting that says it
// was given.

#include <functional>
#include <string_view>

namespace linkfall {

/// Stored (plain) while the player's consent stands; its presence is what counts.
inline constexpr std::string_view kAcceptConsentKey = "IS_ACCEPT_CONSENT";

class IConsentService {
public:
    virtual ~IConsentService() = default;
    /// Answers true when the game may start without asking (consent stored, or it does not
    /// apply to this player), false when the player must be asked. The answer may come later.
    virtual void CheckConsent(std::function<void(bool)> callback) = 0;
    /// Whether consent is stored.
    virtual bool IsHaveConsent() = 0;
    /// Stores consent and saves the stored settings at once.
    virtual void SetAcceptConsent() = 0;
};

}  // namespace linkfall
