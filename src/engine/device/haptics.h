#pragma once
// The device's haptic feedback: one device in use at a time, a silent one until the app
// sets another. Users pair Init with Release; the device is switched on while anyone uses
// it, and pulses outside that time are dropped, as the hardware would drop them.
// Game thread only.

#include <memory>

namespace engine {

/// The kinds of pulse the game asks for.
enum class HapticKind { Selection };

/// "Selection".
const char* HapticKindName(HapticKind kind);

/// A haptics facility of the platform.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// Switches the facility on.
    virtual void Init() = 0;
    /// Switches it off again.
    virtual void Release() = 0;
    /// A light "selection" tick.
    virtual void PlaySelection() = 0;
};

/// The process-wide holder of the haptics device.
class Haptics {
public:
    /// The device in use; a silent one when nothing else was set.
    static IHaptics& Device();
    /// Puts a device in use; null puts the silent one back. While haptics are in use the old
    /// device is released and the new one initialised, so the order of start-up steps does
    /// not matter.
    static void SetDevice(std::unique_ptr<IHaptics> device);

    /// One more user: the first one switches the device on.
    static void Init();
    /// One user fewer: the last one switches the device off. Extra calls are ignored.
    static void Release();
    /// Whether anyone uses haptics now.
    static bool InUse();
    /// A selection pulse, when haptics are in use.
    static void PlaySelection();
    /// Back to start-up: the silent device and no users (a fresh run, or a test).
    static void Reset();
};

}  // namespace engine
