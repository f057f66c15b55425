/*
 * Plays the board's sounds and selection pulses through audio sources and clips that the builder
 * at the end wires up. Each play request first brings the output's mute in line with the player's
 * setting, gives up if sound is off, then asks Speaker for a usable source. The select tone keeps
 * one clip and varies its pitch, while the other sounds hand PlayOn a clip to load into their
 * source. Pulses depend on the vibration setting alone.
 */
#include "board/sound/sound_effect_manager.h"

#include <algorithm>
#include <string>

#include "board/scene/game_play_group.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_synth.h"
#include "engine/base/log.h"
#include "engine/device/haptics.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// Made once per process and shared by every build. Their samples take a few milliseconds
// each to render, which only a device that plays sound asks for.
struct BoardClips {
    std::shared_ptr<const engine::AudioClip> select = engine::AudioSynth::Pluck();
    std::shared_ptr<const engine::AudioClip> breakBall = engine::AudioSynth::Crack();
    std::shared_ptr<const engine::AudioClip> rocket = engine::AudioSynth::Whoosh();
    std::shared_ptr<const engine::AudioClip> boom = engine::AudioSynth::Boom();
    std::shared_ptr<const engine::AudioClip> refresh = engine::AudioSynth::Sparkle();
    std::shared_ptr<const engine::AudioClip> endGame = engine::AudioSynth::Fanfare();
};

const BoardClips& Clips() {
    // Built on the first call and kept until the process ends, so later managers share the same
    // clips instead of synthesising them again.
    static const BoardClips clips;
    return clips;
}

engine::AudioSource& AddSource(engine::Node& parent, const char* name) {
    return parent.GetScene().CreateNode(name, &parent).AddComponent<engine::AudioSource>();
}

}  // namespace

float SoundEffectManager::SelectPitch(int numberBall) {
    // One ball gives 1.0, three give 1.8 and eight give 3.8; nine would give 4.2 and is held at
    // 4.0. A count of 0 would give 0.6 and is raised to 1.0.
    const float pitch = 1.0f + kSelectPitchStep * static_cast<float>(numberBall - 1);
    return std::clamp(pitch, 1.0f, kMaxSelectPitch);
}

void SoundEffectManager::ApplySoundSetting() {
    engine::Audio::Device().SetMuted(!Player().sound);
}

void SoundEffectManager::OnStart() {
    ApplySoundSetting();
}

void SoundEffectManager::AddPoolData() {
    PoolData::Add<SoundEffectManager>(this);
    PoolData::Add<IBoardSound>(this);
    if (auto* board = PoolData::TryGet<GamePlayGroup>()) {
        // A sound service already set on the board is kept. With no board registered at this
        // moment nothing is connected here, so the board has to be in PoolData first for this link
        // to be made.
        if (board->sound.Get() == nullptr) board->sound.Set(this);
    }
}

void SoundEffectManager::PLaySXdSelect(int numberBall) {
    ApplySoundSetting();
    if (!Player().sound) return;
    if (engine::AudioSource* speaker = Speaker(soundSelect, "soundSelect")) {
        // Set before each play because the pitch stays on the source: stepping back from three
        // balls to two lowers it from 1.8 to 1.4.
        speaker->pitch = SelectPitch(numberBall);
        speaker->Play();
    }
}

void SoundEffectManager::PlaySXBreak(int /*number*/) {
    PlayOn(soundBreak, sxBreak, "soundBreak");
}

void SoundEffectManager::PlaySXRocket() {
    PlayOn(soundFX, sxRocket, "soundFX");
}

void SoundEffectManager::PlaySBoom() {
    PlayOn(soundFX, sxBoom, "soundFX");
}

void SoundEffectManager::PlaySXRefresh() {
    PlayOn(soundFX, sxRefresh, "soundFX");
}

void SoundEffectManager::PlaySXVictory() {
    PlayOn(soundFX, sxEndGame, "soundFX");
}

void SoundEffectManager::HapticSelection() {
    if (!Player().vibration) return;
    engine::Haptics::PlaySelection();
}

void SoundEffectManager::OnEnable() {
    engine::Haptics::Init();
}

void SoundEffectManager::OnDisable() {
    engine::Haptics::Release();
}

void SoundEffectManager::PlayOn(const engine::ComponentRef<engine::AudioSource>& source,
                                const std::shared_ptr<const engine::AudioClip>& clip,
                                const char* sourceName) {
    // The setting may have been changed without the settings screen (a script, the
    // developer panel): a muted output would silence a sound the player has switched on.
    ApplySoundSetting();
    if (!Player().sound) return;
    if (engine::AudioSource* speaker = Speaker(source, sourceName)) {
        // Assigned on every play, since soundFX serves several effects and would otherwise repeat
        // the clip of the previous one.
        speaker->clip = clip;
        speaker->Play();
    }
}

engine::AudioSource* SoundEffectManager::Speaker(
    const engine::ComponentRef<engine::AudioSource>& source, const char* sourceName) {
    engine::AudioSource* speaker = source.Get();
    // A missing source costs only its own sound: the warning names it, and callers treat null as
    // nothing to play.
    if (speaker == nullptr) {
        engine::Log::Warning(std::string("SoundEffectManager: no ") + sourceName +
                             " source; sound skipped");
        return nullptr;
    }
    // A player switched off with its node stays quiet rather than warning on every play.
    return speaker->IsActiveAndEnabled() ? speaker : nullptr;
}

SoundEffectManager& BuildSoundEffectManager(engine::Node& parent) {
    engine::Node& node = parent.GetScene().CreateNode("SoundEffectManager", &parent);
    auto& manager = node.AddComponent<SoundEffectManager>();
    const BoardClips& clips = Clips();
    engine::AudioSource& select = AddSource(node, "soundSelect");
    // The select source needs its clip here because PLaySXdSelect sets only the pitch; the other
    // two sources receive theirs in PlayOn.
    select.clip = clips.select;
    manager.soundSelect = &select;
    manager.soundBreak = &AddSource(node, "soundBreak");
    manager.soundFX = &AddSource(node, "soundFX");
    manager.sxBreak = clips.breakBall;
    manager.sxRocket = clips.rocket;
    manager.sxBoom = clips.boom;
    manager.sxRefresh = clips.refresh;
    manager.sxEndGame = clips.endGame;
    // Rendered in the background now, so the first link's tone is ready when it sounds.
    engine::Audio::Device().Prepare(
        {clips.select, clips.breakBall, clips.rocket, clips.boom, clips.refresh, clips.endGame});
    return manager;
}

}  // namespace linkfall
