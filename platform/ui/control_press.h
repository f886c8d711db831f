#pragma once
// A control worked by name rather than by a finger: the keyboard's and a
// controller's buttons and throttle (DesktopInput) work the on-screen controls
// this way, and a flight recording keeps each press so that a replay works the
// same control in the same frame. The object is named as World::find names it;
// its Button or Slider is on it or below it.

#include <string>

namespace av {

class World;

struct ControlPress {
    enum class Kind : unsigned char {
        ButtonDown = 0,  // pointer_down
        ButtonUp = 1,    // pointer_up, then click
        ButtonLetGo = 2, // pointer_up without a click (something else took the controls)
        SliderValue = 3, // the slider set to `value`
    };
    Kind kind = Kind::ButtonDown;
    std::string object;
    float value = 0.0f;  // SliderValue: in the slider's own range
};

/// Works the control as the press says; a control that is not there (or, for
/// ButtonDown and SliderValue, not live) is left alone. False then.
bool apply_control_press(World& world, const ControlPress& press);

}  // namespace av
