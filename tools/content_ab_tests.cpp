/*
 * Turns a fixed table of tests into the config records, one per row and in table order. A row
 * gives only a key, a variant count and an active flag; the loop expands these into a full record
 * and lets the record finish its own setup before it joins the list. Nothing is kept between
 * calls, so each call builds a fresh list.
 */
#include "tools/content_ab_tests.h"

#include <string>

namespace linkfall::content {
namespace {

struct Row {
    const char* key;
    // Becomes the length of the record's event list, so it must not be negative: the cast to
    // size_t would turn -1 into a huge count.
    int variants;
    bool active;
};

// Every test up to 20221210 is concluded (its result stands for everybody) and draws nothing
// more; the level-data test of 20221219 is the one running; 20230215 is prepared, not started.
constexpr Row kTests[] = {
    {"ab_full_ads_delay_20210925", 2, false},
    {"ab_visual_effect_20220111", 2, false},
    {"ab_change_move_20220601", 2, false},
    {"ab_ratio_ball_target_20220608", 3, false},
    {"ab_skill_data_20220616", 3, false},
    {"ab_level_boss_20220703", 4, false},
    {"ab_tutorial_20220709", 3, false},
    {"ab_tutorial_result_20220804", 1, false},
    {"ab_skin_select_20220808", 6, false},
    {"ab_icon_rocket_20220820", 3, false},
    {"ab_shop_20220912", 3, false},
    {"ab_draw_line_result_20220925", 1, false},
    {"ab_claim_x3_20221005", 3, false},
    {"ab_draw_line_v2_20221015", 4, false},
    {"ab_fx_choose_ball_20221025", 3, false},
    {"ab_fx_choose_ball_result_20221109", 1, false},
    {"ab_try_theme_20221111", 3, false},
    {"ab_progress_reward_20221128", 4, false},
    {"ab_progress_reward_result_20221210", 1, false},
    {"ab_level_data_20221219", 3, true},
    {"ab_next_20230215", 2, false},
};

}  // namespace

std::vector<ABTestConfig> MakeABTestConfigs() {
    std::vector<ABTestConfig> tests;
    for (const Row& row : kTests) {
        ABTestConfig test;
        test.KeyName = row.key;
        test.IsActive = row.active;
        // The list's length carries the variant count: a row with 3 variants starts with three
        // equal entries, its key followed by _v0.
        test.ListEventsAB.assign(static_cast<std::size_t>(row.variants), test.KeyName + "_v0");
        // Takes no arguments, so the key, flag and list must be filled in before this call.
        test.SetupAB();
        tests.push_back(std::move(test));
    }
    return tests;
}

}  // namespace linkfall::content
