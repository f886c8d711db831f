/*
 * Finds the named object, then the Slider or Button on it or below it, and passes the press on to
 * that control. Pressing and setting a slider need a live control; letting go does not.
 */
#include "platform/ui/control_press.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace av {

bool apply_control_press(World& world, const ControlPress& press) {
    // A held button is let go even when its object went inactive meanwhile.
    SceneObject* o = press.kind == ControlPress::Kind::ButtonDown || press.kind == ControlPress::Kind::SliderValue
                         ? world.find(press.object)
                         : world.find_including_inactive(press.object);
    if (!o) return false;
    if (press.kind == ControlPress::Kind::SliderValue) {
        Slider* slider = o->get_component_in_children<Slider>();
        if (!slider || !slider->is_live()) return false;
        slider->set_value(press.value);
        return true;
    }
    Button* button = o->get_component_in_children<Button>();
    if (!button) return false;
    switch (press.kind) {
        case ControlPress::Kind::ButtonDown:
            // Only liveness is tested here, so a live button that is not interactable still gives
            // true.
            if (!button->is_live()) return false;
            button->pointer_down();
            break;
        case ControlPress::Kind::ButtonUp:
            button->pointer_up();
            button->click();
            break;
        // Only ButtonLetGo gets here, since SliderValue has returned above.
        default:
            button->pointer_up();
            break;
    }
    return true;
}

}  // namespace av
