#pragma once
// The board's sound player and haptics switch. Three sources: the select tone, whose pitch
// rises with each linked ball; the break sound; and one source shared by the booster and
// victory sounds, so a new one cuts the one playing. Every sound is skipped while the
// player's sound setting is off, and the audio output is muted with it. Haptics are switched
// on while the manager is enabled.

#include <memory>

#include "board/ports/board_sound_view.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/ui_component_ref.h"
#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace engine {
class Node;
}

namespace linkfall {

/// The sound manager (registered in PoolData as SoundEffectManager, reached as
/// `SoundManager()`, and as the board's IBoardSound).
class SoundEffectManager : public _BaseBehaviour,
                           public IPoolData,
                           public IBaseStart,
                           public IBoardSound {
public:
    /// Pitch added per linked ball after the first.
    static constexpr float kSelectPitchStep = 0.4f;
    /// Highest select pitch: two octaves up. Above it the short tone thins into a click.
    static constexpr float kMaxSelectPitch = 4.0f;

    engine::ComponentRef<engine::AudioSource> soundSelect;  ///< plays its own clip, the tone
    engine::ComponentRef<engine::AudioSource> soundBreak;   ///< plays sxBreak
    engine::ComponentRef<engine::AudioSource> soundFX;      ///< boosters and victory, one at a time
    std::shared_ptr<const engine::AudioClip> sxBreak;       ///< balls breaking
    std::shared_ptr<const engine::AudioClip> sxRocket;      ///< the rocket
    std::shared_ptr<const engine::AudioClip> sxBoom;        ///< the bomb
    std::shared_ptr<const engine::AudioClip> sxRefresh;     ///< the board refresh
    std::shared_ptr<const engine::AudioClip> sxEndGame;     ///< a won level

    /// The select pitch for a link of `numberBall` balls: 1 + 0.4 per ball after the first,
    /// within [1, kMaxSelectPitch].
    static float SelectPitch(int numberBall);

    /// Mutes the audio output while the player's sound setting is off, and lets it sound
    /// again when it is on.
    static void ApplySoundSetting();

    /// Registers as SoundEffectManager and IBoardSound, and becomes the registered board's
    /// sound service when it has none yet.
    void AddPoolData() override;

    /// A ball joined (or left) the link, which is now `numberBall` long.
    void PLaySXdSelect(int numberBall) override;
    /// A removal; the count does not change the sound.
    void PlaySXBreak(int number) override;
    /// The booster and victory sounds, on the shared source.
    void PlaySXRocket() override;
    void PlaySBoom() override;
    void PlaySXRefresh() override;
    void PlaySXVictory();
    /// A selection pulse, when the player's vibration setting is on.
    void HapticSelection() override;

    /// The stored sound setting reaches the audio output (the record is loaded by then).
    void OnStart() override;
    /// Switches haptics on (first on creation) and off again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayOn(const engine::ComponentRef<engine::AudioSource>& source,
                const std::shared_ptr<const engine::AudioClip>& clip, const char* sourceName);
    static engine::AudioSource* Speaker(const engine::ComponentRef<engine::AudioSource>& source,
                                        const char* sourceName);
};

/// Builds the sound manager on a new node under `parent`, with its three sources on child
/// nodes and the synthesised clips (made once per process).
SoundEffectManager& BuildSoundEffectManager(engine::Node& parent);

}  // namespace linkfall
