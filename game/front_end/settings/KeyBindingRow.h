#pragma once
// One row of the key bindings: an action of the desktop controls
// (game/common/key_bindings.h) and its keys, one label a key. Its key buttons
// call KeysPage.choose; the page has the row show its keys again after a change.

#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/ui/label.h"

class KeyBindingRow : public av::Component {
public:
    std::string action;                 // the action's name in the table
    std::vector<av::Ref<av::Label>> keys;  // per key slot

    void on_activated() override;

    /// Shows the stored keys; the slot `waiting` (if any) as waiting for a new key.
    void show(int waiting = -1);

    static void bind(av::Binder<KeyBindingRow>& b);
};
