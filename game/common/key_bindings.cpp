/*
 * Combines the table of actions with the preference store to tell which key does what, and writes
 * changes back to the store. Reads go through bound_key, so key_bindings, find_key and rebind
 * agree on what a slot holds, defaults included. Nothing is cached here: a list from key_bindings
 * is a copy and has to be built again after rebind or reset_keys.
 */
#include "game/common/key_bindings.h"

#include <cctype>
#include <variant>

namespace game::keys {

std::string key_text(const std::string& key) {
    if (key.empty()) return "\u2014";
    std::string text;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // Words run together in some names ("PageUp").
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(key[i - 1]))) text += ' ';
        text += static_cast<char>(std::toupper(c));
    }
    return text;
}

const KeyAction* find_action(std::string_view name) {
    for (const KeyAction& a : actions) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

std::string pref_key(const KeyAction& action, int slot) {
    // Slot 0 of "gear" gives "key_gear", slot 1 "key_gear_alt".
    return "key_" + std::string(action.name) + (slot == 0 ? "" : "_alt");
}

std::string bound_key(const av::Prefs& prefs, const KeyAction& action, int slot, std::string* fault) {
    if (fault) fault->clear();
    const std::string pref = pref_key(action, slot);
    const std::string fallback(action.defaults[static_cast<std::size_t>(slot)]);
    const std::optional<av::PrefValue> stored = prefs.get(pref);
    if (!stored) return fallback;
    const std::string* text = std::get_if<std::string>(&*stored);
    // A stored empty string is a valid choice, no key, and is returned as such; only an absent
    // entry or an unusable value leads to the default.
    if (text && (text->empty() || av::is_bindable_key(*text))) return *text;
    if (fault) {
        const std::string what = text ? "\"" + *text + "\", which is no key that can be bound"
                                      : "the number " + std::to_string(std::get<int>(*stored)) + ", not a key's name";
        *fault = "SETTINGS: \"" + pref + "\" holds " + what + "; " + std::string(action.caption) + " keeps its default " +
                 (fallback.empty() ? std::string("(no key)") : fallback);
    }
    return fallback;
}

std::vector<av::KeyBinding> key_bindings(const av::Prefs& prefs, std::vector<std::string>* faults) {
    std::vector<av::KeyBinding> out;
    for (const KeyAction& a : actions) {
        for (int slot = 0; slot < kSlots; ++slot) {
            std::string fault;
            const std::string key = bound_key(prefs, a, slot, &fault);
            if (faults && !fault.empty()) faults->push_back(fault);
            if (key.empty()) continue;
            if (a.control != av::KeyControl::Button) {
                out.push_back({key, a.control, {}});
                continue;
            }
            // One binding for each named button: "P" yields two, for PauseButton and for
            // ResumeButton, while "G" yields one.
            for (std::string_view button : a.buttons) {
                if (!button.empty()) out.push_back({key, a.control, std::string(button)});
            }
        }
    }
    return out;
}

std::optional<Slot> find_key(const av::Prefs& prefs, std::string_view key) {
    // Unused slots hold "", so an empty key would otherwise match the first of them.
    if (key.empty()) return std::nullopt;
    for (const KeyAction& a : actions) {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (bound_key(prefs, a, slot) == key) return Slot{&a, slot};
        }
    }
    return std::nullopt;
}

std::optional<Slot> rebind(av::Prefs& prefs, const KeyAction& action, int slot, const std::string& key) {
    const std::string before = bound_key(prefs, action, slot);
    // Null is returned here for no change, and also below when the key was free, so the result
    // alone does not tell whether anything was stored.
    if (before == key || !av::is_bindable_key(key)) return std::nullopt;
    const std::optional<Slot> other = find_key(prefs, key);
    // With the defaults, putting "H" on gear stores "G" for brake and then "H" for gear. The other
    // slot needs its own entry even if it had none, or its default would still claim the key. It
    // cannot be the slot being changed, whose key differs from `key`.
    if (other) prefs.set_string(pref_key(*other->action, other->slot), before);
    prefs.set_string(pref_key(action, slot), key);
    return other;
}

void reset_keys(av::Prefs& prefs) {
    for (const KeyAction& a : actions) {
        for (int slot = 0; slot < kSlots; ++slot) {
            // Stores the defaults as values instead of removing the entries, which also replaces
            // unusable ones.
            prefs.set_string(pref_key(a, slot), std::string(a.defaults[static_cast<std::size_t>(slot)]));
        }
    }
}

}  // namespace game::keys
