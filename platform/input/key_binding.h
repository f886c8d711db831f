#pragma once
// Keys of a keyboard bound to controls: what a bound key does and which keys
// can be bound. Keys go by their names ("G", "Up", "PageUp", "F11",
// "Keypad 8", "Left Shift"), the names the window's keyboard gives them, so
// that the preference store and the settings screen keep readable text.
// Escape is always the back key: it is no key here and cannot be bound.

#include <string>
#include <string_view>
#include <vector>

namespace av {

/// What a bound key works (see platform/window/desktop_input.h).
enum class KeyControl {
    StickUp,       ///< held: the on-screen stick up
    StickDown,
    StickLeft,
    StickRight,
    ThrottleUp,    ///< held: the throttle slider moves up
    ThrottleDown,
    Button,        ///< the Button of an object: pointer down with the key, up and click as it comes up
    FullScreen,    ///< the window full screen or not, on each press
};

struct KeyBinding {
    std::string key;  ///< a bindable key's name
    KeyControl control = KeyControl::Button;
    std::string object;  ///< Button: the object named so holds the button (on it or below it)

    bool operator==(const KeyBinding&) const = default;
};

/// The names of the keys that can be bound, exactly as the keyboard names them.
const std::vector<std::string>& bindable_keys();
bool is_bindable_key(std::string_view name);

}  // namespace av
