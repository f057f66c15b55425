#pragma once
// Touches, read once per frame. Platform backends, scripts and tests all feed raw touch
// events through the same calls; the input stage of the frame turns them into this frame's
// touches with their phases. The mouse is touch 0.

#include <span>

#include "engine/base/frame_loop.h"
#include "engine/base/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< screen pixels, top-left origin
    Vector2 deltaPosition;  ///< movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    /// The touches of this frame, in the order they began.
    static std::span<const Touch> Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static const Touch& GetTouch(int index) { return Touches()[static_cast<std::size_t>(index)]; }

    /// Raw events, applied at the next input stage in the order they came.
    static void FeedDown(int fingerId, Vector2 position);
    static void FeedMove(int fingerId, Vector2 position);
    static void FeedUp(int fingerId, Vector2 position);
    static void FeedCancel(int fingerId);

    /// Forgets every touch and pending event (a fresh run, for tests).
    static void Reset();
};

/// The frame stage that turns fed events into this frame's touches.
class InputStage final : public FrameStage {
public:
    void RunStage() override;
};

}  // namespace engine
