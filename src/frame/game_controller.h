#pragma once
// The game-flow controller: keeps the game state, starts every level, ends it on a win or a
// loss (next level, trial theme restored, 7x7 and pinwheel anchors moved, record saved),
// applies every coin change and keeps the coin labels up to date.

#include <string_view>
#include <vector>

#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace linkfall {

class GameController : public _BaseBehaviour,
                       public IPoolData,
                       public IEventReciever,
                       public IBaseAwake,
                       public IBaseStart {
public:
    /// Levels that send the indexed play-level analytics event.
    std::vector<int> listLevelEvent;
    /// Levels that send a first-time level event.
    std::vector<int> listLevelFirstTimeEvent;

    void AddPoolData() override { PoolData::Add<GameController>(this); }
    void OnAwake() override {}
    /// Takes the two level lists from the analytics event table, when the services hub has
    /// one, and raises "GamePlay.NEW_GAME", which starts the first level of the run.
    void OnStart() override;
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;

    /// A level starts.
    void OnNewGame();
    /// A level ended; the state is already Win or Lose.
    void OnGameOver();
    /// The analytics events of a level start, and the first-time bookkeeping.
    void PlayLevelEvent();

private:
    void AddCoin(const EventParams& param);
};

}  // namespace linkfall
