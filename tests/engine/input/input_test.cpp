/*
 * Feeds raw finger events to Input and checks the touches that InputStage makes of them, frame by
 * frame. Events wait until Step runs the stage, which then shows each finger in at most one phase;
 * whatever doesn't fit is held for the following frames. Input's state is static and shared by all
 * tests, so the fixture resets it on both sides of each one. The same stage also decides whether
 * the game is kept awake.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/activity.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Runs the input stage and returns the phases of this frame's touches.
    std::vector<TouchPhase> Step() {
        stage.RunStage();
        std::vector<TouchPhase> phases;
        for (const Touch& touch : Input::Touches()) phases.push_back(touch.phase);
        return phases;
    }

    InputStage stage;
};

using Phases = std::vector<TouchPhase>;

TEST_F(InputTest, FingerBeginsStaysStationaryMovesWithDeltaAndEndsOnce) {
    Input::FeedDown(3, {100, 200});
    EXPECT_EQ(Step(), Phases{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

    EXPECT_EQ(Step(), Phases{TouchPhase::Stationary});

    Input::FeedMove(3, {110, 190});
    // Moves within one frame merge into one: the position is the last one fed, and the delta runs
    // from the previous frame's (100, 200) to (130, 180), giving (30, -20).
    Input::FeedMove(3, {130, 180});
    EXPECT_EQ(Step(), Phases{TouchPhase::Moved});
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 180}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -20}));

    Input::FeedUp(3, {135, 180});
    EXPECT_EQ(Step(), Phases{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{135, 180}));
    // A release may carry a new position, and the last step from 130 to 135 still counts as its
    // delta.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));

    EXPECT_EQ(Step(), Phases{});
}

TEST_F(InputTest, DownAndUpInOneFrameShowBeganThenEnded) {
    Input::FeedDown(0, {10, 10});
    Input::FeedUp(0, {12, 10});
    EXPECT_EQ(Step(), Phases{TouchPhase::Began});
    // The press shows where it landed, not at the release point (12, 10), which belongs to the
    // next frame.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
    EXPECT_EQ(Step(), Phases{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 10}));
    EXPECT_EQ(Step(), Phases{});
}

// A fast finger can press, move and lift between two frames; each phase still shows, in
// order, where it happened: the press where it landed, the move where it went.
TEST_F(InputTest, EveryPhaseOfAFastFingerShowsInOrderOverTheNextFrames) {
    struct Frame {
        TouchPhase phase;
        Vector2 position;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vector2>> fed;  // 'd'own, 'm'ove, 'u'p, all in one frame
        std::vector<Frame> seen;
    };
    // In the second case the two moves become a single Moved at the later point (110, 20), so four
    // events take three frames. In the third the release is at the same place as the move, yet
    // Moved still gets a frame of its own before Ended.
    const std::vector<Case> cases = {
        {"press and move",
         {{'d', {10, 10}}, {'m', {60, 10}}},
         {{TouchPhase::Began, {10, 10}}, {TouchPhase::Moved, {60, 10}}}},
        {"press, moves and release",
         {{'d', {10, 10}}, {'m', {60, 10}}, {'m', {110, 20}}, {'u', {120, 20}}},
         {{TouchPhase::Began, {10, 10}},
          {TouchPhase::Moved, {110, 20}},
          {TouchPhase::Ended, {120, 20}}}},
        {"move and release of a held finger",
         {{'m', {60, 10}}, {'u', {60, 10}}},
         {{TouchPhase::Moved, {60, 10}}, {TouchPhase::Ended, {60, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        // A case that doesn't start with a press needs a finger already held; the extra Step uses
        // up its Began so that it isn't counted among the phases seen.
        if (c.fed.front().first != 'd') {
            Input::FeedDown(0, {10, 10});
            Step();
        }
        for (const auto& [kind, at] : c.fed) {
            if (kind == 'd') Input::FeedDown(0, at);
            if (kind == 'm') Input::FeedMove(0, at);
            if (kind == 'u') Input::FeedUp(0, at);
        }
        for (const Frame& expected : c.seen) {
            ASSERT_EQ(Step(), Phases{expected.phase});
            EXPECT_EQ(Input::GetTouch(0).position, expected.position);
        }
        // Once the queue is used up, a lifted finger is gone and a held one rests; any further
        // phase would mean that an event was shown twice.
        const Phases after = Step();
        EXPECT_TRUE(after.empty() || after == Phases{TouchPhase::Stationary});
    }
}

TEST_F(InputTest, TapRightAfterReleaseOfTheSameFingerStartsInTheNextFrame) {
    Input::FeedDown(0, {10, 10});
    Step();
    Input::FeedUp(0, {10, 10});
    // The same finger id can't show its release and its new press in one frame, so the press waits
    // behind the release.
    Input::FeedDown(0, {50, 50});
    EXPECT_EQ(Step(), Phases{TouchPhase::Ended});
    EXPECT_EQ(Step(), Phases{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 50}));
}

TEST_F(InputTest, CancelIsReportedForOneFrameAndKeepsTheLastPosition) {
    Input::FeedDown(1, {40, 40});
    Step();
    // A cancel brings no position, so the touch keeps the one it had.
    Input::FeedCancel(1);
    EXPECT_EQ(Step(), Phases{TouchPhase::Canceled});
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{40, 40}));
    EXPECT_EQ(Step(), Phases{});
}

TEST_F(InputTest, SeveralFingersKeepTheOrderTheyBegan) {
    Input::FeedDown(5, {1, 1});
    Input::FeedDown(2, {2, 2});
    Step();
    Input::FeedDown(7, {3, 3});
    Input::FeedMove(2, {4, 4});
    Input::FeedUp(5, {1, 1});
    // The events were fed as press of 7, move of 2, release of 5, but touches are listed by when
    // each finger began: 5, 2, 7.
    EXPECT_EQ(Step(), (Phases{TouchPhase::Ended, TouchPhase::Moved, TouchPhase::Began}));
    std::vector<int> ids;
    for (const Touch& touch : Input::Touches()) ids.push_back(touch.fingerId);
    EXPECT_EQ(ids, (std::vector<int>{5, 2, 7}));

    EXPECT_EQ(Step(), (Phases{TouchPhase::Stationary, TouchPhase::Stationary}));
    // With finger 5 gone, finger 2 moves up to index 0. An index is therefore good for one frame
    // only; fingerId is what identifies a finger across frames.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, EventsForUnknownFingersAreIgnored) {
    Input::FeedMove(9, {1, 1});
    Input::FeedUp(9, {1, 1});
    Input::FeedCancel(9);
    EXPECT_EQ(Step(), Phases{});
}

TEST_F(InputTest, KeepsTheGameAwakeWhileAFingerIsDownOrEventsArrive) {
    // Clears a request that earlier tests may have left, so that the check below sees only what an
    // idle Step does.
    Activity::ConsumeAwake();
    Step();
    EXPECT_FALSE(Activity::ConsumeAwake());

    Input::FeedDown(0, {1, 1});
    Step();
    EXPECT_TRUE(Activity::ConsumeAwake());
    Step();  // stationary, still down
    EXPECT_TRUE(Activity::ConsumeAwake());

    Input::FeedUp(0, {1, 1});
    Step();
    EXPECT_TRUE(Activity::ConsumeAwake());
    // The release itself still kept the game awake; the first frame without finger or events no
    // longer does.
    Step();
    EXPECT_FALSE(Activity::ConsumeAwake());

    Input::FeedMove(4, {1, 1});  // an event, even one that changes nothing
    Step();
    EXPECT_TRUE(Activity::ConsumeAwake());
}

TEST_F(InputTest, ResetForgetsTouchesAndPendingEvents) {
    Input::FeedDown(0, {1, 1});
    Step();
    // Finger 0 is now a live touch and finger 1 only a waiting event. Reset must drop both: the
    // count shows the first, the Step after it the second.
    Input::FeedDown(1, {2, 2});
    Input::Reset();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Step(), Phases{});
}

}  // namespace
}  // namespace engine
