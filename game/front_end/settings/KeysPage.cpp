/*
 * Changes one key binding at a time: `waiting_` points to the action being changed and is null
 * when idle. `choose` starts the wait, `on_frame` passes the next key to `take`, and `take`
 * rebinds, saves and reports the result. The wait ends through `stop_waiting`, which also repaints
 * the rows, so the marked slot and the state stay in step.
 */
#include "game/front_end/settings/KeysPage.h"

#include <utility>

#include "game/front_end/settings/KeyBindingRow.h"
#include "game/sound/PlaySound.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace {

constexpr const char* kHint = "Choose a key, then press the new one. Escape is always BACK.";

std::string caption(const game::keys::KeyAction& a) { return std::string(a.caption); }
std::string shown(const std::string& key) { return game::keys::key_text(key); }

void click_sound() {
    if (PlaySound::instance) PlaySound::instance->PlayButtonSound();
}

}  // namespace

void KeysPage::on_activated() {
    stop_waiting();
    say(kHint);
}

void KeysPage::on_deactivated() { stop_waiting(); }

void KeysPage::choose(const std::string& action, int slot) {
    const game::keys::KeyAction* a = game::keys::find_action(action);
    if (!a || slot < 0 || slot >= game::keys::kSlots) {
        av::log().write("SETTINGS: [" + object().name() + "] no key " + std::to_string(slot) + " of an action \"" + action +
                        "\" to change");
        return;
    }
    waiting_ = a;
    slot_ = slot;
    // Choosing another key during a wait moves the wait there; clearing this makes the new wait
    // skip its first frame too.
    armed_ = false;
    show_rows();
    say("Press the new key for " + caption(*a) + (slot == 0 ? "" : " (second key)") + ", or Escape to keep it.");
    click_sound();
}

void KeysPage::on_frame() {
    if (!waiting_) return;
    av::Input& input = world().input();
    input.capture_keys();
    // A key of the frame that started the wait came before it.
    if (!std::exchange(armed_, true)) return;
    if (!input.key_pressed().empty()) take(input.key_pressed());
}

void KeysPage::take(const std::string& key) {
    // Refers to the action itself, so it stays usable after `stop_waiting` clears the pointer.
    const game::keys::KeyAction& action = *waiting_;
    // A refusal leaves `waiting_` set, so the next frame listens again.
    if (!av::is_bindable_key(key)) {
        say(shown(key) + " cannot be bound. Press another key, or Escape.");
        return;
    }
    av::Prefs& prefs = world().prefs();
    // Read before `rebind` changes the slot; the messages below need the old key.
    const std::string before = game::keys::bound_key(prefs, action, slot_);
    const std::optional<game::keys::Slot> other = game::keys::rebind(prefs, action, slot_, key);
    prefs.save();
    stop_waiting();
    click_sound();
    if (before == key) {
        say(caption(action) + " stays on " + shown(key) + ".");
    } else if (!other) {
        say(caption(action) + " is now on " + shown(key) + ".");
    } else if (other->action == &action) {
        say(caption(action) + ": its two keys changed places.");
    } else if (!before.empty()) {
        say("Swapped: " + caption(action) + " is now on " + shown(key) + ", " + caption(*other->action) + " on " +
            shown(before) + ".");
    } else {
        // The slot had no key to give in exchange, so the other action only loses one; if that was
        // its last, the message says so.
        const bool keyless = game::keys::bound_key(prefs, *other->action, 0).empty() &&
                             game::keys::bound_key(prefs, *other->action, 1).empty();
        say(shown(key) + " moved from " + caption(*other->action) + " to " + caption(action) + "." +
            (keyless ? " " + caption(*other->action) + " has no key now." : ""));
    }
}

void KeysPage::cancel() {
    if (!waiting_) return;
    stop_waiting();
    say("No change.");
}

void KeysPage::reset_keys() {
    stop_waiting();
    game::keys::reset_keys(world().prefs());
    world().prefs().save();
    // `stop_waiting` repaints only if a wait was on, and then before the reset, so the rows must
    // be shown again here.
    show_rows();
    say("Every key is back to its default.");
    click_sound();
}

void KeysPage::stop_waiting() {
    const bool was = waiting_ != nullptr;
    // Cleared before the repaint, since `show_rows` marks the slot as long as this is set.
    waiting_ = nullptr;
    if (was) show_rows();
}

void KeysPage::show_rows() {
    // Goes through all the rows, not just the changed one, because a swap alters a second action's
    // key.
    for (KeyBindingRow* row : object().get_components_in_children<KeyBindingRow>()) {
        row->show(waiting_ && row->action == waiting_->name ? slot_ : -1);
    }
}

void KeysPage::say(const std::string& text) {
    if (status) status->text = text;
}

void KeysPage::bind(av::Binder<KeysPage>& b) {
    b.field("status", &KeysPage::status);
    b.method("choose", &KeysPage::choose);
    b.method("reset_keys", &KeysPage::reset_keys);
    b.method("cancel", &KeysPage::cancel);
}

AV_REGISTER_COMPONENT(KeysPage)
