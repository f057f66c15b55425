/*
 * Collects fed keys, text and wheel steps in pending fields, which BeginFrame turns into the view
 * that readers see for one frame. Held keys are the exception: they change as soon as they are
 * fed. All of it lives in one static state.
 */
#include "engine/input/keyboard.h"

#include <cstddef>

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct KeyboardState {
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> pressedPending{};
    std::array<bool, kKeys> pressed{};
    std::string textPending;
    std::string text;
    float wheelPending = 0.0f;
    float wheel = 0.0f;
};

KeyboardState& State() {
    static KeyboardState state;
    return state;
}

std::size_t Index(Key key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

void Keyboard::FeedKey(Key key, bool down) {
    // Count is the array size, so as an index it would run past the end.
    if (key == Key::Count) return;
    KeyboardState& s = State();
    // Must look at the old state before it is overwritten: repeated downs of a held key are not
    // new presses.
    if (down && !s.down[Index(key)]) s.pressedPending[Index(key)] = true;
    s.down[Index(key)] = down;
}

void Keyboard::FeedText(std::string_view utf8) {
    State().textPending.append(utf8);
}

void Keyboard::FeedWheel(float steps) {
    State().wheelPending += steps;
}

bool Keyboard::IsDown(Key key) {
    return key != Key::Count && State().down[Index(key)];
}

bool Keyboard::WasPressed(Key key) {
    return key != Key::Count && State().pressed[Index(key)];
}

// The view holds until the next BeginFrame or Reset.
std::string_view Keyboard::Text() {
    return State().text;
}

float Keyboard::Wheel() {
    return State().wheel;
}

// Call once per frame; a second call would replace the view with the empty pending one.
void Keyboard::BeginFrame() {
    KeyboardState& s = State();
    s.pressed = s.pressedPending;
    s.pressedPending = {};
    s.text.swap(s.textPending);
    s.textPending.clear();
    s.wheel = s.wheelPending;
    s.wheelPending = 0.0f;
}

void Keyboard::Reset() {
    State() = KeyboardState{};
}

}  // namespace engine
