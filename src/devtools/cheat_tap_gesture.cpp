/*
 * Tests whether a touch lies in the gesture band and turns a run of taps into what to show; the
 * caller keeps the count between releases.
 */
#include "devtools/cheat_tap_gesture.h"

namespace linkfall {

bool InCheatTapZone(engine::Vector2 point, engine::Vector2 screen) {
    // On a 1080 by 1920 screen, x runs from 0 to below 108 and y from 640 to below 1280.
    return point.x >= 0.0f && point.x < screen.x * 0.1f && point.y >= screen.y / 3.0f &&
           point.y < screen.y * 2.0f / 3.0f;
}

std::optional<ShowCheatCodeState> CheatTapRelease(int& count, bool inZone, bool passwordAccepted,
                                                  int shortCount, int longCount) {
    if (!inZone) {
        count = 0;
        return std::nullopt;
    }
    ++count;
    // Without the password the count runs on: with limits 3 and 10, the tenth tap asks for it.
    if (count == shortCount && passwordAccepted) {
        count = 0;
        return ShowCheatCodeState::ShowCheatCode;
    }
    if (count >= longCount) {
        count = 0;
        return passwordAccepted ? ShowCheatCodeState::ShowCheatCode
                                : ShowCheatCodeState::ShowPasswordInput;
    }
    return std::nullopt;
}

}  // namespace linkfall
