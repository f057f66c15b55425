#include "board/scene/board_refill.h"

#include <algorithm>
#include <array>

#include "board/scene/ball_art.h"
#include "board/scene/ball_color.h"
#include "content/game_config.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/level_info.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "frame/player_data.h"
#include "util/random_utils.h"

namespace linkfall {
namespace {

constexpr std::array<PlayerType, 5> kAllColours = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                                   PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                                   PlayerType::PlayerYellow};
// The order the weighted refill lists its colours in.
constexpr std::array<PlayerType, 5> kWeightOrder = {
    PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
    PlayerType::PlayerYellow, PlayerType::PlayerPurple};

}  // namespace

std::vector<PlayerType> AvailableBallColors(const LevelInfo& level, bool logEmpty) {
    std::vector<PlayerType> colours;
    for (PlayerType kind : level.AvailableColors) {
        if (IsBallColor(kind) && std::find(colours.begin(), colours.end(), kind) == colours.end()) {
            colours.push_back(kind);
        }
    }
    if (colours.empty()) {
        if (logEmpty)
            engine::Log::Error("AvailableColors names no ball colour; all five colours are used");
        colours.assign(kAllColours.begin(), kAllColours.end());
    }
    return colours;
}

RefillTable RefillColors(const LevelInfo& level, const GameData& game) {
    RefillTable table;
    // The level start has reported an empty list already; refills stay quiet about it.
    const std::vector<PlayerType> available = AvailableBallColors(level, false);
    if (!game.abRatioBallTarget) {
        table.colours = available;
        return table;
    }
    // Only available colours are weighted, so a refill never brings a colour the level
    // does not use.
    for (PlayerType colour : kWeightOrder) {
        if (std::find(available.begin(), available.end(), colour) == available.end()) continue;
        table.colours.push_back(colour);
        table.weights.push_back(level.GetGoal(colour) > 0 ? game.ratioBallTarget
                                                          : 100.0f - game.ratioBallTarget);
    }
    return table;
}

PlayerType DrawRefillColor(const RefillTable& table) {
    if (table.colours.empty()) return PlayerType::PlayerRed;
    if (table.weights.size() == table.colours.size()) {
        const int index = RandomUtils::WeightRandom(table.weights);
        return table.colours[static_cast<std::size_t>(index)];
    }
    const std::vector<PlayerType>& colours = table.colours;
    return RandomUtils::Sample(colours);
}

}  // namespace linkfall

// The board's side of the refill: the appearance of a kind, and gravity with the new balls.

namespace linkfall {

BallData GamePlayGroup::GetBallData(PlayerType typeColor) {
    PlayerType kind = typeColor;
    if (IsRandomTileKind(kind)) kind = DrawRefillColor(RefillColors(m_Level, Game()));
    const SkinInfo& skin = Config<GameConfig>().skinConfig.GetMaterial(kind);
    const int skinId = Player().indexSkinSelect;
    const bool twoDot = m_IsDrawLine;
    BallData data;
    data.typeBall = kind;
    data.marterialBall = skin.marterialBall;
    data.ballEffect = skin.ballEffect;
    // A skin record without colours or pictures still gives the kind its own look.
    data.color = skin.listColorLine.empty() ? ConfigColor{BallArt::BaseColor(kind)}
                                            : skin.GetColorBall(skinId, twoDot);
    data.iconBall = skin.listSpBalls.empty() ? BallArt::BallSpriteName(kind, skinId)
                                             : skin.GetIconBall(skinId, twoDot);
    return data;
}

void GamePlayGroup::RefreshGridBall(PlayerType colorRemove) {
    (void)colorRemove;
    CaculatorPinWheel();
    if (groupBall != nullptr) {
        auto& grid = groupBall->groupGridBall;
        const int rows = grid.Rows();
        std::vector<int> columns;
        for (const BallColor* ball : listBallSelect) {
            if (std::find(columns.begin(), columns.end(), ball->indexColumn) == columns.end()) {
                columns.push_back(ball->indexColumn);
            }
        }
        for (int column : columns) {
            if (column < 0 || column >= grid.Columns()) continue;
            for (int r = 0; r + 1 < rows; ++r) {
                BallColor* removed = grid.At(r, column);
                if (removed == nullptr || !removed->isSelect) continue;
                for (int above = r + 1; above < rows; ++above) {
                    BallColor* falling = grid.At(above, column);
                    if (falling == nullptr || falling->isSelect || falling->isBallStatic())
                        continue;
                    grid.At(r, column) = falling;
                    grid.At(above, column) = removed;
                    falling->SetIndexRowCoumn(r, column);
                    removed->SetIndexRowCoumn(above, column);
                    break;
                }
            }
            // New balls enter from above the column, in the order of their new rows.
            const BallColor* top = grid.At(rows - 1, column);
            if (top == nullptr) continue;
            const engine::Vector3 from = top->GetNode().Position();
            for (int j = 0; j < rows; ++j) {
                BallColor* ball = grid.At(j, column);
                if (ball == nullptr || !ball->isSelect) continue;
                ball->GetNode().SetPosition(
                    {from.x, from.y + groupBall->Yspace * static_cast<float>(j + 1), from.z});
            }
        }
        for (BallColor* ball : grid.Cells()) {
            if (ball != nullptr) ball->MoveBallTo(0.2f);
        }
    }
    listBallSelect.clear();
    if (IInGameView* view = screenInGame.Get()) view->UpdateProgressSelect(listBallSelect, 0.1f);

    if (statePlayGame != StatePlayGame::IsPlay) return;
    statePlayGame = StatePlayGame::Waiting;
    After(0.5f, TWEEN_BOARD_DELAY, [this] {
        const bool rocketDue = isMove4Direction;
        Eat4Direction();
        if (rocketDue) {
            After(1.0f, TWEEN_BOARD_DELAY,
                  [this] { PinWheelBall(Guarded([this] { OnResolutionEnd(); })); });
        } else {
            PinWheelBall(Guarded([this] { OnResolutionEnd(); }));
        }
    });
}

}  // namespace linkfall
