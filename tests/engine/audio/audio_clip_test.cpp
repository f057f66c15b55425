/*
 * Checks when an audio clip's samples come into being and that they fit the clip's promises. A
 * lazy clip is given a frame count and a maker, which runs on the first request for samples; an
 * eager clip holds its samples from the start. The static MadeCount spans all clips, so the tests
 * compare it with a value read beforehand.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(AudioClip, LazyClipKeepsItsLengthWhateverItsMakerReturns) {
    struct Row {
        const char* what;
        std::vector<float> made;
        std::vector<float> expected;
    };
    const Row rows[] = {
        {"as long as said", {0.1f, -0.2f, 0.3f}, {0.1f, -0.2f, 0.3f}},
        {"short: padded with silence", {0.5f}, {0.5f, 0.0f, 0.0f}},
        {"long: cut", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0.1f, 0.2f, 0.3f}},
        {"bad values cleaned", {std::nanf(""), 3.0f, -INFINITY}, {0.0f, 1.0f, 0.0f}},
    };
    // Finite values outside the range are clamped, so 3.0 becomes 1.0, while NaN and infinity
    // become 0: -INFINITY gives 0, not -1.
    for (const Row& row : rows) {
        int calls = 0;
        const AudioClip clip("lazy", 3, [&] {
            ++calls;
            return row.made;
        });
        EXPECT_EQ(clip.Frames(), 3) << row.what;
        EXPECT_FALSE(clip.Ready()) << row.what;
        EXPECT_TRUE(clip.ReadySamples().empty()) << row.what << ": never made by a reader";
        const std::int64_t made = AudioClip::MadeCount();
        const std::vector<float> samples(clip.Samples().begin(), clip.Samples().end());
        EXPECT_EQ(samples, row.expected) << row.what;
        EXPECT_TRUE(clip.Ready()) << row.what;
        EXPECT_EQ(clip.ReadySamples().size(), 3u) << row.what;
        // The samples exist by now, so neither call may run the maker again.
        clip.Prepare();
        clip.Samples();
        EXPECT_EQ(calls, 1) << row.what << ": made once";
        EXPECT_EQ(AudioClip::MadeCount(), made + 1) << row.what;
    }
}

TEST(AudioClip, EagerClipIsReadyAndCountsAsNothingMade) {
    const std::int64_t made = AudioClip::MadeCount();
    const AudioClip clip("eager", std::vector<float>{0.25f, 2.0f});
    EXPECT_TRUE(clip.Ready());
    EXPECT_EQ(clip.Frames(), 2);
    EXPECT_EQ(std::vector<float>(clip.ReadySamples().begin(), clip.ReadySamples().end()),
              (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(AudioClip::MadeCount(), made);
}

// Threads that first need the samples at once: one makes them, the others wait for it and
// read the finished samples (ThreadSanitizer checks the hand-over).
TEST(AudioClip, ThreadsAskingAtOnceGetOneMaking) {
    std::atomic<int> calls{0};
    const AudioClip clip("shared", 4096, [&] {
        calls.fetch_add(1);
        return std::vector<float>(4096, 0.5f);
    });
    // Holds the threads back until all are created, so that their first requests fall as close
    // together as possible.
    std::atomic<bool> go{false};
    std::vector<float> sums(4, 0.0f);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < sums.size(); ++t) {
        // Each thread adds only to its own element of a vector sized beforehand, so the sums need
        // no lock.
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (float v : clip.Samples()) sums[t] += v;
        });
    }
    go.store(true);
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(calls.load(), 1);
    // 4096 samples of 0.5 add up to 2048; a thread that read unfinished samples would get less.
    for (float sum : sums) EXPECT_FLOAT_EQ(sum, 2048.0f);
}

}  // namespace
}  // namespace engine
