/*
 * Keeps the player record's numbers within range and handles its booster stocks, unlocked items,
 * no-ads flag and last play time. Stock reads and changes share one helper that maps a booster
 * kind to its member, so both treat a kind without stock alike. The no-ads flag is read and
 * written in the services record, reached through the registry.
 */
#include "frame/player_data.h"

#include <algorithm>

#include "frame/pool_data.h"
#include "frame/service_data.h"

namespace linkfall {
namespace {

// Points into the record itself, so a write through the result changes the stock; null for a kind
// without stock, which callers must check.
int* SkillStock(PlayerData& player, TypeSkill typeSkill) {
    switch (typeSkill) {
        case TypeSkill::Boom:
            return &player.skillBoom;
        case TypeSkill::Direction4:
            return &player.skill4Direction;
        case TypeSkill::Refresh:
            return &player.skillRefresh;
        case TypeSkill::SkipLevel:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

bool PlayerData::IsServiceNoAds() const {
    // Get registers a default services record when there is none, so even this const read can add
    // one to the registry.
    return PoolData::Get<ServiceData>().isNoAds;
}

void PlayerData::SetIsServiceNoAds(bool value) {
    PoolData::Get<ServiceData>().isNoAds = value;
}

int PlayerData::GetnumberSkill(TypeSkill typeSkill) const {
    // The const_cast only lets the shared helper be used here; nothing is written through the
    // pointer.
    const int* stock = SkillStock(const_cast<PlayerData&>(*this), typeSkill);
    return stock ? *stock : 0;
}

void PlayerData::AddSkill(TypeSkill typeSkill, int number) {
    // A stock of 3 with -5 added sums to -2 and is stored as 0; 999,999,999 plus 5 stops at
    // 1,000,000,000.
    if (int* stock = SkillStock(*this, typeSkill)) {
        // Widen so a huge refund cannot wrap the stock around to a negative value; the cap
        // keeps what the next load accepts, and never takes away a stock already above it.
        long long sum = static_cast<long long>(*stock) + number;
        *stock = static_cast<int>(std::clamp<long long>(sum, 0, std::max(kMaxCount, *stock)));
    }
}

std::vector<PlayerData::Clamped> PlayerData::ClampToLimits() {
    struct Limit {
        std::string_view field;
        int PlayerData::*member;
        int lowest, highest;
    };
    // Anchors and bookkeeping levels may sit one past the level played.
    constexpr int kAnchor = kMaxLevel + 1;
    using P = PlayerData;
    // Both bounds are inclusive, and the row order is the order in which changes are reported.
    static constexpr Limit kLimits[] = {
        {"gold", &P::gold, 0, kMaxCount},
        {"level", &P::level, 1, kMaxLevel},
        {"levelShowTryTheme", &P::levelShowTryTheme, 0, kAnchor},
        {"levelhaveItemPinwheel", &P::levelhaveItemPinwheel, 0, kAnchor},
        {"levelHave7x7", &P::levelHave7x7, 0, kAnchor},
        {"highestLevel", &P::highestLevel, 0, kAnchor},
        {"levelTracking", &P::levelTracking, 0, kAnchor},
        {"levelFirstTime", &P::levelFirstTime, 0, kAnchor},
        {"skillBoom", &P::skillBoom, 0, kMaxCount},
        {"skill4Direction", &P::skill4Direction, 0, kMaxCount},
        {"skillRefresh", &P::skillRefresh, 0, kMaxCount},
        {"expGiftBox", &P::expGiftBox, 0, kMaxCount},
        {"levelGiftBox", &P::levelGiftBox, 0, kAnchor},
        {"ratioBrockEffect", &P::ratioBrockEffect, 0, 100},
    };
    std::vector<Clamped> changed;
    for (const Limit& limit : kLimits) {
        int& value = this->*limit.member;
        const int used = std::clamp(value, limit.lowest, limit.highest);
        if (used == value) continue;
        // Noted before the overwrite, while the old value is still there: a stored level of 0 is
        // reported as stored 0, used 1.
        changed.push_back({limit.field, value, used});
        value = used;
    }
    return changed;
}

bool PlayerData::IsItemUnlock(int idItem) const {
    return std::find(listItemUnlock.begin(), listItemUnlock.end(), idItem) != listItemUnlock.end();
}

void PlayerData::AddItemUnlock(int idItem) {
    if (!IsItemUnlock(idItem)) listItemUnlock.push_back(idItem);
}

void PlayerData::SaveLastPlayTime() {
    // Must stay in the format that GetLastPlayDateTime parses.
    lastPlayTime = FormatLocalDateTime(std::chrono::system_clock::now());
}

DateTime PlayerData::GetLastPlayDateTime() const {
    if (lastPlayTime) {
        if (auto parsed = ParseLocalDateTime(*lastPlayTime)) return *parsed;
    }
    // Missing or unreadable text counts as played just now, so no time seems to have passed.
    return std::chrono::system_clock::now();
}

}  // namespace linkfall
