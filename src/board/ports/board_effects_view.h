#pragma once
// The board's visual effects as the board starts them: debris bursts, flying stars and ball
// icons, the rocket, the bomb and the link line's look. The effects change no game state except
// through the callbacks they are given. Without an effects service every flight lands at
// once, the rocket's removal follows 0.5 s after its start as it would with the effect, and
// the line keeps a plain look.

#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/vector.h"

namespace engine {
class LineRenderer;
}

namespace linkfall {

/// Effects the board starts.
class IBoardEffects {
public:
    virtual ~IBoardEffects() = default;

    /// Fills the effect pools; called once per run, at the first level start.
    virtual void FillPools() = 0;
    /// Gives the link line its width and material for the selected line skin.
    virtual void SetupLine(engine::LineRenderer& line) = 0;
    /// The line scrolls while a link is being drawn (true on every link step).
    virtual void SetLineRunning(bool running) = 0;
    /// The debris burst `ballEffect` where a ball breaks.
    virtual void BreakBall(const std::string& ballEffect, engine::Vector3 position) = 0;
    /// A star flies from `from` to `to` (world points), then `done` runs once.
    virtual void FlyStar(engine::Vector3 from, engine::Vector3 to, std::function<void()> done) = 0;
    /// A ball icon (`sprite` tinted `color`) flies to a goal counter, then `done` runs once.
    virtual void FlyBallIcon(engine::Vector3 from, engine::Vector3 to, engine::Color color,
                             const std::string& sprite, std::function<void()> done) = 0;
    /// The four-way rocket at `position`; `removal` runs once, 0.5 s after the start.
    virtual void StartRocket(engine::Vector3 position, std::function<void()> removal) = 0;
    /// The bomb flies from `start` to `end` (world points) in 0.7 s, then `isRun` runs once.
    /// A service without the picture lands it at once.
    virtual void StartBoom(engine::Vector3 start, engine::Vector3 end,
                           std::function<void()> isRun) {
        (void)start;
        (void)end;
        if (isRun) isRun();
    }
};

}  // namespace linkfall
