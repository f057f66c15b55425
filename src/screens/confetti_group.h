#pragma once
// The confetti over the win screen: a few bursts, each placed where it keeps clear of the
// earlier ones when the area allows it, played half a second apart. A burst is the board's
// own debris burst in party colours, drawn over the screens.

#include <memory>
#include <span>
#include <vector>

#include "engine/base/vector.h"
#include "engine/tween/tween.h"
#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace engine {
class Scene;
}

namespace linkfall {

class EffectPool;

/// The confetti (registered in PoolData as ConfettiGroup), built by BuildConfettiGroup on a
/// world node of its own; its bursts are pooled instances under it.
class ConfettiGroup : public _BaseBehaviour, public IPoolData {
public:
    /// Bursts of one showing, and the time between two.
    static constexpr int kBursts = 5;
    /// Colours of one burst, each a debris burst of its own at the same place.
    static constexpr int kColours = 5;
    static constexpr float kBurstGap = 0.5f;
    /// Draws of a burst's place before one is taken regardless.
    static constexpr int kTries = 10;
    /// The camera's half-height the area is given for; other framings scale it.
    static constexpr float kReferenceHalfHeight = 5.0f;

    /// Minimum and maximum x, and y, of the bursts' places, around the camera's centre.
    engine::Vector2 areaX{-2.3f, 2.3f};
    engine::Vector2 areaY{-1.0f, 4.0f};
    /// Distance a burst keeps from the earlier ones when it can.
    float radiusNoOverlap = 1.3f;

    ConfettiGroup();
    ~ConfettiGroup() override;

    void AddPoolData() override { PoolData::Add<ConfettiGroup>(this); }
    /// Makes the pool of bursts under this node (BuildConfettiGroup calls it).
    void Init();

    /// Plays the bursts one after another; a showing under way starts again. Under reduced
    /// motion it only stops a showing under way.
    void ShowConfetti();
    /// Stops the bursts still to come and takes the ones in the air away.
    void StopConfetti();
    /// Burst pieces' groups in the air now (a burst plays one of each colour).
    int ActiveInstances() const;
    /// Where the last showing placed its bursts, in this node's space.
    const std::vector<engine::Vector3>& Positions() const { return m_Positions; }

    /// A place in the area at z 5 at least `radius` from every one of `placed`, drawn from
    /// the presentation's random source; after kTries draws the last one is taken.
    static engine::Vector3 ChoosePosition(std::span<const engine::Vector3> placed,
                                          engine::Vector2 areaX, engine::Vector2 areaY,
                                          float radius);

private:
    void PlayBurst(int index);

    std::unique_ptr<EffectPool> m_Pool;
    engine::TweenHandle m_Sequence;
    std::vector<engine::Vector3> m_Positions;
};

/// Builds "ConfettiGroup" as a top-level node of `scene`.
ConfettiGroup& BuildConfettiGroup(engine::Scene& scene);

}  // namespace linkfall
