#pragma once
// The start-up consent step: the host waits for it before any creation call. It asks the
// consent service whether the game may start; when the player must be asked, it shows the
// consent screen (a privacy-policy link and an accept button, no decline: the game starts only
// after acceptance). While the step runs the services hub does not, so the controller drains
// the main-thread dispatcher itself; a check that never answers gives way to the screen after
// `checkTimeoutSeconds` of real time.

#include <functional>
#include <memory>
#include <string>

#include "content/services_config.h"
#include "frame/base_behaviour.h"
#include "frame/consent_gate.h"
#include "frame/life_cycle.h"
#include "services/consent/consent_service.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace linkfall {

class ConsentController : public _BaseBehaviour, public IConsentGate, public IPoolData {
public:
    /// Degrees per second of real time the loading mark turns (clockwise).
    static constexpr float kLoadingDegreesPerSecond = 150.0f;

    // The consent screen, built by the app (all may be null in tests).
    engine::Node* canvasConsent = nullptr;  ///< the whole screen
    engine::Node* loadingObj = nullptr;     ///< the spinning loading mark
    engine::Node* panelConsent = nullptr;   ///< the panel with the two buttons
    engine::Button* btnConsentURL = nullptr;
    engine::Button* btnAccept = nullptr;

    /// Seconds of real time the check may take before the player is asked anyway.
    double checkTimeoutSeconds = 5.0;
    /// A run that a script or the bot drives takes consent as given: the step ends at once,
    /// shows nothing and stores nothing.
    bool takenAsGiven = false;

    /// Replaces the service the step asks (tests); by default the mediation SDK's when one is
    /// installed, else the placeholder that asks unless consent is stored.
    void SetConsentService(std::unique_ptr<IConsentService> service);
    /// Real seconds since start-up; the engine's unscaled clock unless a test sets another.
    void SetRealtimeClock(std::function<double()> clock) { m_RealtimeClock = std::move(clock); }

    /// IConsentGate: called once by the host.
    void StartGetConsent(std::function<void()> onGetDone) override;
    void StartGetConsent(const ServicesConfig& config, std::function<void()> onGetDone);

    /// Whether the consent screen is up.
    bool IsShowing() const;
    /// Whether the step has ended with consent standing (accepted, stored, not applying, or
    /// taken as given).
    bool IsConsentGiven() const { return m_IsDone; }

    void AddPoolData() override;
    void Update(float deltaTime) override;

private:
    double Now() const;
    void OnCheckAnswer(bool canStart);
    void ShowPanel();
    void Finish();

    std::unique_ptr<IConsentService> m_ConsentService;
    std::function<double()> m_RealtimeClock;
    std::function<void()> m_OnGetDone;
    std::string m_PrivacyPolicyUrl;
    bool m_IsChecking = false;
    bool m_IsDone = false;
    double m_CheckStart = 0.0;
    double m_LastFrame = 0.0;
};

/// Whether the player's consent stands for the ad layer: what the consent step ended with
/// when the scene has one, else whether consent is stored.
bool IsConsentGiven();

/// The services configuration the consent step reads before the hub starts: the hub's when a
/// test set one, else the content's, with the ad SDK key from the settings where it is empty.
ServicesConfig ConsentServicesConfig();

}  // namespace linkfall
