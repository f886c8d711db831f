#pragma once
// The page of key bindings under the settings page: a row for each action
// of the desktop controls (KeyBindingRow), a line that says what to do and
// what was done (`status`), and RESET KEYS.
//
// A key button of a row waits for a key: the next key pressed becomes that
// key of the action, stored and saved at once. A key another action has
// goes to it in exchange (the two swap); a key that cannot be bound is
// refused and the wait goes on; the back key (Escape, always) stops the
// wait with nothing changed (SettingsPage hands it over).

#include <string>

#include "game/common/key_bindings.h"
#include "platform/core/registry.h"
#include "platform/ui/label.h"

class KeyBindingRow;

class KeysPage : public av::Component {
public:
    av::Ref<av::Label> status;

    /// Waits for a new key for `slot` (0 or 1) of the action called `action`.
    void choose(const std::string& action, int slot);
    /// Every action back to its default keys.
    void reset_keys();
    bool waiting() const { return waiting_ != nullptr; }
    /// Stops the wait; nothing changes.
    void cancel();

    void on_activated() override;
    void on_deactivated() override;
    void on_frame() override;

    static void bind(av::Binder<KeysPage>& b);

private:
    void take(const std::string& key);
    void stop_waiting();
    void show_rows();
    void say(const std::string& text);

    const game::keys::KeyAction* waiting_ = nullptr;
    int slot_ = 0;
    bool armed_ = false;  // the wait has had a frame: keys from then on are its own
};
