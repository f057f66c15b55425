/*
 * Puts itself in the engine's haptics slot and keeps a bounded, time-stamped list of the selection
 * pulses it receives between Init and Release. Current finds it again through that slot, so no
 * second pointer to it is kept here.
 */
#include "platform/recording_haptics.h"

#include <cstdio>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace platform {

RecordingHaptics& RecordingHaptics::Install() {
    auto device = std::make_unique<RecordingHaptics>();
    // Taken before the move, which leaves the local pointer unusable for it.
    RecordingHaptics& recorder = *device;
    engine::Haptics::SetDevice(std::move(device));
    return recorder;
}

RecordingHaptics* RecordingHaptics::Current() {
    return dynamic_cast<RecordingHaptics*>(&engine::Haptics::Device());
}

void RecordingHaptics::Init() {
    m_Initialised = true;
    ++m_InitCount;
    engine::Log::Info("Haptics: initialised (recording, no device)");
}

void RecordingHaptics::Release() {
    m_Initialised = false;
    ++m_ReleaseCount;
    engine::Log::Info("Haptics: released");
}

void RecordingHaptics::PlaySelection() {
    if (!m_Initialised) {
        engine::Log::Warning("Haptics: selection pulse before Init; ignored");
        return;
    }
    const double now = engine::Time::GameTime();
    // Dropping before adding keeps the count at kMaxRecords: a full list of 10000 loses its oldest
    // and ends at 10000 again.
    if (m_Pulses.size() == kMaxRecords) m_Pulses.pop_front();
    m_Pulses.push_back({engine::HapticKind::Selection, now});
    if (engine::Log::Passes(engine::LogType::Info)) {
        char text[64];
        std::snprintf(text, sizeof text, "Haptics: %s pulse at %.3f s",
                      engine::HapticKindName(engine::HapticKind::Selection), now);
        engine::Log::Info(text);
    }
}

}  // namespace platform
