#pragma once
// A headless loop at 1/60 s with the tween stage in place; every test starts from a fresh
// clock and no tweens.

#include <gtest/gtest.h>

#include "engine/base/frame_loop.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace linkfall::testing {

class TweenLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::TweenManager::Reset();
        loop.SetStage(engine::StagePoint::Tweens, &engine::TweenManager::Instance());
    }
    void TearDown() override {
        engine::TweenManager::Reset();
        engine::Time::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.StepHeadless();
    }

    engine::Scene scene;
    engine::FrameLoop loop{scene};
};

}  // namespace linkfall::testing
