#pragma once
// A pressable control. Its pointer-down, pointer-up and click events call the
// operations bound to them in the scene file. A control that is not live
// (inactive or disabled) or not interactable ignores presses.

#include <vector>

#include "platform/core/binding.h"
#include "platform/core/registry.h"

namespace av {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> on_pointer_down;
    std::vector<Binding> on_pointer_up;
    std::vector<Binding> on_click;

    void pointer_down();
    void pointer_up();
    void click();
    /// True between pointer_down and pointer_up (drawn pressed).
    bool is_pressed() const { return pressed_; }

    static void bind(Binder<Button>& b);

private:
    bool accepts_input() const { return is_live() && interactable; }
    static void call_all(const std::vector<Binding>& bindings);

    bool pressed_ = false;
};

}  // namespace av
