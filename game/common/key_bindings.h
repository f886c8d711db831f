#pragma once
// The desktop controls a player can put on other keys, declared once with
// their default keys: the window's input binds them, the settings screen
// shows and changes them, the tests go through them.
//
// Each action has two keys (the second may be none), kept in the preference
// store under keys of our own, "key_NAME" and "key_NAME_alt", as the keys'
// names ("G", "PageUp", see platform/input/key_binding.h; "" for none). A
// stored value that is no key that can be bound reads as the default.
// Escape is always the back key and no action's key.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_binding.h"
#include "platform/prefs/prefs.h"

namespace game::keys {

inline constexpr int kSlots = 2;  // keys an action can have

struct KeyAction {
    std::string_view name;     // in the preference keys
    std::string_view caption;  // on the settings screen
    std::array<std::string_view, kSlots> defaults;
    av::KeyControl control;
    std::array<std::string_view, 2> buttons{};  // Button: the objects whose buttons the keys press
};

// scripts/make_menu lays out a row of the settings page for each action,
// reading this table's names and captions: one action a line, as here.
inline constexpr KeyAction actions[] = {
    {"stick_up", "STICK UP", {"Up", "W"}, av::KeyControl::StickUp},
    {"stick_down", "STICK DOWN", {"Down", "S"}, av::KeyControl::StickDown},
    {"stick_left", "STICK LEFT", {"Left", "A"}, av::KeyControl::StickLeft},
    {"stick_right", "STICK RIGHT", {"Right", "D"}, av::KeyControl::StickRight},
    {"throttle_up", "THROTTLE UP", {"PageUp", ""}, av::KeyControl::ThrottleUp},
    {"throttle_down", "THROTTLE DOWN", {"PageDown", ""}, av::KeyControl::ThrottleDown},
    {"gear", "GEAR", {"G", ""}, av::KeyControl::Button, {"GearButton"}},
    {"brake", "BRAKE", {"H", ""}, av::KeyControl::Button, {"HoldButton"}},
    {"boost", "BOOST", {"B", ""}, av::KeyControl::Button, {"BoostButton"}},
    {"camera", "CAMERA", {"C", ""}, av::KeyControl::Button, {"CameraButton"}},
    // The same key resumes: the pause dialog's button is the only one live then.
    {"pause", "PAUSE / RESUME", {"P", ""}, av::KeyControl::Button, {"PauseButton", "ResumeButton"}},
    {"full_screen", "FULL SCREEN", {"F11", ""}, av::KeyControl::FullScreen},
};

/// A key's name as the player reads it ("PageUp" -> "PAGE UP"); a dash for none ("").
std::string key_text(const std::string& key);

/// The action called `name`; null for another name.
const KeyAction* find_action(std::string_view name);

/// The preference key of `slot` (0 or 1) of `action`.
std::string pref_key(const KeyAction& action, int slot);

/// The key in `slot` of `action`: as stored, or its default where nothing is
/// stored or the stored value is no key that can be bound; `fault`, when
/// given, then gets one line saying what was wrong (else it is cleared).
std::string bound_key(const av::Prefs& prefs, const KeyAction& action, int slot, std::string* fault = nullptr);

/// Every bound key for the desktop input; `faults` (when given) gets a line
/// for each stored value that was not used.
std::vector<av::KeyBinding> key_bindings(const av::Prefs& prefs, std::vector<std::string>* faults = nullptr);

struct Slot {
    const KeyAction* action;
    int slot;
};

/// Where `key` is bound, first in the table's order.
std::optional<Slot> find_key(const av::Prefs& prefs, std::string_view key);

/// Puts `key` in `slot` of `action`. Where another slot had it, that slot
/// takes the key `slot` had (a swap; none when it had none): returns that
/// slot. Stored, not yet saved. A key that cannot be bound changes nothing.
std::optional<Slot> rebind(av::Prefs& prefs, const KeyAction& action, int slot, const std::string& key);

/// Every action back to its default keys. Stored, not yet saved.
void reset_keys(av::Prefs& prefs);

}  // namespace game::keys
