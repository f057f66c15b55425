#pragma once
// The game's own developer-panel commands: levels, moves, coins, skins, ads, the rating
// prompt and the data reset. A hosted behaviour: it adds them at the host's first frame and,
// in development builds only, steps the level with the arrow keys once the panel's password
// was accepted.

#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace linkfall {

class CheatCodeController : public _BaseBehaviour, public IBaseStart, public IBaseUpdate {
public:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
};

}  // namespace linkfall
