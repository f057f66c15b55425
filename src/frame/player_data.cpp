#include "frame/player_data.h"

#include <algorithm>
#include <limits>

#include "frame/pool_data.h"
#include "frame/service_data.h"

namespace linkfall {
namespace {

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
    return PoolData::Get<ServiceData>().isNoAds;
}

void PlayerData::SetIsServiceNoAds(bool value) {
    PoolData::Get<ServiceData>().isNoAds = value;
}

int PlayerData::GetnumberSkill(TypeSkill typeSkill) const {
    const int* stock = SkillStock(const_cast<PlayerData&>(*this), typeSkill);
    return stock ? *stock : 0;
}

void PlayerData::AddSkill(TypeSkill typeSkill, int number) {
    if (int* stock = SkillStock(*this, typeSkill)) {
        // Widen so a huge refund cannot wrap the stock around to a negative value.
        long long sum = static_cast<long long>(*stock) + number;
        *stock = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    }
}

bool PlayerData::IsItemUnlock(int idItem) const {
    return std::find(listItemUnlock.begin(), listItemUnlock.end(), idItem) != listItemUnlock.end();
}

void PlayerData::AddItemUnlock(int idItem) {
    if (!IsItemUnlock(idItem)) listItemUnlock.push_back(idItem);
}

void PlayerData::SaveLastPlayTime() {
    lastPlayTime = FormatLocalDateTime(std::chrono::system_clock::now());
}

DateTime PlayerData::GetLastPlayDateTime() const {
    if (lastPlayTime) {
        if (auto parsed = ParseLocalDateTime(*lastPlayTime)) return *parsed;
    }
    return std::chrono::system_clock::now();
}

}  // namespace linkfall
