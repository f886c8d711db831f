/*
 * Connects fingers to buttons and sliders through holds, which last from one frame to the next
 * while the layout is made anew on each routed frame. press looks for a control and records the
 * hold, drag feeds a held slider, and release ends the hold with a last slider value or a button's
 * pointer_up and click. Holds whose finger is no longer among the touches are dropped at the end
 * of route.
 */
#include "platform/ui/ui_pointer.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace av {
namespace {

// An image with zero alpha lets presses through unless its object also has a live button or
// slider; a label alone takes none.
bool takes_presses(const UiNode& n) {
    return (n.image && n.image->color.a > 0.0f) || n.button || n.slider;
}

const UiNode* node_of(const std::vector<UiNode>& nodes, const SceneObject* object) {
    for (const UiNode& n : nodes) {
        if (n.object == object) return &n;
    }
    return nullptr;
}

void set_slider_from(Slider& slider, const UiNode& node, glm::vec2 screen_point) {
    const glm::vec2 p = node.to_local(screen_point);
    const ScreenRectangle& r = node.rect;
    const bool vertical = r.height > r.width;
    const float length = vertical ? r.height : r.width;
    if (!(length > 0.0f)) return;
    // The clamp lets a finger beyond the ends still hold the end value. On a track 200 wide
    // starting at x = 100, a finger at 150 gives t = 0.25, which is 2.5 in a range of 0 to 10.
    const float t = std::clamp(vertical ? (p.y - r.y) / length : (p.x - r.x) / length, 0.0f, 1.0f);
    slider.set_value(slider.low() + (slider.high() - slider.low()) * t);
}

}  // namespace

void UiPointerRouter::route(World& world, const std::vector<Touch>& touches) {
    // With holds left, an empty touch list must still go through, or the vanished fingers below
    // would never be let go.
    if (touches.empty() && holds_.empty()) return;
    layout_ui(world, nodes_);
    for (const Touch& touch : touches) {
        auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.finger_id == touch.finger_id; });
        if (touch.phase == TouchPhase::Began) {
            if (it == holds_.end()) press(nodes_, touch);
            continue;
        }
        if (it == holds_.end()) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // The hold is copied and erased first, so the finger holds nothing by the time the
            // button's handlers run.
            Hold hold = *it;
            holds_.erase(it);
            release(nodes_, hold, touch);
        } else {
            drag(nodes_, *it, touch);
        }
    }
    // A finger that vanished without an Ended (the source lost it) lets go without a click.
    std::erase_if(holds_, [&](Hold& h) {
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.finger_id == h.finger_id; });
        if (!present) {
            if (Button* b = h.button.get()) b->pointer_up();
        }
        return !present;
    });
}

void UiPointerRouter::press(const std::vector<UiNode>& nodes, const Touch& touch) {
    // Backwards, because the node drawn last lies on top.
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        if (!takes_presses(*n) || !n->contains(touch.position)) continue;
        // The nearest control upward wins, and on one object a button comes before a slider. A
        // button that is not interactable is passed over and the search goes on above it.
        for (SceneObject* o = n->object; o; o = o->parent()) {
            Button* button = o->get_component<Button>();
            if (button && button->is_live() && button->interactable) {
                holds_.push_back({touch.finger_id, button, nullptr, o});
                button->pointer_down();
                return;
            }
            Slider* slider = o->get_component<Slider>();
            if (slider && slider->is_live()) {
                holds_.push_back({touch.finger_id, nullptr, slider, o});
                // Measured on the slider's own rectangle, as the element that was hit may be a
                // child of it, such as a knob.
                if (const UiNode* sn = node_of(nodes, o)) set_slider_from(*slider, *sn, touch.position);
                return;
            }
        }
        return;  // taken by an element with no control: nothing below gets it
    }
}

void UiPointerRouter::drag(const std::vector<UiNode>& nodes, Hold& hold, const Touch& touch) {
    Slider* slider = hold.slider.get();
    // The hold stays, so a slider switched off for a while follows the finger again once it is
    // live.
    if (!slider || !slider->is_live()) return;
    if (const UiNode* n = node_of(nodes, hold.object.get())) set_slider_from(*slider, *n, touch.position);
}

void UiPointerRouter::release(const std::vector<UiNode>& nodes, Hold& hold, const Touch& touch) {
    if (hold.slider) {
        drag(nodes, hold, touch);
        return;
    }
    Button* button = hold.button.get();
    if (!button) return;
    const UiNode* n = node_of(nodes, hold.object.get());
    // Decided before pointer_up runs, from this frame's layout; a button that is no longer laid
    // out counts as not under the finger.
    const bool over = n && n->contains(touch.position);
    button->pointer_up();
    // pointer_up may have removed or switched off the button: click only one still there.
    if (touch.phase == TouchPhase::Ended && over && hold.button.get() && button->is_live()) button->click();
}

}  // namespace av
