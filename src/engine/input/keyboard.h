#pragma once
// Keys, typed text and the mouse wheel, read once per frame. The window feeds them; the input
// stage starts each frame's view, so a press shows for exactly one frame even when the key
// went up again before the frame ran.

#include <array>
#include <string>
#include <string_view>

namespace engine {

/// The keys the game and the developer panel read.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Backspace,
    Delete,
    Enter,
    Escape,
    Tab,
    F12,
    Count,
};

class Keyboard {
public:
    static void FeedKey(Key key, bool down);
    /// UTF-8 text typed since the last frame (what the key presses spelled).
    static void FeedText(std::string_view utf8);
    /// Wheel steps: positive away from the user.
    static void FeedWheel(float steps);

    /// Held now.
    static bool IsDown(Key key);
    /// Went down since the previous frame.
    static bool WasPressed(Key key);
    /// Text typed since the previous frame.
    static std::string_view Text();
    /// Wheel steps since the previous frame.
    static float Wheel();

    /// Makes what was fed since the last call this frame's view (the input stage calls it).
    static void BeginFrame();
    /// Forgets every key, text and wheel step (a fresh run, for tests).
    static void Reset();
};

}  // namespace engine
