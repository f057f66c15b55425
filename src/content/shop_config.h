#pragma once
// Shop items: identity, price and the number written into the player's selection.

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "engine/base/log.h"

namespace linkfall {

/// Identity of a shop item; the value also gives its kind: ball skin below 20, line skin 21
/// to 39, background 41 to 59 (20, 40 and 60 close the ranges and select nothing).
enum class NameItemShop {
    skinBall_1 = 0,
    skinBall_2 = 1,
    skinBall_3 = 2,
    skinBall_4 = 3,
    skinBall_5 = 4,
    skinBall_6 = 5,
    skinBall20 = 20,
    skinLine_1 = 21,
    skinLine_2 = 22,
    skinLine_3 = 23,
    skinLine_4 = 24,
    skinLine_5 = 25,
    skinLine_6 = 26,
    skinLine_40 = 40,
    Background_1 = 41,
    Background_2 = 42,
    Background_3 = 43,
    Background_4 = 44,
    Background_5 = 45,
    Background_6 = 46,
    Background_7 = 47,
    Background_8 = 48,
    Background_9 = 49,
    Background_10 = 50,
    Background_60 = 60,
};

/// One shop record.
struct InfoItemShop {
    NameItemShop nameItem = NameItemShop::skinBall_1;
    int price = 0;      ///< coins
    int indexItem = 0;  ///< written into the player's selection and unlock list (item numbering)

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("nameItem", &InfoItemShop::nameItem),
                               Field("price", &InfoItemShop::price),
                               Field("indexItem", &InfoItemShop::indexItem));
    }
};

/// One shop table.
struct ShopConfig {
    std::vector<InfoItemShop> listItemShop;

    /// The first record of that item, else the first record; an empty list logs an error and
    /// answers a default record instead of failing.
    const InfoItemShop& GetInfoItemShop(NameItemShop nameItem) const {
        for (const InfoItemShop& item : listItemShop) {
            if (item.nameItem == nameItem) return item;
        }
        if (listItemShop.empty()) {
            static const InfoItemShop kNone{};
            engine::Log::Error("shop listItemShop is empty; item " +
                               std::to_string(static_cast<int>(nameItem)) + " has no record");
            return kNone;
        }
        return listItemShop.front();
    }

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("listItemShop", &ShopConfig::listItemShop));
    }
};

}  // namespace linkfall
