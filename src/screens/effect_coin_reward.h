#pragma once
// The flying coins over every screen and popup: a coin change bursts a few coins out to
// random spots, then brings them in one by one to their label, each arrival stepping the
// shown balance and the last one showing the exact end balance.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vector.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "frame/base_behaviour.h"
#include "frame/game_flow_ports.h"
#include "frame/life_cycle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace linkfall {

/// The flying coins (registered in PoolData as EffectCoinReward and ICoinEffect), built by
/// BuildEffectCoinReward.
class EffectCoinReward : public _BaseBehaviour, public IPoolData, public ICoinEffect {
public:
    /// The coin images; at most this many fly for one change.
    std::vector<engine::Image*> effectCoins;
    /// Where the coins fly; a destroyed node leaves them gathering at the centre.
    engine::NodeHandle coinDes;
    /// Holds the coins; shown only while they fly.
    engine::Node* EffectCoins = nullptr;
    /// Seconds over which the coins' bursts are spread.
    float allTimeSpawn = 0.3f;
    /// Start of coins spawned with isUseStart, in the container's anchored units.
    engine::Vector3 positionStart;

    void AddPoolData() override;

    void SpawnEffect(std::int64_t money, std::int64_t endMoney, bool isUseStart,
                     std::string_view eventUpdateText) override;
    /// Stops the coins and hides them; a flight cut short first raises its own final
    /// balance, so the label it was counting never stays half-way.
    void StopEffect();
    void SetCoinDestination(engine::Node* destination) override;
    void SetCoinStart(engine::Node* start) override;

    /// Coins are flying.
    bool IsFlying() const { return m_Flying; }
    /// Coins on their way now.
    int CoinsInFlight() const;

    /// How many coins fly for a change of `money` with `images` coin images, and what each
    /// arrival adds (the last arrival shows the end balance instead).
    struct Plan {
        int coins = 0;
        std::int64_t step = 0;
    };
    static Plan PlanFlight(std::int64_t money, int images);

private:
    /// A node's pivot in the container's anchored units.
    engine::Vector2 InContainer(engine::Node& node) const;
    /// Where the coins land now, in the container's anchored units.
    engine::Vector2 Destination() const;
    /// Puts a coin `progress` of the way from where its arrival started to the destination.
    void Home(int coin, float progress);
    void Arrive(int coin, std::int64_t shown);
    void Finish();

    engine::TweenHandle m_TweenSequence;
    bool m_Flying = false;
    std::string m_FlightEvent;
    std::int64_t m_FlightEnd = 0;
    int m_FlightCoins = 0;
    std::vector<engine::Vector2> m_ArrivalFrom;  // each coin's place when its arrival starts
    std::uint64_t m_FlightSerial = 0;
};

}  // namespace linkfall
