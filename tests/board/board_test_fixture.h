#pragma once
// A board on a real scene and frame loop, stepped headless at 1/60 s: the host drives the
// board, and touches go through the input and pointer-event stages onto the balls'
// colliders, as on a device. Levels are written as rows of letters, row 0 (the bottom row)
// first: R G B Y P are the colours, N the pinwheel kind, ? random, X box, W wall, O boom,
// A any-colour, U unknown, I ice.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/ports/in_game_view.h"
#include "board/scene/ball_art.h"
#include "board/scene/ball_color.h"
#include "board/scene/board_goals.h"
#include "board/scene/board_setup.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/game_config.h"
#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "frame/base_behaviour.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/life_cycle.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "util/global_random.h"

namespace linkfall::boardtest {

inline PlayerType KindOf(char letter) {
    switch (letter) {
        case 'R':
            return PlayerType::PlayerRed;
        case 'G':
            return PlayerType::PlayerGreen;
        case 'B':
            return PlayerType::PlayerBlue;
        case 'Y':
            return PlayerType::PlayerYellow;
        case 'P':
            return PlayerType::PlayerPurple;
        case 'N':
            return PlayerType::Pinwheel;
        case 'X':
            return PlayerType::Box;
        case 'W':
            return PlayerType::Wall;
        case 'O':
            return PlayerType::Boom;
        case 'A':
            return PlayerType::AllBall;
        case 'I':
            return PlayerType::Ice;
        case '?':
            return PlayerType::Random;
        default:
            return PlayerType::Unknown;
    }
}

/// A level of these rows (row 0 first), all five colours available, 20 moves, and a goal of
/// 999 balls of any colour, so that no removal ends it by accident.
inline LevelInfo MakeLevel(const std::vector<std::string>& rows, int moves = 20) {
    LevelInfo level;
    level.Grid_Height = static_cast<int>(rows.size());
    level.Grid_Width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    level.moves = moves;
    level.Any_Balls = 999;
    for (const std::string& row : rows) {
        for (char letter : row) level.Tiles.push_back({TileType::Color, KindOf(letter)});
    }
    level.AvailableColors = {PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
                             PlayerType::PlayerYellow, PlayerType::PlayerPurple};
    return level;
}

/// A 6 x 6 level with no three same colours touching except where a test puts them.
inline std::vector<std::string> Checker6() {
    return {"RGBYPR", "YPRGBY", "GBYPRG", "PRGBYP", "BYPRGB", "RGBYPR"};
}

/// Every named event the host delivers, in order.
class EventRecorder : public _BaseBehaviour, public IEventReciever {
public:
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override {
        events.emplace_back(gameEvent);
        lastInt = ParamInt(param, 0, 0);
    }
    std::vector<std::string> events;
    int lastInt = 0;
};

/// An in-game screen that writes down what the board asks of it.
class FakeScreen : public IInGameView {
public:
    void InitGoal(BoardGoals& goals, int moves) override {
        ++initGoalCalls;
        shownMoves = moves;
        (void)goals;
    }
    void ShowGoal(std::function<void()> showDone) override {
        ++showGoalCalls;
        pendingDone = std::move(showDone);
        if (finishIntroAtOnce && pendingDone) {
            auto done = std::move(pendingDone);
            pendingDone = nullptr;
            done();
        }
    }
    void UpdateProgressSelect(const std::vector<BallColor*>& listBall, float) override {
        progress = static_cast<int>(listBall.size());
    }
    void InitSkill() override { ++initSkillCalls; }
    void SetSkin() override { ++setSkinCalls; }
    void SetMove(int move) override { shownMoves = move; }
    void LoadDataProgressReward() override { ++giftRefreshes; }
    void ShowPanelcontinue() override { ++continueOffers; }
    void SetStarText(int stars) override { shownStars = stars; }
    void HideSkillArea() override { ++skillAreaHidden; }
    bool IsGiftInteractable() const override { return giftInteractable; }
    engine::Vector3 StarTargetPosition(StarTarget) const override { return {0.0f, 4.0f, 0.0f}; }
    engine::Vector3 GoalTargetPosition(PlayerType) const override { return {0.0f, 4.0f, 0.0f}; }
    ScreenBand BoardBand() const override { return band; }
    std::optional<engine::Vector3> BoomStartPosition() const override { return boomStart; }

    bool finishIntroAtOnce = true;
    std::function<void()> pendingDone;
    int initGoalCalls = 0;
    int showGoalCalls = 0;
    int initSkillCalls = 0;
    int setSkinCalls = 0;
    int shownMoves = -1;
    int giftRefreshes = 0;
    int continueOffers = 0;
    int shownStars = -1;
    int skillAreaHidden = 0;
    int progress = -1;
    bool giftInteractable = false;
    ScreenBand band;  ///< empty: the screen does not say where its bars are
    std::optional<engine::Vector3> boomStart;  ///< none: no booster buttons on show
};

/// The scene, the loop, the host with the board and an event recorder under it.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::TweenManager::Reset();
        engine::Input::Reset();
        engine::Time::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::SetEnabled(true);
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        GlobalRandom::Seed(7);
        engine::Log::SetStderrEnabled(false);
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Warning || type == engine::LogType::Error) {
                warnings.emplace_back(text);
            }
        });
        auto owned = std::make_unique<GameConfig>();
        config = owned.get();
        config->skinConfig = BallArt::DefaultSkinConfig();
        config->listLevel = {MakeLevel(Checker6())};
        config->listBossV1 = {MakeLevel(Checker6())};
        PoolData::Add(std::move(owned));

        loop.SetStage(engine::StagePoint::InputState, &input);
        loop.SetStage(engine::StagePoint::PointerEvents, &events);
        loop.SetStage(engine::StagePoint::Tweens, &engine::TweenManager::Instance());

        scene.BeginLoad();
        engine::Node& cameraNode = scene.CreateNode("Main Camera");
        cameraNode.localPosition = {0.0f, 0.0f, -10.0f};
        camera = &cameraNode.AddComponent<engine::Camera>();
        engine::Node& host = scene.CreateNode("EventController");
        board = &BuildGamePlayGroup(scene.CreateNode("GamePlayGroup", &host));
        recorder = &scene.CreateNode("Recorder", &host).AddComponent<EventRecorder>();
        host.AddComponent<EventController>();
        scene.EndLoad();
        loop.StepHeadless();
    }

    void TearDown() override {
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
        engine::Log::SetFilter(engine::LogType::Info);
        engine::Input::Reset();
        engine::TweenManager::Reset();
    }

    static PlayerData& Player() { return PoolData::Get<PlayerData>(); }
    static GameData& Game() { return PoolData::Get<GameData>(); }

    /// Makes `level` the only level and builds it.
    void Play(const LevelInfo& level) {
        config->listLevel = {level};
        board->InitLevel();
        Frame();
    }
    void Play(const std::vector<std::string>& rows, int moves = 20) {
        Play(MakeLevel(rows, moves));
    }

    void Frame() { loop.StepHeadless(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0f))); }
    /// Long enough for any resolution chain (rocket included) to end.
    void Settle() { Seconds(3.0f); }

    engine::Vector2 ScreenOf(int row, int column) const {
        auto at = board->BallScreenPosition(row, column);
        EXPECT_TRUE(at.has_value()) << "no ball at " << row << "," << column;
        return at.value_or(engine::Vector2{});
    }

    /// Presses the first cell, moves through the others frame by frame, and lifts unless
    /// told not to.
    void Drag(const std::vector<GridIndex>& path, bool release = true) {
        if (path.empty()) return;
        engine::Input::FeedDown(0, ScreenOf(path.front().row, path.front().column));
        Frame();
        for (std::size_t i = 1; i < path.size(); ++i) {
            engine::Input::FeedMove(0, ScreenOf(path[i].row, path[i].column));
            Frame();
        }
        if (release) Release(path.back());
    }
    void Release(GridIndex at) {
        engine::Input::FeedUp(0, ScreenOf(at.row, at.column));
        Frame();
    }

    /// The cells of the current link, in order.
    std::vector<GridIndex> LinkCells() const {
        std::vector<GridIndex> cells;
        for (const BallColor* ball : board->Link()) {
            cells.push_back({ball->indexRow, ball->indexColumn});
        }
        return cells;
    }

    PlayerType KindAt(int row, int column) const {
        const BallColor* ball = board->BallAt(row, column);
        return ball != nullptr ? ball->colorBall : PlayerType::Unknown;
    }

    int Count(std::string_view event) const {
        int n = 0;
        for (const std::string& e : recorder->events) n += e == event ? 1 : 0;
        return n;
    }

    bool Warned(std::string_view part) const {
        for (const std::string& w : warnings) {
            if (w.find(part) != std::string::npos) return true;
        }
        return false;
    }

    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::InputStage input;
    engine::EventSystem events;
    engine::Camera* camera = nullptr;
    GamePlayGroup* board = nullptr;
    EventRecorder* recorder = nullptr;
    GameConfig* config = nullptr;
    std::vector<std::string> warnings;

private:
    int m_LogId = 0;
};

}  // namespace linkfall::boardtest

namespace linkfall {
inline std::ostream& operator<<(std::ostream& out, GridIndex cell) {
    return out << "(" << cell.row << "," << cell.column << ")";
}
}  // namespace linkfall
