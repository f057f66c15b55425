#pragma once
// Base class of every game behaviour: the shared registry accessors. Accessors for types of
// higher layers are templates, so this layer names those types without depending on them; the
// call site, which knows the type, instantiates them.

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "frame/life_cycle.h"
#include "frame/pool_data.h"

namespace linkfall {

class GameData;
class PlayerData;
class GameConfig;
class SoundEffectManager;

class _BaseBehaviour : public engine::Component, public virtual IBaseEvent {
public:
    ~_BaseBehaviour() override;

    /// True when this behaviour's own node has its own active flag set (parents aside).
    bool IsActive() const override { return GetNode().ActiveSelf(); }

    /// Registry accessors; each is PoolData::Get of one type.
    static GameData& Game();
    /// The player record (named so that it does not hide the PlayerData type).
    static PlayerData& Player();
    template <class T = GameConfig>
    static T& Config() {
        return PoolData::Get<T>();
    }
    template <class T = SoundEffectManager>
    static T& SoundManager() {
        return PoolData::Get<T>();
    }
};

}  // namespace linkfall
