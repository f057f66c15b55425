#include "tools/content_analytics_events.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace linkfall::content {
namespace {

constexpr int kTrackedLevels[] = {1, 2, 3, 5, 10, 20, 30, 50};
constexpr int kInterMilestones[] = {5, 10, 20, 50};
constexpr int kRewardMilestones[] = {5, 10, 20};
constexpr int kInterNRewardMilestones[] = {10, 20, 50};
constexpr int kCentMilestones[] = {5, 10, 50, 100};
// Events that every build reports to the attribution service as well.
constexpr std::string_view kCoreEvents[] = {"play_level", "play_level_first_time", "game_over",
                                            "win_btn_next", "lose_btn_retry"};

// A stand-in token of six lowercase letters, the same for a name on every run (FNV-1a).
std::string TokenOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    std::string token;
    for (int i = 0; i < 6; ++i) {
        token += static_cast<char>('a' + hash % 26);
        hash = hash / 26 + 0x9e3779b9u * static_cast<std::uint32_t>(i + 1);
    }
    return token;
}

void AddRow(AdjustAnalyticEventConfig& table, const std::string& name, bool isRevenue = false) {
    // Each platform has its own app in the attribution service, so its own tokens.
    table.listData.push_back(Param{name, PlatformParam{TokenOf(name), true, isRevenue},
                                   PlatformParam{TokenOf("ios:" + name), true, isRevenue}});
}

template <std::size_t N>
void AddNumbered(AdjustAnalyticEventConfig& table, std::string_view prefix, const int (&numbers)[N],
                 std::string_view suffix = "") {
    for (const int n : numbers) {
        AddRow(table, std::string(prefix) + std::to_string(n) + std::string(suffix));
    }
}

}  // namespace

AdjustAnalyticEventConfig MakeAnalyticsEventTable() {
    AdjustAnalyticEventConfig table;
    table.adjustEventConfigUrl = "https://sheets.example.com/linkfall/analytics-events";
    for (const std::string_view name : kCoreEvents) AddRow(table, std::string(name));
    AddNumbered(table, "play_level_", kTrackedLevels);
    AddNumbered(table, "play_level_first_time_", kTrackedLevels);
    AddNumbered(table, "rev_inter_", kInterMilestones);
    AddNumbered(table, "rev_reward_", kRewardMilestones);
    AddNumbered(table, "rev_inter_n_reward_", kInterNRewardMilestones);
    AddNumbered(table, "rev_all_ad_", kCentMilestones, "_cent");
    // Every paid impression goes to the attribution service with its revenue.
    AddRow(table, "rev_all_ad", true);
    return table;
}

}  // namespace linkfall::content
