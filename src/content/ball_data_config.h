#pragma once
// The appearance of one ball kind. Art and effects are drawn in code, so the material, the
// effect template and the icon are the text names of what to draw.

#include <string>
#include <tuple>

#include "content/value_config.h"
#include "engine/base/json_record.h"
#include "frame/game_types.h"

namespace linkfall {

/// Appearance of one ball kind.
struct BallData {
    PlayerType typeBall = PlayerType::Unknown;
    std::string marterialBall;  ///< name of the body's material
    std::string ballEffect;     ///< name of the debris effect
    ConfigColor color{};
    std::string iconBall;  ///< name of the ball picture

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("typeBall", &BallData::typeBall),
                               Field("marterialBall", &BallData::marterialBall),
                               Field("ballEffect", &BallData::ballEffect),
                               Field("color", &BallData::color),
                               Field("iconBall", &BallData::iconBall));
    }
};

}  // namespace linkfall
