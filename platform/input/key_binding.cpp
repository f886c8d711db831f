#include "platform/input/key_binding.h"

#include <algorithm>

namespace av {

const std::vector<std::string>& bindable_keys() {
    // Letters, digits, F1 … F12 and the keys of a common keyboard besides.
    // The lock keys, the system keys and Escape are left out: a key bound to
    // a control should do nothing else.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (char c = 'A'; c <= 'Z'; ++c) k.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) k.emplace_back(1, c);
        for (int f = 1; f <= 12; ++f) k.push_back("F" + std::to_string(f));
        for (char c = '0'; c <= '9'; ++c) k.push_back(std::string("Keypad ") + c);
        for (const char* name : {"Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End", "Insert", "Delete",
                                 "Space", "Return", "Tab", "Backspace", "Left Shift", "Right Shift", "Left Ctrl",
                                 "Right Ctrl", "Left Alt", "Right Alt", "Keypad +", "Keypad -", "Keypad *", "Keypad /",
                                 "Keypad .", "Keypad Enter", "-", "=", "[", "]", "\\", ";", "'", ",", ".", "/"}) {
            k.emplace_back(name);
        }
        return k;
    }();
    return keys;
}

bool is_bindable_key(std::string_view name) {
    const std::vector<std::string>& keys = bindable_keys();
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

}  // namespace av
