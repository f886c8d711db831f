#pragma once
// A scroll view: a rectangle of the screen through which a larger content
// object is seen, moved by dragging a finger across it. What is under the
// view is drawn and pressed only inside it (ui_layout.h).
//
// Where the content stands is kept as two normalized positions, each 0..1:
// horizontal 0 shows the content's left end and 1 its right end; vertical 0
// its bottom and 1 its top (with `right_to_left`, horizontal 0 shows the
// right end and 1 the left, as a list read from right to left would start
// at its right). A drag moves the content with the finger: a
// finger travel of d pixels changes the position by d over the scrollable
// length (the content's size less the view's), so dragging the finger left
// raises the horizontal position (lowers it with `right_to_left`). The view stops hard at its ends.
//
// A finger that goes down inside `rect` becomes a drag once it has moved
// kDragThreshold pixels (a tap on a control inside the view is no drag). The
// view then calls the operations bound to its drag events in the scene file:
// `on_begin_drag` once, `on_drag` on every frame the finger moves, and
// `on_end_drag` when it lifts (or vanishes). Components on the same object
// (or anywhere) take part in a drag by being bound there:
//
//   {"class": "ScrollView", "fields": {
//      "rect": [240, 160, 800, 400], "content": "Canvas/Levels/Pages", "content_size": [2400, 400],
//      "vertical": false, "horizontal_normalized_position": 1,
//      "on_begin_drag": [{"target": "Canvas/Levels", "call": "ScrollRectSnap.OnDrag"}],
//      "on_end_drag": [{"target": "Canvas/Levels", "call": "ScrollRectSnap.DragEnd"}]}}
//
// With `inertia` the content coasts on after a drag at the finger's speed,
// slowing to a stop. Drags and coasting run on real (unscaled) time, so the
// view still scrolls while the game is paused.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/binding.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/screen_texture.h"

namespace av {

class ScrollView : public Component {
public:
    /// Finger travel, in pixels, that turns a press into a drag.
    static constexpr float kDragThreshold = 10.0f;
    /// Fraction of the coasting speed left after one second.
    static constexpr float kDecelerationRate = 0.135f;
    /// Coasting below this speed, in pixels per second, stops.
    static constexpr float kStopSpeed = 1.0f;

    /// The view on the screen, in pixels; drags start only inside it. On an
    /// object with a UiRect, drags start where the UiRect puts the view on the
    /// screen, and `rect` gives only its size, in reference pixels as the
    /// content's offsets are (a finger's travel counts in them too), so that
    /// the view works on every screen shape.
    ScreenRectangle rect;
    /// The object scrolled. Its local position is set to the offset, in
    /// pixels, of the content's lower-left corner from the view's.
    Ref<SceneObject> content;
    /// The content's size in pixels; only what exceeds the view's size scrolls.
    glm::vec2 content_size{0.0f};
    /// Drags move the horizontal or vertical position only when switched on.
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Horizontal positions counted from the content's right end.
    bool right_to_left = false;
    /// How softly the view is eased toward a position by the components that
    /// glide it: the fraction of the remaining distance closed per frame,
    /// 0..1. A scene must give a value above 0 (with 0 a glide never moves).
    float elasticity = 0.1f;
    std::vector<Binding> on_begin_drag;
    std::vector<Binding> on_drag;
    std::vector<Binding> on_end_drag;

    float horizontal_normalized_position() const { return horizontal_position_; }
    /// Clamps into 0..1 (NaN sets 0) and moves the content there.
    void set_horizontal_normalized_position(float position);
    float vertical_normalized_position() const { return vertical_position_; }
    /// Clamps into 0..1 (NaN sets 0) and moves the content there.
    void set_vertical_normalized_position(float position);

    void on_activated() override;
    /// Drops the finger, without an end-of-drag event, and stops a coast.
    void on_deactivated() override;
    void on_frame() override;
    std::string check_fields() const override;

    static void bind(Binder<ScrollView>& b);

private:
    /// The content's size beyond the view's, per axis (0 where it fits).
    glm::vec2 scrollable() const;
    /// Screen pixels per pixel of the view's sizes: the UI's scale with a UiRect, else 1.
    float pixels_per_unit() const;
    /// Moves the content by a finger travel in pixels, on the axes switched on.
    void scroll_by(glm::vec2 travel);
    void place_content();
    void follow_finger(const Touch& touch, float dt);
    void release();
    void coast(float dt);
    static void call_all(const std::vector<Binding>& bindings);

    float horizontal_position_ = 0.0f;
    float vertical_position_ = 0.0f;
    int finger_id_ = -1;  // −1: no finger down in the view
    bool dragging_ = false;
    glm::vec2 press_position_{0.0f};
    glm::vec2 last_position_{0.0f};
    glm::vec2 velocity_{0.0f};  // the content's speed, pixels per second of finger travel
};

}  // namespace av
