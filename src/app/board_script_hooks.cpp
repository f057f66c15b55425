#include "app/board_script_hooks.h"

#include "app/script_runner.h"
#include "board/scene/board_goals.h"
#include "board/scene/game_play_group.h"
#include "board/scene/link_badge.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_group.h"
#include "screens/popup_reward_gift.h"

namespace linkfall {
namespace {

// The booster names the dump's "boosters" object uses.
const char* SkillName(TypeSkill type) {
    switch (type) {
        case TypeSkill::Boom:
            return "Boom";
        case TypeSkill::Direction4:
            return "Direction4";
        case TypeSkill::Refresh:
            return "Refresh";
        case TypeSkill::SkipLevel:
            return "SkipLevel";
    }
    return "unknown";
}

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
                 {"kind", reward->isGold ? "Gold" : SkillName(reward->typeItem)}};
    }
    dump["gift"]["shownReward"] = shown;
}

}  // namespace

void ConnectBoardHooks(ScriptBoardHooks& hooks) {
    // The registry is asked every time: the board may be rebuilt while the script runs.
    hooks.cellToScreen = [](int row, int column) -> std::optional<engine::Vector2> {
        GamePlayGroup* board = PoolData::TryGet<GamePlayGroup>();
        if (board == nullptr) return std::nullopt;
        return board->BallScreenPosition(row, column);
    };
    hooks.addToDump = [](engine::json::Json& dump) {
        if (UIGroup* ui = PoolData::TryGet<UIGroup>()) dump["screens"] = ui->ActiveScreenNames();
        AddProgressToDump(dump);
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
    };
}

}  // namespace linkfall
