#include "frame/base_behaviour.h"

#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

_BaseBehaviour::~_BaseBehaviour() {
    PoolData::Forget(this);
}

GameData& _BaseBehaviour::Game() {
    return PoolData::Get<GameData>();
}

PlayerData& _BaseBehaviour::Player() {
    return PoolData::Get<PlayerData>();
}

void* _BaseBehaviour::Recall(const Cached& cached) {
    if (cached.component == nullptr) return cached.object;
    engine::Scene* scene = engine::Scene::FromSerial(cached.scene);
    if (scene == nullptr || scene->Verify(cached.node, cached.component) == nullptr) return nullptr;
    return cached.object;
}

std::unordered_map<std::type_index, _BaseBehaviour::Cached>& _BaseBehaviour::FindDictionary() {
    static std::unordered_map<std::type_index, Cached> cache;
    return cache;
}

}  // namespace linkfall
