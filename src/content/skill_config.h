#pragma once
// Booster tables: per booster kind, how many one refill grants and the level it unlocks at.

#include <optional>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "frame/game_types.h"

namespace linkfall {

/// One row of a booster table.
struct InfoSkill {
    TypeSkill typeSkill = TypeSkill::Boom;
    int numberSkillReward = 0;  ///< boosters granted by one purchase or one rewarded ad
    int levelUnlock = 0;        ///< first level at which the booster button is usable

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("typeSkill", &InfoSkill::typeSkill),
                               Field("numberSkillReward", &InfoSkill::numberSkillReward),
                               Field("levelUnlock", &InfoSkill::levelUnlock));
    }
};

/// One booster table.
struct SkillData {
    std::vector<InfoSkill> listDataSkill;

    /// The first row of that kind, or nothing.
    std::optional<InfoSkill> GetSkill(TypeSkill typeSkill) const {
        for (const InfoSkill& row : listDataSkill) {
            if (row.typeSkill == typeSkill) return row;
        }
        return std::nullopt;
    }

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("listDataSkill", &SkillData::listDataSkill));
    }
};

}  // namespace linkfall
