#pragma once
// The taps at the left edge of the screen that bring up the developer panel: a band along the
// left edge, centred vertically; only uninterrupted taps in it count.

#include <optional>

#include "engine/base/vector.h"
#include "frame/cheat_code_panel.h"

namespace linkfall {

/// Whether `point` lies in the gesture band of a screen of `screen` pixels: the left tenth of
/// the width and the middle third of the height.
bool InCheatTapZone(engine::Vector2 point, engine::Vector2 screen);

/// One release of the primary touch. `count` is the tap count so far; the answer is what to
/// show, or nothing. Once the password was accepted in this run the short count opens the
/// panel; otherwise the long count asks for the password.
std::optional<ShowCheatCodeState> CheatTapRelease(int& count, bool inZone, bool passwordAccepted,
                                                  int shortCount, int longCount);

}  // namespace linkfall
