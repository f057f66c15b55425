#include "engine/input/input.h"

#include <algorithm>
#include <vector>

#include "engine/base/activity.h"
#include "engine/input/keyboard.h"

namespace engine {
namespace {

enum class RawKind { Down, Move, Up, Cancel };

struct RawEvent {
    RawKind kind = RawKind::Down;
    int fingerId = 0;
    Vector2 position;
};

// One finger the input system knows about, from its down until the frame after its
// release or cancel.
struct Tracked {
    int fingerId = 0;
    Vector2 position;
    Vector2 lastFramePosition;
    bool beganThisFrame = false;
    bool movedThisFrame = false;
    bool ending = false;  // released or cancelled this frame; removed at the next stage
    bool canceled = false;
    bool locked = false;  // further events for this finger wait for the next frame
};

struct InputState {
    std::vector<RawEvent> pending;
    std::vector<RawEvent> applying;
    std::vector<Tracked> tracked;
    std::vector<Touch> touches;
};

InputState& State() {
    static InputState state = [] {
        InputState s;
        s.pending.reserve(64);
        s.applying.reserve(64);
        s.tracked.reserve(16);
        s.touches.reserve(16);
        return s;
    }();
    return state;
}

Tracked* FindTracked(int fingerId) {
    for (Tracked& t : State().tracked) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void Feed(RawKind kind, int fingerId, Vector2 position) {
    State().pending.push_back({kind, fingerId, position});
}

// Applies one event, or keeps it for the next frame when this frame has already given the
// finger its phase: a press shows Began where it landed before any move, and a move shows
// Moved before the release, so a fast finger's press, moves and release arrive in order over
// the frames that follow. Moves within one frame are merged into the last position.
void Apply(const RawEvent& event, std::vector<RawEvent>& deferred) {
    InputState& state = State();
    Tracked* touch = FindTracked(event.fingerId);
    if (touch != nullptr && touch->locked) {
        deferred.push_back(event);
        return;
    }
    switch (event.kind) {
        case RawKind::Down:
            if (touch != nullptr) {
                // A second down without an up in between (a lost release): the finger
                // simply continues from the new position.
                touch->position = event.position;
                return;
            }
            state.tracked.push_back(
                {event.fingerId, event.position, event.position, true, false, false, false, true});
            return;
        case RawKind::Move:
            if (touch == nullptr) return;
            touch->position = event.position;
            touch->movedThisFrame = true;
            return;
        case RawKind::Up:
        case RawKind::Cancel:
            if (touch == nullptr) return;
            if (touch->movedThisFrame) {
                touch->locked = true;
                deferred.push_back(event);
                return;
            }
            if (event.kind == RawKind::Up) touch->position = event.position;
            touch->ending = true;
            touch->canceled = event.kind == RawKind::Cancel;
            touch->locked = true;
            return;
    }
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return State().touches;
}

void Input::FeedDown(int fingerId, Vector2 position) {
    Feed(RawKind::Down, fingerId, position);
}

void Input::FeedMove(int fingerId, Vector2 position) {
    Feed(RawKind::Move, fingerId, position);
}

void Input::FeedUp(int fingerId, Vector2 position) {
    Feed(RawKind::Up, fingerId, position);
}

void Input::FeedCancel(int fingerId) {
    Feed(RawKind::Cancel, fingerId, {});
}

void Input::Reset() {
    InputState& state = State();
    state.pending.clear();
    state.applying.clear();
    state.tracked.clear();
    state.touches.clear();
    Keyboard::Reset();
}

void InputStage::RunStage() {
    InputState& state = State();
    Keyboard::BeginFrame();
    // Ended and cancelled touches were reported for exactly one frame.
    std::erase_if(state.tracked, [](const Tracked& t) { return t.ending; });
    for (Tracked& t : state.tracked) {
        t.lastFramePosition = t.position;
        t.beganThisFrame = false;
        t.movedThisFrame = false;
        t.locked = false;
    }

    // Events fed from inside a handler during this stage land in `pending` for next frame.
    std::swap(state.pending, state.applying);
    state.pending.clear();
    const bool eventsArrived = !state.applying.empty();
    for (const RawEvent& event : state.applying) Apply(event, state.pending);
    state.applying.clear();

    state.touches.clear();
    for (const Tracked& t : state.tracked) {
        Touch touch;
        touch.fingerId = t.fingerId;
        touch.position = t.position;
        touch.deltaPosition = t.beganThisFrame ? Vector2{} : t.position - t.lastFramePosition;
        if (t.beganThisFrame) {
            touch.phase = TouchPhase::Began;
        } else if (t.ending) {
            touch.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else if (touch.deltaPosition != Vector2{}) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        state.touches.push_back(touch);
    }
    if (eventsArrived || !state.touches.empty()) Activity::KeepAwake();
}

}  // namespace engine
