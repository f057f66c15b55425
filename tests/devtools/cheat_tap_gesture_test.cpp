/*
 * Pins down the hidden tap gesture: which releases fall in its screen zone, and how a caller-held
 * count turns a run of them into a state to show.
 */
#include "devtools/cheat_tap_gesture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linkfall {
namespace {

using State = ShowCheatCodeState;

TEST(CheatTapGesture, TheZoneIsTheLeftTenthInTheMiddleThird) {
    const engine::Vector2 screen{540, 960};
    // On a 540 by 960 screen the zone is x from 0 up to but not including 54, and y from 320 up to
    // but not including 640.
    EXPECT_TRUE(InCheatTapZone({0, 320}, screen));
    EXPECT_TRUE(InCheatTapZone({53, 639}, screen));
    EXPECT_FALSE(InCheatTapZone({54, 480}, screen));
    EXPECT_FALSE(InCheatTapZone({10, 319}, screen));
    EXPECT_FALSE(InCheatTapZone({10, 640}, screen));
}

// Taps written as a string: 'i' a release in the zone, 'o' outside it.
std::vector<std::optional<State>> Play(const std::string& taps, bool accepted, int& count) {
    std::vector<std::optional<State>> out;
    // The limits are 3 taps once accepted and 5 before that; the count is passed by reference, so
    // it carries over between taps.
    for (char tap : taps) out.push_back(CheatTapRelease(count, tap == 'i', accepted, 3, 5));
    return out;
}

TEST(CheatTapGesture, OnlyUninterruptedTapsCount) {
    struct Case {
        const char* taps;
        bool accepted;
        std::optional<State> last;
        int countAfter;
    };
    const Case cases[] = {
        {"iiii", false, std::nullopt, 4},       {"iiiii", false, State::ShowPasswordInput, 0},
        {"iiiioiiii", false, std::nullopt, 4},  {"iiiioiiiii", false, State::ShowPasswordInput, 0},
        {"iii", true, State::ShowCheatCode, 0}, {"iio", true, std::nullopt, 0},
        {"ii", true, std::nullopt, 2},
    };
    // An outside tap puts the count back to 0, so "iiiioiiii" ends at 4, not 8. Reaching the limit
    // also clears it.
    for (const Case& c : cases) {
        int count = 0;
        const auto results = Play(c.taps, c.accepted, count);
        EXPECT_EQ(results.back(), c.last) << c.taps;
        EXPECT_EQ(count, c.countAfter) << c.taps;
        for (std::size_t i = 0; i + 1 < results.size(); ++i) {
            EXPECT_EQ(results[i], std::nullopt) << c.taps << " at " << i;
        }
    }
}

}  // namespace
}  // namespace linkfall
