#include "app/autoplay_bot.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "app/game_runtime.h"
#include "app/level_source.h"
#include "app/platform_setup.h"
#include "app/script_runner.h"
#include "board/bot/link_planner.h"
#include "board/bot/player_model.h"
#include "board/drawline/draw_line.h"
#include "board/rules/draw_line_solver.h"
#include "board/rules/rules_random.h"
#include "board/scene/ball_color.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/game_config.h"
#include "engine/base/application.h"
#include "engine/base/time.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/node.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "platform/ads/desktop_ad_network.h"
#include "screens/popup_rating.h"
#include "screens/popup_try_theme.h"
#include "screens/screen_in_game.h"
#include "screens/screen_level_lose.h"
#include "screens/screen_level_win.h"
#include "screens/screen_setting.h"
#include "screens/screen_shop.h"
#include "screens/skill.h"

namespace linkfall {
namespace {

using engine::json::Json;

// Frames the bot waits after its release for the board to see the finger lift; a taken link
// shows at once (its balls are being removed), a refused one is let go.
constexpr int kTakeFrames = 30;
// Links in a row that the board refused before the bot gives the level up.
constexpr int kMaxRefused = 3;
// Frames the bot gives a continue button to act (a rewarded ad may answer late).
constexpr int kContinueFrames = 20;
// Frames the bot gives an end screen's intro before it looks for the screen's buttons.
constexpr int kEndScreenFrames = 60 * 5;
// Frames the bot waits after a stroke for the puzzle to show the pair joined.
constexpr int kStrokeFrames = 10;

GamePlayGroup* Board() {
    return PoolData::TryGet<GamePlayGroup>();
}

// The draw-line mode of the board when it plays a draw-line level.
const DrawLine* DrawLineMode() {
    const GamePlayGroup* board = Board();
    if (board == nullptr || !board->IsDrawLineLevel()) return nullptr;
    return dynamic_cast<const DrawLine*>(board->drawDot.Get());
}

bool ContinueShown() {
    const ScreenInGame* screen = PoolData::TryGet<ScreenInGame>();
    return screen != nullptr && screen->IsContinueShown();
}

bool RatingShown() {
    const PopupRating* rating = PoolData::TryGet<PopupRating>();
    return rating != nullptr && rating->IsShown();
}

// Open, or still fading out after its close: either way its cover takes the touches.
bool SettingShown() {
    const ScreenSetting* setting = PoolData::TryGet<ScreenSetting>();
    return setting != nullptr && setting->GetNode().ActiveInHierarchy();
}

bool SettingOpen() {
    const ScreenSetting* setting = PoolData::TryGet<ScreenSetting>();
    return setting != nullptr && setting->IsOpen();
}

bool ShopOpen() {
    const ScreenShop* shop = PoolData::TryGet<ScreenShop>();
    return shop != nullptr && shop->IsOpen();
}

bool TryThemeShown() {
    const PopupTryTheme* popup = PoolData::TryGet<PopupTryTheme>();
    return popup != nullptr && popup->IsShown();
}

// The level is on the board: closing the settings screen leaves the state at Setting.
bool LevelInPlay() {
    const GameState state = PoolData::Get<GameData>().gameState;
    return state == GameState::Playing || (state == GameState::Setting && !SettingShown());
}

bool LevelOver() {
    const GameState state = PoolData::Get<GameData>().gameState;
    return state == GameState::Win || state == GameState::Lose;
}

// The end screen of the state is up, its intro played and none of its buttons used yet.
bool EndScreenReady() {
    const GameState state = PoolData::Get<GameData>().gameState;
    if (state == GameState::Win) {
        const ScreenLevelWin* win = PoolData::TryGet<ScreenLevelWin>();
        return win != nullptr && win->GetNode().ActiveInHierarchy() && win->IsReady();
    }
    if (state == GameState::Lose) {
        const ScreenLevelLose* lose = PoolData::TryGet<ScreenLevelLose>();
        return lose != nullptr && lose->GetNode().ActiveInHierarchy() && lose->IsReady();
    }
    return false;
}

// Whether a finger at the ball's place lands on that ball.
bool Touchable(const GamePlayGroup& board, int row, int column) {
    const BallColor* ball = board.BallAt(row, column);
    const std::optional<engine::Vector2> at = board.BallScreenPosition(row, column);
    if (ball == nullptr || !at) return false;
    const engine::PointerHit hit = engine::EventSystem::HitTest(*at);
    for (const engine::Node* node = hit.node; node != nullptr; node = node->Parent()) {
        if (node == &ball->GetNode()) return true;
    }
    return false;
}

// The booster buttons of the in-game screen, as scripts tap them.
const char* BoosterButton(TypeSkill kind) {
    switch (kind) {
        case TypeSkill::Direction4:
            return "btnSkillRocket";
        case TypeSkill::Refresh:
            return "btnSkillRefresh";
        case TypeSkill::Boom:
        case TypeSkill::SkipLevel:
            break;
    }
    return "btnSkillBoom";
}

double Rounded(double seconds) {
    return std::round(seconds * 100.0) / 100.0;
}

}  // namespace

bool BoardTakesLink(const GamePlayGroup* board) {
    return board != nullptr && LevelInPlay() && board->PlayState() == StatePlayGame::IsPlay &&
           !board->IsTouchBegan() && board->Link().empty() && !ContinueShown();
}

bot::PlannerBoard BoardSnapshotOf(const GamePlayGroup& board) {
    bot::PlannerBoard snapshot{board.State(), {}, PoolData::Get<GameData>().numberBall4Direction};
    const rules::BoardState& state = snapshot.state;
    // A ball under the screen's widgets (a tall board reaches under the top bar) cannot be
    // touched, so it is no start or step of a link; nor is one the tutorial keeps locked.
    const rules::CellLock lock = board.TutorialLock();
    snapshot.blocked.assign(static_cast<std::size_t>(state.CellCount()), false);
    for (int k = 0; k < state.CellCount(); ++k) {
        const rules::Cell cell = state.CellAt(k);
        snapshot.blocked[static_cast<std::size_t>(k)] =
            !Touchable(board, cell.row, cell.column) || !lock.Allows(cell);
    }
    return snapshot;
}

AutoplayBot::AutoplayBot(GameRuntime& runtime, ScriptRunner& runner, std::ostream& out,
                         AutoplayOptions options)
    : m_Runtime(runtime), m_Runner(runner), m_Out(out), m_Options(options) {}

bool AutoplayBot::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (engine::Application::IsQuitRequested()) return false;
        m_Runtime.RunFrame();
        ++m_LevelFrames;
        if (!SitThroughAd()) return false;
    }
    return !engine::Application::IsQuitRequested();
}

bool AutoplayBot::SitThroughAd() {
    for (int i = 0; i < kAdFrameBudget; ++i) {
        const platform::DesktopAdNetwork* network = DesktopAdNetworkInUse();
        if (network == nullptr) return true;
        const platform::AdNetworkView view = network->View();
        if (view.showing.empty()) return true;
        // A rewarded ad is watched to its end, as a player who wants the reward does.
        const bool closable =
            view.closeVisible && (view.showing != "rewarded" || view.rewardEarned);
        if (closable && Tap("AdClose")) continue;
        if (engine::Application::IsQuitRequested()) return false;
        m_Runtime.RunFrame();
        ++m_LevelFrames;
    }
    return false;
}

AutoplayTotals AutoplayBot::Play(int levels) {
    AutoplayTotals totals;
    // Headless, nobody watches: frames are no longer drawn from here on (a screenshot
    // still draws its own frame on demand).
    if (!m_Runtime.IsWindowed()) m_Runtime.Loop().SetStage(engine::StagePoint::Render, nullptr);
    const double start = engine::Time::GameTime();
    m_Stopped = false;
    for (int i = 0; i < levels && !m_Stopped; ++i) {
        const Json line = PlayLevel();
        m_Out << engine::json::Dump(line) << std::endl;
        ++totals.levels;
        if (line["result"] == "win") {
            ++totals.wins;
        } else {
            ++totals.losses;
        }
    }
    totals.seconds = engine::Time::GameTime() - start;
    totals.stopped = m_Stopped;
    Json summary = Json::object();
    summary["summary"] = "autoplay";
    summary["levels"] = totals.levels;
    summary["wins"] = totals.wins;
    summary["losses"] = totals.losses;
    summary["winRate"] =
        totals.levels > 0 ? std::round(1000.0 * totals.wins / totals.levels) / 1000.0 : 0.0;
    summary["seconds"] = Rounded(totals.seconds);
    m_Out << engine::json::Dump(summary) << std::endl;
    return totals;
}

bool AutoplayBot::WaitForOpenBoard() {
    for (int i = 0; i < kWaitFrameBudget; ++i) {
        // The rating prompt some wins bring up covers the board: the bot answers "later",
        // as a player who wants to go on would.
        if (RatingShown() && Tap("btnLater")) continue;
        // So does a settings screen a script left open: the bot closes it.
        if (SettingOpen() && Tap("btnClose")) continue;
        // And the shop, and the theme-trial offer, which the bot declines so that the looks
        // it plays with stay the player's.
        if (ShopOpen() && Tap("btnShopClose")) continue;
        if (TryThemeShown() && Tap("btnTryThemeClose")) continue;
        GamePlayGroup* board = Board();
        if (BoardTakesLink(board) || (board != nullptr && board->IsDrawLineLevel() &&
                                      board->PlayState() == StatePlayGame::IsPlay)) {
            return true;
        }
        // So is an end screen: the bot goes on from it as a player would.
        if (LevelOver()) {
            if (!WaitForNextLevel()) return false;
            continue;
        }
        // A continue offer left open by whoever played before is answered first.
        if (ContinueShown()) {
            int ignored = 0;
            if (!HandleContinue(ignored)) return false;
            continue;
        }
        if (!Step()) return false;
    }
    return false;
}

bool AutoplayBot::WaitForNextLevel() {
    // A finished level shows its end screen; once its intro has played the bot presses the
    // way on (Next, or No thanks beside the tripled offer; either retry), and the next level
    // has begun when the state is Playing again.
    for (int i = 0; i < kWaitFrameBudget; ++i) {
        // The level-end interstitial holds the next level back (over a rating prompt too,
        // which already counts as play): it is sat through before the level is taken as begun.
        if (!SitThroughAd()) return false;
        if (!LevelOver()) return true;
        if (EndScreenReady()) {
            for (const char* name : {"btnNext", "btnNothank", "btnRetry", "btnRetryV2"}) {
                if (Tap(name)) break;
            }
            continue;
        }
        if (!Step()) return false;
    }
    return false;
}

bool AutoplayBot::TakeLoseContinue(int& continues) {
    if (PoolData::Get<GameData>().gameState != GameState::Lose) return false;
    for (int i = 0; i < kEndScreenFrames && !EndScreenReady(); ++i) {
        if (!Step()) return false;
    }
    const ScreenLevelLose* lose = PoolData::TryGet<ScreenLevelLose>();
    if (lose == nullptr || !lose->IsContinueOffered() || !Tap("btnContinue")) return false;
    for (int i = 0; i < kContinueFrames && LevelOver(); ++i) Step();
    if (LevelOver()) return false;
    ++continues;
    return true;
}

bool AutoplayBot::HandleContinue(int& continues) {
    auto tap = [this](const char* name) { return Tap(name); };
    if (m_Options.takeContinue) {
        for (const char* name : {"btnFree3Moves", "btnGoldAdd3Moves"}) {
            if (!tap(name)) continue;
            for (int i = 0; i < kContinueFrames && ContinueShown(); ++i) Step();
            if (!ContinueShown()) {
                ++continues;
                return true;
            }
        }
    }
    if (!tap("btnCloseContinue")) return false;
    return true;
}

bool AutoplayBot::Tap(const char* name) {
    ScriptCommand command;
    command.op = ScriptOp::Tap;
    command.name = name;
    ++m_LevelFrames;  // a tap runs one frame
    return m_Runner.Run(command).ok;
}

void AutoplayBot::Concede() {
    // A player who cannot go on restarts the level: the in-game restart button.
    if (!Tap("btnRestart")) EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    for (int i = 0; i < kWaitFrameBudget; ++i) {
        const GamePlayGroup* board = Board();
        if (board == nullptr || board->PlayState() != StatePlayGame::IsPlay || LevelOver()) return;
        if (!Step()) return;
    }
}

bool AutoplayBot::FireBooster(const bot::BoosterMove& move) {
    const char* button = BoosterButton(move.kind);
    const PlayerData& player = PoolData::Get<PlayerData>();
    // An empty stock is refilled by the first press (coins only: the planner never offers a
    // booster that needs an ad), and the second press uses it.
    if (player.GetnumberSkill(move.kind) <= 0 &&
        (!Tap(button) || player.GetnumberSkill(move.kind) <= 0))
        return false;
    const int ready = player.GetnumberSkill(move.kind);
    if (!Tap(button)) return false;
    GamePlayGroup* board = Board();
    if (board == nullptr) return false;
    if (move.kind != TypeSkill::Refresh) {
        if (!board->IsChoosingTarget()) return false;
        ScriptCommand press;
        press.op = ScriptOp::Drag;
        press.cells.push_back({move.target.row, move.target.column});
        m_LevelFrames += 2;
        const bool pressed = m_Runner.Run(press).ok;
        board = Board();
        if (board == nullptr) return false;
        if (!pressed || board->IsChoosingTarget()) {
            // Left armed: a second press disarms it without spending.
            if (board->IsChoosingTarget()) Tap(button);
            return false;
        }
    }
    // A booster the board took is spent at once; one it turned down is not counted.
    if (player.GetnumberSkill(move.kind) >= ready) return false;
    // The bomb flies and the refresh slides before the board changes; the bot reads it after.
    for (int i = 0; i < kWaitFrameBudget; ++i) {
        board = Board();
        if (board == nullptr || !board->IsBoosterBusy() || LevelOver()) return true;
        if (!Step()) return true;
    }
    return true;
}

bool AutoplayBot::DisarmBooster() {
    const ScreenInGame* screen = PoolData::TryGet<ScreenInGame>();
    if (screen == nullptr) return false;
    for (const Skill* skill : screen->listSkill) {
        if (skill != nullptr && skill->isSelect) {
            Tap(BoosterButton(skill->typeSkill));
            break;
        }
    }
    const GamePlayGroup* board = Board();
    return board == nullptr || !board->IsChoosingTarget();
}

std::string AutoplayBot::PlayDrawLine(int& strokes) {
    // Strokes are taken once the goal intro has played.
    while (DrawLineMode() != nullptr && !DrawLineMode()->IsShown() && !LevelOver()) {
        if (m_LevelFrames > kLevelFrameBudget) return "the draw-line puzzle never took strokes";
        if (!Step()) return "the game quit";
    }
    const DrawLine* mode = DrawLineMode();
    if (mode == nullptr) return LevelOver() ? "" : "the draw-line level has no puzzle";
    // The routes join every pair as the puzzle stands, so each is drawn once, open pairs only.
    const rules::DrawSolution solution = rules::SolveDrawLine(mode->Puzzle());
    if (solution.verdict != rules::DrawVerdict::Solved) {
        return std::string("the draw-line puzzle has no routes the bot can find (") +
               rules::DrawVerdictName(solution.verdict) + ")";
    }
    // A line drawn before the bot took over (a script's, a player's) may stand in another
    // pair's route: each joined pair off its own route is grabbed and let go, which erases it.
    for (std::size_t pair = 0; pair < solution.routes.size(); ++pair) {
        mode = DrawLineMode();
        if (mode == nullptr || LevelOver()) break;
        const int p = static_cast<int>(pair);
        if (!mode->Puzzle().IsJoined(p) ||
            rules::LineFollowsRoute(mode->Puzzle(), p, solution.routes[pair]))
            continue;
        ScriptCommand tap;
        tap.op = ScriptOp::Drag;
        tap.cells.push_back(
            {solution.routes[pair].front().row, solution.routes[pair].front().column});
        m_LevelFrames += 2;
        m_Runner.Run(tap);
    }
    for (std::size_t pair = 0; pair < solution.routes.size(); ++pair) {
        if (LevelOver()) break;
        if (engine::Application::IsQuitRequested()) return "the game quit";
        mode = DrawLineMode();
        if (mode == nullptr) break;
        if (mode->Puzzle().IsJoined(static_cast<int>(pair))) continue;
        // From one endpoint to its partner through the centres of the route's cells, as a
        // finger drags.
        ScriptCommand drag;
        drag.op = ScriptOp::Drag;
        for (const rules::DrawCell cell : solution.routes[pair])
            drag.cells.push_back({cell.row, cell.column});
        const bool dragged = m_Runner.Run(drag).ok;
        m_LevelFrames += static_cast<int>(drag.cells.size()) * 2;
        bool joined = false;
        for (int i = 0; i < kStrokeFrames && dragged && !joined; ++i) {
            mode = DrawLineMode();
            joined =
                LevelOver() || (mode != nullptr && mode->Puzzle().IsJoined(static_cast<int>(pair)));
            if (!joined) Step();
        }
        if (!joined)
            return "the board did not take the bot's stroke for pair " + std::to_string(pair + 1);
        ++strokes;
    }
    // The last join wins; the win screen follows in its own time.
    for (int i = 0; i < kWaitFrameBudget && !LevelOver(); ++i) {
        if (!Step()) return "the game quit";
    }
    return LevelOver() ? "" : "the draw-line level did not end after every pair was joined";
}

Json AutoplayBot::PlayLevel() {
    m_LevelFrames = 0;
    Json line = Json::object();
    const PlayerData& player = PoolData::Get<PlayerData>();
    if (!WaitForOpenBoard()) {
        m_Stopped = true;
        line["level"] = player.level;
        line["result"] = "lose";
        line["reason"] = engine::Application::IsQuitRequested() ? "the game quit"
                                                                : "the board never opened for play";
        return line;
    }
    const int level = player.level;
    // The game's flags are read where they are used: applying the A/B tests replaces the
    // record, so a reference taken before the board opened may be a stale one.
    const LevelSource source =
        FindLevelSource(PoolData::Get<GameConfig>(), PoolData::Get<GameData>(), player, level);
    const double start = engine::Time::GameTime();
    m_LevelFrames = 0;
    int links = 0;
    int continues = 0;
    int refused = 0;
    bot::BoosterCounts boosters{};
    bool boostersOn = m_Options.useBoosters;
    bool refreshedSinceLink = false;
    bool disarmTried = false;
    std::string reason;
    const bool drawLine = Board()->IsDrawLineLevel();
    if (drawLine) reason = PlayDrawLine(links);
    while (reason.empty() && !drawLine) {
        // The game's own verdict first: a quit that comes in the frame of the win does not
        // undo it (the level has moved on and goes into the save).
        if (LevelOver()) {
            // The lose screen may offer the continue itself.
            if (m_Options.takeContinue && TakeLoseContinue(continues)) continue;
            break;
        }
        if (engine::Application::IsQuitRequested()) {
            reason = "the game quit";
            m_Stopped = true;
            break;
        }
        if (m_LevelFrames > kLevelFrameBudget) {
            reason = "the level did not end within " + std::to_string(kLevelFrameBudget / 60) +
                     " s of play";
            break;
        }
        if (ContinueShown()) {
            if (!HandleContinue(continues))
                reason = "the continue offer has no button to answer it";
            continue;
        }
        GamePlayGroup* board = Board();
        if (!BoardTakesLink(board) || board->IsBoosterBusy()) {
            Step();
            continue;
        }
        // A booster armed before the bot took over (a script's tap) would take the bot's first
        // press as its target and be spent unasked.
        if (board->IsChoosingTarget() && !disarmTried) {
            disarmTried = true;
            if (DisarmBooster()) continue;
        }
        const bot::PlannerBoard snapshot = BoardSnapshotOf(*board);
        const std::optional<std::vector<rules::Cell>> link =
            bot::PlayerModel::ChooseLink(m_Options.skill, snapshot, rules::RulesRandom());
        if (boostersOn && board->CanUseBooster()) {
            bot::UsableBoosters usable =
                bot::UsableBoostersFor(PoolData::Get<GameConfig>(), PoolData::Get<GameData>(),
                                       PoolData::Get<PlayerData>());
            if (refreshedSinceLink) usable.refresh = false;
            if (const std::optional<bot::BoosterMove> move =
                    bot::BoosterPlanner::ChooseBooster(snapshot, usable, link)) {
                if (FireBooster(*move)) {
                    ++boosters[static_cast<std::size_t>(move->kind)];
                    refreshedSinceLink = move->kind == TypeSkill::Refresh;
                    continue;
                }
                // The buttons did not take it (hidden, no stock after all): links only now.
                boostersOn = false;
            }
        }
        if (!link) {
            reason = "no legal link on the board";
            break;
        }
        ScriptCommand drag;
        drag.op = ScriptOp::Drag;
        for (const rules::Cell cell : *link) drag.cells.push_back({cell.row, cell.column});
        bool taken = false;
        if (m_Runner.Run(drag).ok) {
            // A taken link is being removed (its balls stay listed until they fall) or has
            // already moved the board on; a refused one is let go at the release.
            for (int i = 0; i < kTakeFrames; ++i) {
                board = Board();
                taken = board == nullptr || LevelOver() || ContinueShown() ||
                        board->PlayState() != StatePlayGame::IsPlay || !board->Link().empty();
                if (taken || !board->IsTouchBegan()) break;
                Step();
            }
        }
        m_LevelFrames += static_cast<int>(drag.cells.size()) * 2;
        if (taken) {
            ++links;
            refused = 0;
            refreshedSinceLink = false;
        } else if (++refused >= kMaxRefused) {
            reason = "the board did not take the bot's links";
        }
    }
    const GamePlayGroup* board = Board();
    // Won is what the game declared, whatever else the bot noted on the way.
    const bool won = PoolData::Get<GameData>().gameState == GameState::Win;
    if (won) reason.clear();
    line["level"] = level;
    line["list"] = source.list;
    line["entry"] = source.entry;
    line["kind"] = source.kind;
    if (!source.ballsList.empty()) {
        line["ballsList"] = source.ballsList;
        line["ballsEntry"] = source.ballsEntry;
    }
    line["result"] = won ? "win" : "lose";
    line["moves"] = links;
    line["movesLeft"] = board != nullptr ? board->MovesLeft() : 0;
    line["stars"] = board != nullptr ? board->Stars() : 0;
    Json goals = Json::object();
    if (board != nullptr) {
        for (const auto& [kind, remaining] : board->Goals().VisibleGoals())
            goals[PlayerTypeName(kind)] = remaining;
    }
    line["goals"] = goals;
    line["seconds"] = Rounded(engine::Time::GameTime() - start);
    line["continues"] = continues;
    if (m_Options.useBoosters) {
        Json used = Json::object();
        for (std::size_t k = 0; k < bot::kBoosterKinds.size(); ++k)
            used[std::string(bot::BoosterName(bot::kBoosterKinds[k]))] = boosters[k];
        line["boosters"] = used;
    }
    if (m_Options.skill != bot::Skill::Strong)
        line["skill"] = std::string(bot::SkillName(m_Options.skill));
    if (!reason.empty()) line["reason"] = reason;

    if (m_Stopped) return line;
    if (reason.empty()) {
        if (!WaitForNextLevel()) m_Stopped = true;
    } else {
        Concede();
    }
    return line;
}

}  // namespace linkfall
