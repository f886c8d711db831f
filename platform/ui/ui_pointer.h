#pragma once
// Presses on the UI: the event system between touches and the controls.
//
// A finger that goes down (Began) takes the topmost element under it that is
// a live Image (not fully transparent), Button or Slider, as laid out by
// layout_ui. If that element or one above it in the hierarchy has a live
// Button or Slider, the finger holds that control: a Button gets pointer_down
// at once and, when the finger lifts, pointer_up and then, when the finger
// is still over it, click; a Slider takes the value under the finger along its
// long side (bottom to top when it is taller than wide, else left to right)
// for as long as the finger stays down. A canceled finger releases its Button
// without a click. An element that takes the press but has no control above it
// (a dialog's backdrop) keeps it from the elements below.
//
// The touches themselves still reach Input unchanged: the joystick and the
// swipe camera read them there.

#include <vector>

#include "platform/core/ref.h"
#include "platform/input/input.h"
#include "platform/ui/ui_layout.h"

namespace av {

class Button;
class SceneObject;
class Slider;
class World;

class UiPointerRouter {
public:
    /// Routes one frame's touches; call before the frame runs.
    void route(World& world, const std::vector<Touch>& touches);

private:
    struct Hold {
        int finger_id = 0;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<SceneObject> object;  // the held control's object, to find its node again
    };

    void press(const std::vector<UiNode>& nodes, const Touch& touch);
    void drag(const std::vector<UiNode>& nodes, Hold& hold, const Touch& touch);
    void release(const std::vector<UiNode>& nodes, Hold& hold, const Touch& touch);

    std::vector<Hold> holds_;
    std::vector<UiNode> nodes_;
};

}  // namespace av
