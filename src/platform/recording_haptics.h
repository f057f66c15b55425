#pragma once
// The desktop stand-in for the phone's haptics: there is no motor, so every pulse is written
// down (kind and game-clock time) for tests and scripts, and logged at the most verbose level.

#include <cstddef>
#include <deque>

#include "engine/device/haptics.h"

namespace platform {

/// One pulse as the game asked for it.
struct HapticPulse {
    engine::HapticKind kind = engine::HapticKind::Selection;
    double gameTime = 0.0;  ///< engine::Time::GameTime() when it was asked for
};

class RecordingHaptics final : public engine::IHaptics {
public:
    /// Most pulses kept; older ones are dropped first so long runs stay small.
    static constexpr std::size_t kMaxRecords = 10000;

    /// Puts a new recorder in use as the process's haptics device and returns it.
    static RecordingHaptics& Install();
    /// The device in use when it is a recorder, else null.
    static RecordingHaptics* Current();

    void Init() override;
    void Release() override;
    /// Records the pulse; one asked for while switched off is ignored with a warning.
    void PlaySelection() override;

    /// Whether the facility is switched on.
    bool IsInitialised() const { return m_Initialised; }
    /// How often it was switched on and off.
    int InitCount() const { return m_InitCount; }
    int ReleaseCount() const { return m_ReleaseCount; }
    /// Pulses so far, oldest first (at most kMaxRecords).
    const std::deque<HapticPulse>& Pulses() const { return m_Pulses; }
    /// Forgets the recorded pulses.
    void ClearPulses() { m_Pulses.clear(); }

private:
    bool m_Initialised = false;
    int m_InitCount = 0;
    int m_ReleaseCount = 0;
    std::deque<HapticPulse> m_Pulses;
};

}  // namespace platform
