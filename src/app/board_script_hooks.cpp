#include "app/board_script_hooks.h"

#include <cmath>

#include "app/script_runner.h"
#include "board/drawline/draw_line.h"
#include "board/scene/board_goals.h"
#include "board/scene/game_play_group.h"
#include "board/scene/link_badge.h"
#include "board/tutorial/tutorial_control.h"
#include "content/game_config.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_group.h"
#include "screens/popup_reward_gift.h"
#include "screens/popup_try_theme.h"
#include "screens/screen_shop.h"

namespace linkfall {
namespace {

// What a script checks after a booster, a gift or a purchase, without digging in the record.
void AddProgressToDump(engine::json::Json& dump) {
    const PlayerData& player = PoolData::Get<PlayerData>();
    dump["boosters"] = {{"Boom", player.skillBoom},
                        {"Direction4", player.skill4Direction},
                        {"Refresh", player.skillRefresh}};
    const GameData& game = PoolData::Get<GameData>();
    const GiftInfo& milestone =
        PoolData::Get<GameConfig>().GiftBoxConfig(game).InfoGift(player.levelGiftBox);
    dump["gift"] = {{"level", player.levelGiftBox},
                    {"progress", player.expGiftBox},
                    {"required", milestone.requiredStar},
                    {"claimable", player.expGiftBox >= milestone.requiredStar}};
    engine::json::Json shown = nullptr;
    const auto* popup = PoolData::TryGet<PopupRewardGift>();
    if (const auto reward = popup != nullptr ? popup->ShownReward() : std::nullopt) {
        shown = {{"amount", reward->amount},
                 {"kind", reward->isGold ? "Gold" : TypeSkillName(reward->typeItem)}};
    }
    dump["gift"]["shownReward"] = shown;
}

// The shop as the player sees it (null while it is closed): the open tab, the coin label and
// each card's item, price, ownership and which button it shows; and the trial on offer.
void AddShopToDump(engine::json::Json& dump) {
    engine::json::Json shop = nullptr;
    if (const auto* screen = PoolData::TryGet<ScreenShop>();
        screen != nullptr && screen->IsOpen()) {
        engine::json::Json items = engine::json::Json::array();
        for (const ShopRowState& row : screen->Rows()) {
            items.push_back({{"item", static_cast<int>(row.nameItem)},
                             {"name", NameItemShopName(row.nameItem)},
                             {"price", row.price},
                             {"owned", row.owned},
                             {"selected", row.selected},
                             {"buy", row.buyShown},
                             {"select", row.selectShown}});
        }
        shop = {{"tab", ShopTabName(screen->OpenTab())},
                {"coins", screen->txtCoin != nullptr ? screen->txtCoin->Text() : ""},
                {"free400", screen->btnGetCoin != nullptr && screen->btnGetCoin->interactable},
                {"items", items}};
    }
    dump["shop"] = shop;
    engine::json::Json offer = nullptr;
    if (const auto* popup = PoolData::TryGet<PopupTryTheme>();
        popup != nullptr && popup->IsShown()) {
        offer = {{"ball", static_cast<int>(popup->nameItemBall)},
                 {"line", static_cast<int>(popup->nameItemLine)},
                 {"background", static_cast<int>(popup->nameItemBackground)}};
    }
    dump["tryTheme"] = offer;
}

// The draw-line mode of a draw-line level in play, else null.
const DrawLine* DrawLineOf(const GamePlayGroup& board) {
    if (!board.IsDrawLineLevel()) return nullptr;
    return dynamic_cast<const DrawLine*>(board.drawDot.Get());
}

// The puzzle, for a script to solve: each pair's colour, its ends (cell, puzzle point and
// screen point) and whether it is joined, and the stroke being drawn.
engine::json::Json DrawLineDump(const GamePlayGroup& board) {
    const DrawLine* mode = DrawLineOf(board);
    if (mode == nullptr) return nullptr;
    const rules::DrawLinePuzzle& puzzle = mode->Puzzle();
    engine::json::Json pairs = engine::json::Json::array();
    for (int i = 0; i < puzzle.PairCount(); ++i) {
        const rules::DrawPair& pair = puzzle.Pair(i);
        engine::json::Json ends = engine::json::Json::array();
        for (const rules::DrawPoint end : pair.ends) {
            const float column = end.x + 0.5f * static_cast<float>(puzzle.Columns() - 1);
            const float row = 0.5f * static_cast<float>(puzzle.Rows() - 1) - end.y;
            engine::json::Json screen = nullptr;
            if (const auto at = mode->ScreenOf(end)) screen = {at->x, at->y};
            ends.push_back({{"cell", {std::lround(row), std::lround(column)}},
                            {"point", {end.x, end.y}},
                            {"screen", screen}});
        }
        pairs.push_back({{"colour", PlayerTypeName(pair.colour)},
                         {"ends", ends},
                         {"joined", puzzle.IsJoined(i)}});
    }
    engine::json::Json stroke = nullptr;
    if (puzzle.IsDrawing()) {
        stroke = {{"pair", puzzle.StrokePair()}, {"counts", puzzle.StrokeCounts()}};
    }
    return {{"columns", puzzle.Columns()},
            {"rows", puzzle.Rows()},
            {"shown", mode->IsShown()},
            {"pairs", pairs},
            {"stroke", stroke}};
}

}  // namespace

void ConnectBoardHooks(ScriptBoardHooks& hooks) {
    // The registry is asked every time: the board may be rebuilt while the script runs.
    hooks.cellToScreen = [](int row, int column) -> std::optional<engine::Vector2> {
        GamePlayGroup* board = PoolData::TryGet<GamePlayGroup>();
        if (board == nullptr) return std::nullopt;
        // On a draw-line level a cell is a cell of the puzzle's board, row 0 at the top.
        if (const DrawLine* mode = DrawLineOf(*board)) return mode->CellScreenPosition(row, column);
        return board->BallScreenPosition(row, column);
    };
    hooks.addToDump = [](engine::json::Json& dump) {
        if (UIGroup* ui = PoolData::TryGet<UIGroup>()) dump["screens"] = ui->ActiveScreenNames();
        AddProgressToDump(dump);
        AddShopToDump(dump);
        GamePlayGroup* board = PoolData::TryGet<GamePlayGroup>();
        if (board == nullptr) return;
        dump["boardState"] = StatePlayGameName(board->PlayState());
        dump["moves"] = board->MovesLeft();
        dump["stars"] = board->Stars();
        engine::json::Json goals = engine::json::Json::object();
        for (const auto& [kind, remaining] : board->Goals().VisibleGoals())
            goals[PlayerTypeName(kind)] = remaining;
        dump["goals"] = goals;
        dump["grid"] = board->GridKinds();
        // The badge beside a held link: its length and the reward hint it shows.
        engine::json::Json linkHint = nullptr;
        if (const LinkBadge* badge = board->linkBadge; badge != nullptr && badge->Shown().visible) {
            const char* hint = LinkRewardName(badge->Shown().hint);
            linkHint = {{"length", badge->Shown().length},
                        {"hint", hint != nullptr ? engine::json::Json(hint) : nullptr}};
        }
        dump["linkHint"] = linkHint;
        dump["drawLine"] = DrawLineDump(*board);
        // The tutorial step the board plays under: the cells it leaves open ("all" when it
        // locks none) and the link its hand shows.
        engine::json::Json allowed = "all";
        if (const rules::CellLock lock = board->TutorialLock(); !lock.LocksNothing()) {
            allowed = engine::json::Json::array();
            for (int r = 0; r < lock.rows; ++r) {
                for (int c = 0; c < lock.columns; ++c) {
                    if (lock.Allows({r, c})) allowed.push_back({r, c});
                }
            }
        }
        engine::json::Json guide = engine::json::Json::array();
        if (const auto* control = dynamic_cast<const TutorialControl*>(board->tutorial.Get())) {
            for (rules::Cell cell : control->GuidedPath()) guide.push_back({cell.row, cell.column});
        }
        dump["tutorial"] = {{"step", rules::TutorialStepName(board->GuideStep())},
                            {"allowed", allowed},
                            {"guide", guide}};
    };
}

}  // namespace linkfall
