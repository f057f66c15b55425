/*
 * Counts users and forwards to the device held in one shared state, switching it on with the first
 * user and off with the last. State puts a silent device in place before anything reads it, so the
 * callers need no null check.
 */
#include "engine/device/haptics.h"

namespace engine {
namespace {

class SilentHaptics final : public IHaptics {
public:
    void Init() override {}
    void Release() override {}
    void PlaySelection() override {}
};

struct HapticsState {
    std::unique_ptr<IHaptics> device;
    int users = 0;
};

HapticsState& State() {
    static HapticsState state;
    if (!state.device) state.device = std::make_unique<SilentHaptics>();
    return state;
}

}  // namespace

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
    }
    return "Unknown";
}

IHaptics& Haptics::Device() {
    // The reference holds until SetDevice or Reset replaces the device.
    return *State().device;
}

void Haptics::SetDevice(std::unique_ptr<IHaptics> device) {
    HapticsState& state = State();
    // The old device must be released first, since the assignment below destroys it. The new one
    // gets a single Init however many users there are.
    if (state.users > 0) state.device->Release();
    state.device = device ? std::move(device) : std::make_unique<SilentHaptics>();
    if (state.users > 0) state.device->Init();
}

void Haptics::Init() {
    HapticsState& state = State();
    if (state.users++ == 0) state.device->Init();
}

void Haptics::Release() {
    HapticsState& state = State();
    // Keeps the count from reaching -1, after which the next Init would not see 0 and would leave
    // the device off.
    if (state.users == 0) return;
    if (--state.users == 0) state.device->Release();
}

bool Haptics::InUse() {
    return State().users > 0;
}

void Haptics::PlaySelection() {
    HapticsState& state = State();
    if (state.users > 0) state.device->PlaySelection();
}

void Haptics::Reset() {
    HapticsState& state = State();
    if (state.users > 0) state.device->Release();
    state.device = std::make_unique<SilentHaptics>();
    state.users = 0;
}

}  // namespace engine
