// The audio callback's cost: mixing a full set of voices into one 10 ms buffer. And what
// rendering the synthesised clips costs: all of them (the work a sound card's device does in
// the background after the board is built) and each alone (the longest a first play can
// wait for its clip).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_synth.h"
#include "frame_budget.h"

namespace {

using namespace engine;

void BM_MixSixteenVoicesIntoTenMilliseconds(benchmark::State& state) {
    constexpr int kFrames = AudioClip::kSampleRate / 100;
    const int channels = static_cast<int>(state.range(0));
    // Long enough that no voice ends during the run; pitches off 1 exercise interpolation.
    const Tone tone{.waveform = Waveform::Triangle, .frequency = 440.0f, .duration = 8.0f};
    const std::shared_ptr<const AudioClip> clip =
        AudioSynth::MakeClip("bench", std::span(&tone, 1));
    Mixer mixer(Mixer::kDefaultVoices);
    std::vector<float> out(static_cast<std::size_t>(kFrames * channels));
    int played = 0;
    for (auto _ : state) {
        if (mixer.PlayingCount() < Mixer::kDefaultVoices) {
            state.PauseTiming();
            while (mixer.PlayingCount() < Mixer::kDefaultVoices) {
                mixer.Play(clip, 0.5f, 1.0f + 0.4f * static_cast<float>(played++ % 8));
            }
            state.ResumeTiming();
        }
        mixer.Mix(out.data(), kFrames, channels);
        benchmark::DoNotOptimize(out.data());
    }
    ReportFrameBudget(state);
}
BENCHMARK(BM_MixSixteenVoicesIntoTenMilliseconds)->Arg(1)->Arg(2);

void BM_RenderEveryRecipe(benchmark::State& state) {
    for (auto _ : state) {
        for (const AudioSynth::Recipe& recipe : AudioSynth::Recipes()) {
            const std::shared_ptr<const AudioClip> clip =
                AudioSynth::MakeClip(recipe.name, recipe.tones());
            benchmark::DoNotOptimize(clip->Samples().data());
        }
    }
    ReportFrameBudget(state);
}
BENCHMARK(BM_RenderEveryRecipe)->Unit(benchmark::kMillisecond);

void BM_RenderOneRecipe(benchmark::State& state) {
    const AudioSynth::Recipe& recipe = AudioSynth::Recipes()[std::size_t(state.range(0))];
    const std::vector<Tone> tones = recipe.tones();
    for (auto _ : state) {
        const std::shared_ptr<const AudioClip> clip = AudioSynth::MakeClip(recipe.name, tones);
        benchmark::DoNotOptimize(clip->Samples().data());
    }
    state.SetLabel(recipe.name);
    ReportFrameBudget(state);
}
BENCHMARK(BM_RenderOneRecipe)
    ->DenseRange(0, static_cast<int>(AudioSynth::Recipes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
