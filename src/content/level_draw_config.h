#pragma once
// The draw-line puzzle of a level: pairs of same-coloured endpoints to connect.

#include <tuple>
#include <vector>

#include "content/value_config.h"
#include "engine/base/json_record.h"
#include "frame/game_types.h"

namespace linkfall {

/// One pair of endpoints: its colour and the world positions of its two balls.
struct DrawInfo {
    PlayerType typeBall = PlayerType::Unknown;  ///< one of the five colours in valid content
    ConfigVector3 position01{};
    ConfigVector3 position02{};

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("typeBall", &DrawInfo::typeBall),
                               Field("position01", &DrawInfo::position01),
                               Field("position02", &DrawInfo::position02));
    }
};

/// The pairs of one draw-line level, in the order their endpoints are created.
struct LevelDrawInfo {
    std::vector<DrawInfo> listBallInfo;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("listBallInfo", &LevelDrawInfo::listBallInfo));
    }
};

}  // namespace linkfall
