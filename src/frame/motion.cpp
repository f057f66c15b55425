/*
 * Answers every motion question from the switch in the registered player record, read anew on each
 * call, so no state is held here.
 */
#include "frame/motion.h"

#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {

bool Motion::IsReduced() {
    // TryGet, not Get: asking before the record is registered means full motion and does not
    // create a default record.
    const PlayerData* player = PoolData::TryGet<PlayerData>();
    return player != nullptr && player->reducedMotion;
}

bool Motion::Flourishes() {
    return !IsReduced();
}

engine::Ease Motion::Curve(engine::Ease ease) {
    return IsReduced() ? Plain(ease) : ease;
}

float Motion::Fall(float seconds) {
    // With a share of 0.5, a 0.4 second fall takes 0.2 seconds.
    return IsReduced() ? seconds * kFallShare : seconds;
}

engine::Ease Motion::Plain(engine::Ease ease) {
    using engine::Ease;
    switch (ease) {
        case Ease::InBack:
        case Ease::InBounce:
        case Ease::InElastic:
            return Ease::InQuad;
        case Ease::OutBack:
        case Ease::OutBounce:
        case Ease::OutElastic:
            return Ease::OutQuad;
        case Ease::InOutBack:
        case Ease::InOutBounce:
        case Ease::InOutElastic:
            return Ease::InOutQuad;
        default:
            return ease;
    }
}

}  // namespace linkfall
