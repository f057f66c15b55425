#pragma once
// An analytics event as game code makes it: a name, a value and its parameters, read in that
// order by the services hub when it is pushed. The base is also the plain named event (value 1,
// no parameters of its own); GameEvt and LevelEvt are the bases of the game's own events.

#include <string>
#include <utility>

#include "frame/analytic_params.h"

namespace linkfall {

class GameData;
class PlayerData;

class GamePlayAnalyticEvent {
public:
    GamePlayAnalyticEvent() = default;
    explicit GamePlayAnalyticEvent(std::string name) : Name(std::move(name)) {}
    virtual ~GamePlayAnalyticEvent() = default;

    std::string Name = "EVENT";
    /// The value summed by the analytics services: 1 for every game event.
    virtual float GetValue() const { return 1.0f; }
    /// A new map of the event's own parameters.
    virtual AnalyticParams GetParams() const { return {}; }
};

/// An event that may read the run-time and player records (from PoolData).
class GameEvt : public GamePlayAnalyticEvent {
public:
    GameEvt() : GamePlayAnalyticEvent("GAME") {}
    explicit GameEvt(std::string name) : GamePlayAnalyticEvent(std::move(name)) {}

protected:
    static GameData& Game();
    static PlayerData& Player();
};

/// An event of the level being played: "level" (PlayerData.levelTracking) and "Gold" (the
/// player's coins).
class LevelEvt : public GameEvt {
public:
    LevelEvt() : GameEvt("LEVEL") {}
    explicit LevelEvt(std::string name) : GameEvt(std::move(name)) {}

    AnalyticParams GetParams() const override;
};

}  // namespace linkfall
