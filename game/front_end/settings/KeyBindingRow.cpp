/*
 * Writes the keys bound to one action into the row's labels, reading them from the preferences at
 * each call. The row keeps no copy, so after a binding changes it shows the old key until `show`
 * runs again.
 */
#include "game/front_end/settings/KeyBindingRow.h"

#include "game/common/key_bindings.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/ui/text_style.h"

namespace {

// A key in white; the one waiting for a new key in the menu's gold.
constexpr glm::vec4 kKeyColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kWaitingColor{1.0f, 0.85f, 0.3f, 1.0f};

}  // namespace

void KeyBindingRow::on_activated() { show(); }

void KeyBindingRow::show(int waiting) {
    const game::keys::KeyAction* a = game::keys::find_action(action);
    if (!a) {
        av::log().write("SETTINGS: [" + object().name() + "] no key binding is called \"" + action + "\"");
        return;
    }
    // Stops at the shorter of the two, so a row may have fewer labels than slots. The default
    // `waiting` of -1 matches no slot, which leaves no label marked.
    for (int slot = 0; slot < game::keys::kSlots && slot < static_cast<int>(keys.size()); ++slot) {
        av::Label* label = keys[static_cast<std::size_t>(slot)].get();
        if (!label) continue;
        label->text = slot == waiting ? "PRESS KEY" : game::keys::key_text(game::keys::bound_key(world().prefs(), *a, slot));
        if (auto* look = label->object().get_component<av::TextStyle>()) look->color = slot == waiting ? kWaitingColor : kKeyColor;
    }
}

void KeyBindingRow::bind(av::Binder<KeyBindingRow>& b) {
    b.field("action", &KeyBindingRow::action);
    b.field("keys", &KeyBindingRow::keys);
}

AV_REGISTER_COMPONENT(KeyBindingRow)
