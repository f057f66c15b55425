/*
 * Runs writes at once and repeats the early ones later. Applied sets its flag and empties the
 * queue first, so a repeated write may itself call Write without changing the list being walked.
 */
#include "frame/ab_test_applied.h"

#include "frame/game_data.h"
#include "frame/pool_data.h"

namespace linkfall {

void ABTestApplied::Write(const std::function<void(GameData&)>& write) {
    write(PoolData::Get<GameData>());
    if (!m_Applied) m_Kept.push_back(write);
}

void ABTestApplied::Applied(GameData& game) {
    m_Applied = true;
    std::vector<std::function<void(GameData&)>> kept = std::move(m_Kept);
    m_Kept.clear();
    for (const auto& write : kept) write(game);
}

}  // namespace linkfall
