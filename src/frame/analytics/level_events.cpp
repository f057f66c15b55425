/*
 * Extends LevelEvt's map with each event's own keys; time and result are read when GetParams runs,
 * while the item name is fixed at construction.
 */
#include "frame/analytics/level_events.h"

#include "frame/game_data.h"

namespace linkfall {

AnalyticParams GameOverEvt::GetParams() const {
    AnalyticParams params = LevelEvt::GetParams();
    const GameData& game = Game();
    params["time"] = static_cast<long long>(game.TimeFinishLevel());
    params["isWin"] = game.IsWin();
    return params;
}

AnalyticParams BuyItemInShop::GetParams() const {
    AnalyticParams params = LevelEvt::GetParams();
    params["nameItem"] = m_NameItem;
    return params;
}

}  // namespace linkfall
