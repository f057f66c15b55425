/*
 * Clears the shared records, seeds the global random stream and mutes stderr logging before each
 * test, so that no test starts from what an earlier one left behind. SetUp runs the tween loop's
 * own set-up first and TearDown runs its counterpart last, so the loop is there for as long as the
 * effects are. In between, a log listener fills the list of warnings, and the effects are built
 * only when a test first asks for them.
 */
#pragma once
// The effects on a headless scene and tween loop at 1/60 s, with fresh records and the
// default skins, and the warnings written down.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/effects/board_effects.h"
#include "board/scene/ball_art.h"
#include "content/game_config.h"
#include "engine/base/log.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "support/tween_loop_test.h"
#include "util/global_random.h"

namespace linkfall::effectstest {

class EffectsTest : public testing::TweenLoopTest {
protected:
    void SetUp() override {
        TweenLoopTest::SetUp();
        PoolData::Clear();
        GlobalRandom::Seed(11);
        auto config = std::make_unique<GameConfig>();
        config->skinConfig = BallArt::DefaultSkinConfig();
        config->prefabBoom = "fx_boom";
        config->prefabRocket = "fx_rocket";
        PoolData::Add(std::move(config));
        engine::Log::SetStderrEnabled(false);
        // The listener captures this fixture by pointer, so TearDown has to remove it while the
        // fixture still exists.
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Warning || type == engine::LogType::Error) {
                warnings.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
        PoolData::Clear();
        TweenLoopTest::TearDown();
    }

    static PlayerData& Player() { return PoolData::Get<PlayerData>(); }
    static GameData& Game() { return PoolData::Get<GameData>(); }
    // Rounds up to whole frames so that at least the asked time passes: 0.51 s is 30.6 frames and
    // runs 31.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0f))); }

    /// The effects under a root node, as the board builds them.
    BoardEffects& Effects() {
        if (m_Effects == nullptr) m_Effects = &BuildBoardEffects(scene.CreateNode("Board"));
        return *m_Effects;
    }

    std::vector<std::string> warnings;

private:
    BoardEffects* m_Effects = nullptr;
    int m_LogId = 0;
};

}  // namespace linkfall::effectstest
