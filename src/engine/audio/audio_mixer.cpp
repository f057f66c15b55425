/*
 * Mixes a fixed set of voices into an output buffer, with the game thread and the audio thread
 * each working on their own copy of them. Game calls change m_Game and publish the slot to
 * m_Requests under m_Lock, raising a revision. Mix takes over the newest revision and reports back
 * through atomics: the serial that finished in each slot and the revision last mixed. Play relies
 * on the first to find a free slot and on the second to let go of replaced clips.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

// Each mixer takes the next number, which lets Find refuse an id that another mixer gave out.
std::atomic<std::uint32_t> s_NextOwner{1};

float CleanPitch(float pitch) {
    // Caught before the clamp, which would let NaN through because every comparison with it is
    // false. An infinite pitch therefore becomes 1, not kMaxPitch.
    if (!std::isfinite(pitch)) {
        Log::Warning("Mixer: pitch is not a number; using 1");
        return 1.0f;
    }
    return std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
}

float CleanVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Warning("Mixer: volume is not a number; using 1");
        return 1.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// Zero or negative voice counts become one, so Play has a slot to use. The other arrays take their
// size from m_Game, which must stay declared before them.
Mixer::Mixer(int voices, Output output)
    : m_Owner(s_NextOwner.fetch_add(1)),
      m_Output(output),
      m_Game(static_cast<std::size_t>(std::max(voices, 1))),
      m_Requests(m_Game.size()),
      m_Audio(m_Game.size()),
      m_Finished(std::make_unique<std::atomic<std::uint32_t>[]>(m_Game.size())) {
    for (std::size_t i = 0; i < m_Game.size(); ++i) m_Finished[i].store(0);
}

bool Mixer::SlotPlaying(int slot) const {
    // A slot plays until the game stops it or the audio thread reports this voice's serial as
    // finished. A late report for the voice before it, say serial 7 when the slot now holds 8,
    // does not match and cannot end the new one.
    const GameVoice& voice = m_Game[static_cast<std::size_t>(slot)];
    return !voice.stopped && m_Finished[static_cast<std::size_t>(slot)].load(
                                 std::memory_order_acquire) != voice.serial;
}

Mixer::GameVoice* Mixer::Find(VoiceId voice) {
    if (voice.owner != m_Owner || voice.slot < 0 || voice.slot >= VoiceCount()) return nullptr;
    GameVoice& game = m_Game[static_cast<std::size_t>(voice.slot)];
    // A reused slot has a new serial, so old ids stop matching; a voice that merely finished is
    // still found.
    return game.serial == voice.serial ? &game : nullptr;
}

void Mixer::Publish(int slot) {
    const GameVoice& game = m_Game[static_cast<std::size_t>(slot)];
    std::lock_guard lock(m_Lock);
    // The slot's whole state is overwritten, not queued: two volume changes between mixes arrive
    // as the last one. The clip goes over as a raw pointer, and ownership stays on the game side.
    m_Requests[static_cast<std::size_t>(slot)] = {game.clip.get(), game.serial, game.volume,
                                                  game.pitch, game.stopped};
    ++m_RequestRevision;
}

void Mixer::PublishMaster() {
    std::lock_guard lock(m_Lock);
    m_RequestMaster = m_Master;
    m_RequestMuted = m_Muted;
    ++m_RequestRevision;
}

void Mixer::ReleaseRetired() {
    const std::uint64_t mixed = m_MixedRevision.load(std::memory_order_acquire);
    // An entry tagged 12 goes once revision 12 or later has been mixed, as the audio side has
    // dropped the pointer by then. Releasing here keeps the mixer's own clip references from being
    // freed in the audio callback.
    std::erase_if(m_Retired, [mixed](const auto& entry) { return entry.first <= mixed; });
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    ReleaseRetired();
    if (!clip) {
        Log::Warning("Mixer: Play was given no clip");
        return {};
    }
    // Made before the audio thread can meet the clip, so the callback only ever reads it.
    if (m_Output == Output::Sound) clip->Prepare();
    int slot = -1;
    for (int i = 0; i < VoiceCount() && slot < 0; ++i) {
        if (!SlotPlaying(i)) slot = i;
    }
    if (slot < 0) {
        slot = 0;
        // With every slot busy, the voice started longest ago gives way: orders 5, 3, 4 pick slot
        // 1.
        for (int i = 1; i < VoiceCount(); ++i) {
            if (m_Game[static_cast<std::size_t>(i)].order <
                m_Game[static_cast<std::size_t>(slot)].order) {
                slot = i;
            }
        }
    }
    GameVoice& game = m_Game[static_cast<std::size_t>(slot)];
    // Kept past Publish, because the audio side may still hold a raw pointer to this clip.
    std::shared_ptr<const AudioClip> previous = std::move(game.clip);
    game.clip = std::move(clip);
    game.serial = m_NextSerial++;
    if (m_NextSerial == 0) m_NextSerial = 1;  // 0 marks "nothing finished" in m_Finished
    game.order = m_NextOrder++;
    game.volume = CleanVolume(volume);
    game.pitch = CleanPitch(pitch);
    // A clip without frames has nothing to play, so its voice starts out stopped and never takes
    // up a slot.
    game.stopped = game.clip->Frames() == 0;
    Publish(slot);
    // The audio thread may still be mixing the previous clip until it takes this revision.
    if (previous) m_Retired.emplace_back(m_RequestRevision, std::move(previous));
    return {m_Owner, game.serial, slot};
}

void Mixer::Stop(VoiceId voice) {
    GameVoice* game = Find(voice);
    if (!game || game->stopped) return;
    // The game sees the voice as ended at once, though it may sound until a later Mix takes the
    // request.
    game->stopped = true;
    Publish(voice.slot);
}

void Mixer::StopAll() {
    for (int i = 0; i < VoiceCount(); ++i) {
        GameVoice& game = m_Game[static_cast<std::size_t>(i)];
        if (game.stopped) continue;
        game.stopped = true;
        Publish(i);
    }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    if (voice.owner != m_Owner || voice.slot < 0 || voice.slot >= VoiceCount()) return false;
    return m_Game[static_cast<std::size_t>(voice.slot)].serial == voice.serial &&
           SlotPlaying(voice.slot);
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    GameVoice* game = Find(voice);
    if (!game || game->stopped) return;
    game->volume = CleanVolume(volume);
    Publish(voice.slot);
}

void Mixer::SetPitch(VoiceId voice, float pitch) {
    GameVoice* game = Find(voice);
    if (!game || game->stopped) return;
    game->pitch = CleanPitch(pitch);
    Publish(voice.slot);
}

void Mixer::SetMasterVolume(float volume) {
    m_Master = CleanVolume(volume);
    PublishMaster();
}

void Mixer::SetMuted(bool muted) {
    m_Muted = muted;
    PublishMaster();
}

int Mixer::PlayingCount() const {
    int count = 0;
    for (int i = 0; i < VoiceCount(); ++i) count += SlotPlaying(i) ? 1 : 0;
    return count;
}

void Mixer::TakeRequests() {
    // Never wait for the game thread here: a missed buffer only delays the change.
    std::unique_lock lock(m_Lock, std::try_to_lock);
    if (!lock.owns_lock() || m_RequestRevision == m_AudioRevision) return;
    for (std::size_t i = 0; i < m_Audio.size(); ++i) {
        const Request& request = m_Requests[i];
        AudioVoice& voice = m_Audio[i];
        // A new serial starts a voice from position 0. The same serial keeps its position, so a
        // volume or pitch change does not restart the sound.
        if (request.serial != voice.serial) {
            voice = {request.clip,   request.serial, 0.0,
                     request.volume, request.pitch,  !request.stopped && request.clip != nullptr};
        } else {
            voice.volume = request.volume;
            voice.pitch = request.pitch;
            // Active is only ever cleared here, so a late volume change cannot revive a voice that
            // has run out.
            if (request.stopped) voice.active = false;
        }
    }
    m_AudioMaster = m_RequestMaster;
    m_AudioMuted = m_RequestMuted;
    m_AudioRevision = m_RequestRevision;
}

void Mixer::Mix(float* out, int frames, int channels) {
    TakeRequests();
    frames = std::max(frames, 0);
    channels = std::max(channels, 1);
    const std::size_t stride = static_cast<std::size_t>(channels);
    if (out) std::fill(out, out + static_cast<std::size_t>(frames) * stride, 0.0f);

    for (std::size_t slot = 0; slot < m_Audio.size(); ++slot) {
        AudioVoice& voice = m_Audio[slot];
        if (!voice.active) continue;
        const std::span<const float> samples = voice.clip->ReadySamples();
        const double length = static_cast<double>(voice.clip->Frames());
        const double step = voice.pitch;
        double position = voice.position;
        if (out && !samples.empty()) {
            // Linear interpolation between neighbouring samples; past the last one the clip
            // fades towards silence instead of wrapping.
            const std::size_t last = samples.size() - 1;
            // Staying below length keeps the index inside the samples, since a clip has one sample
            // per frame.
            for (int frame = 0; frame < frames && position < length; ++frame) {
                // Position 2.25 gives index 2 and fraction 0.25; samples 0.4 and 0.8 then blend to
                // 0.5.
                const std::size_t index = static_cast<std::size_t>(position);
                const float fraction = static_cast<float>(position - static_cast<double>(index));
                const float a = samples[index];
                const float b = index < last ? samples[index + 1] : 0.0f;
                // Only the first channel of a frame collects the sum; the last loop copies it to
                // the others.
                out[static_cast<std::size_t>(frame) * stride] +=
                    (a + (b - a) * fraction) * voice.volume;
                position += step;
            }
        } else {
            // Without a buffer or samples only time passes: 512 frames at pitch 2 move the
            // position by 1024, so voices still end when due.
            position += step * frames;
        }
        voice.position = position;
        if (position >= length) {
            voice.active = false;
            // Reporting the serial is what frees the slot for Play and makes IsPlaying turn false.
            m_Finished[slot].store(voice.serial, std::memory_order_release);
        }
    }

    if (out) {
        // Muting acts on the sum only; positions have already moved on, so sound returns where it
        // would have been.
        const float gain = m_AudioMuted ? 0.0f : m_AudioMaster;
        for (int frame = 0; frame < frames; ++frame) {
            float* first = out + static_cast<std::size_t>(frame) * stride;
            // Clamped after the gain: voices adding up to 1.5 at master 0.5 give 0.75, where
            // clamping first would give 0.5.
            const float value = std::clamp(first[0] * gain, -1.0f, 1.0f);
            for (std::size_t c = 0; c < stride; ++c) first[c] = value;
        }
    }
    // Stored after the voices are mixed. If TakeRequests missed the lock this is the old revision
    // again, so clips replaced since then stay alive.
    m_MixedRevision.store(m_AudioRevision, std::memory_order_release);
}

}  // namespace engine
