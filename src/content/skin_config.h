#pragma once
// Ball skins and backgrounds. Art is drawn in code, so materials, effect templates and
// sprites are the text names of what to draw.

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "content/value_config.h"
#include "engine/base/json_record.h"
#include "engine/base/log.h"
#include "frame/game_types.h"
#include "util/random_helper.h"

namespace linkfall {

/// The skins of one ball kind: one picture and one line colour per ball skin id.
struct SkinInfo {
    PlayerType typeBall = PlayerType::Unknown;
    std::string marterialBall;  ///< name of the three-dimensional body's material
    std::string ballEffect;     ///< name of the debris effect
    ConfigColor color{};
    std::vector<std::string> listSpBalls;    ///< picture names, index = ball skin id
    std::vector<ConfigColor> listColorLine;  ///< line colours, index = ball skin id

    /// Picture for the selected ball skin; the first one when the id is out of range or the
    /// level is played in draw-line mode; empty when there is none at all.
    const std::string& GetIconBall(int indexSkinSelect, bool isGamePlayTwoDot) const {
        return Pick(listSpBalls, indexSkinSelect, isGamePlayTwoDot);
    }
    /// Line colour by the same rule as GetIconBall; white when there is none at all.
    const ConfigColor& GetColorBall(int indexSkinSelect, bool isGamePlayTwoDot) const {
        return Pick(listColorLine, indexSkinSelect, isGamePlayTwoDot);
    }

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("typeBall", &SkinInfo::typeBall),
                               Field("marterialBall", &SkinInfo::marterialBall),
                               Field("ballEffect", &SkinInfo::ballEffect),
                               Field("color", &SkinInfo::color),
                               Field("listSpBalls", &SkinInfo::listSpBalls),
                               Field("listColorLine", &SkinInfo::listColorLine));
    }

private:
    template <class T>
    static const T& Pick(const std::vector<T>& list, int index, bool isGamePlayTwoDot) {
        static const T kNone{};
        if (list.empty()) return kNone;
        const bool inRange = index >= 0 && static_cast<std::size_t>(index) < list.size();
        return inRange && !isGamePlayTwoDot ? list[static_cast<std::size_t>(index)] : list[0];
    }
};

/// Ball skins per kind, the background pictures and the pinwheel picture.
struct SkinConfig {
    std::vector<SkinInfo> listSkin;           ///< one entry per ball kind
    std::vector<std::string> listBackground;  ///< picture names; entry 0 is background id 41
    std::string iconPinwheel;                 ///< picture name of the pinwheel piece

    /// The first skin of that kind; a uniformly random one (global random source) when none
    /// matches; an empty skin, with an error logged, when there are no skins at all.
    const SkinInfo& GetMaterial(PlayerType type) const {
        for (const SkinInfo& skin : listSkin) {
            if (skin.typeBall == type) return skin;
        }
        if (listSkin.empty()) {
            static const SkinInfo kNone{};
            engine::Log::Error("skinConfig.listSkin is empty; balls are drawn without a skin");
            return kNone;
        }
        const int pick = RandomHelper::Range(0, static_cast<int>(listSkin.size()));
        return listSkin[static_cast<std::size_t>(pick)];
    }

    /// Background picture of a background id (41 = entry 0); entry 0 for an id outside the
    /// list, empty when there are no backgrounds.
    const std::string& GetSkinBackground(int index) const {
        static const std::string kNone;
        if (listBackground.empty()) return kNone;
        const long entry = static_cast<long>(index) - 41;
        const bool inRange = entry >= 0 && static_cast<std::size_t>(entry) < listBackground.size();
        return inRange ? listBackground[static_cast<std::size_t>(entry)] : listBackground[0];
    }

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("listSkin", &SkinConfig::listSkin),
                               Field("listBackground", &SkinConfig::listBackground),
                               Field("iconPinwheel", &SkinConfig::iconPinwheel));
    }
};

}  // namespace linkfall
