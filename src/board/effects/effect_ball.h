#pragma once
// The debris burst where a ball breaks. Its pieces are the children of `contentDebris`, each
// with a DebrisBody; a burst shows a share of them (the player's ratioBrockEffect, in
// percent) drawn at random, lets them fly for two seconds and then puts them back where
// they started and gives the instance back to its pool.

#include <vector>

#include "board/effects/effect_pool.h"
#include "engine/base/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
}

namespace linkfall {

/// A pooled debris burst.
class EffectBall : public PooledEffect {
public:
    /// Seconds a burst lives.
    static constexpr float kLifeTime = 2.0f;
    /// Local scale the effect takes at its first use.
    static constexpr float kScale = 0.6f;

    engine::Node* contentDebris = nullptr;         ///< parent of the pieces
    std::vector<engine::Vector3> listPointDebris;  ///< each piece's start, filled at first use
    std::vector<engine::Node*> listDebris;         ///< the pieces, same order
    bool isInit = false;                           ///< the lists are filled
    std::vector<int> listIndexActive;              ///< pieces drawn for the current burst

    /// Collects the pieces and their start positions and hides them; once per instance.
    void InitEffect();
    /// Starts a burst: draws the pieces to show (repeats allowed), shows them and the
    /// effect, and ends it kLifeTime seconds later.
    void ActiveEffect();
    /// Pieces a burst of this many pieces draws for a ratio in percent, truncated; the
    /// ratio is taken within [0, 100], so a burst never draws more than it has pieces.
    static int DrawCount(int ratioBrockEffect, int pieces);

private:
    void EndEffect();
    void ResetPieces();

    engine::TweenHandle m_End;
};

}  // namespace linkfall
