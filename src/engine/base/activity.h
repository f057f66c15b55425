#pragma once
// Whether anything is moving. Systems that animate (tweens, touches, sounds, effects) say so
// every frame they are busy; the windowed main loop waits for input instead of spinning
// when a frame passes with nobody busy, so an idle game costs next to no CPU.

namespace engine {

class Activity {
public:
    /// Something moves this frame: keep drawing frames.
    static void KeepAwake();
    /// Whether KeepAwake was called since the last call of this; clears the mark.
    static bool ConsumeAwake();
};

}  // namespace engine
