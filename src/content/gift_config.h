#pragma once
// The gift-progress table: per gift level, the stars it needs and what it pays.

#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "frame/game_types.h"

namespace linkfall {

/// One gift milestone.
struct GiftInfo {
    int levelGift = 0;                      ///< gift level this row serves
    int requiredStar = 0;                   ///< stars needed
    int numberItemMin = 0;                  ///< reward range, minimum included
    int numberItemMax = 0;                  ///< reward range, maximum excluded
    TypeSkill typeSkill = TypeSkill::Boom;  ///< booster given when the reward is not coins
    bool isGold = false;                    ///< the reward is coins

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("levelGift", &GiftInfo::levelGift),
                               Field("requiredStar", &GiftInfo::requiredStar),
                               Field("numberItemMin", &GiftInfo::numberItemMin),
                               Field("numberItemMax", &GiftInfo::numberItemMax),
                               Field("typeSkill", &GiftInfo::typeSkill),
                               Field("isGold", &GiftInfo::isGold));
    }
};

/// One gift table, rows in ascending levelGift order.
struct ProgressRewardConfig {
    std::vector<GiftInfo> listMilestones;

    /// The row with the smallest levelGift at or above `levelGift`, clamped to the first and
    /// last rows; a default row when the table is empty.
    const GiftInfo& InfoGift(int levelGift) const {
        static const GiftInfo kNone{};
        if (listMilestones.empty()) return kNone;
        for (std::size_t k = 1; k < listMilestones.size(); ++k) {
            if (listMilestones[k].levelGift >= levelGift &&
                listMilestones[k - 1].levelGift < levelGift) {
                return listMilestones[k];
            }
        }
        return levelGift <= listMilestones.back().levelGift ? listMilestones.front()
                                                            : listMilestones.back();
    }

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("listMilestones", &ProgressRewardConfig::listMilestones));
    }
};

}  // namespace linkfall
