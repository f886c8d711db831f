/*
 * Scrolls a content object by following one finger at a time and then coasting. Each frame
 * on_frame() either picks up a new finger, follows the held one or coasts. Movement from both goes
 * through scroll_by(), which turns travel into normalized positions, and the setters clamp these
 * and place the content. Bound operations run in the middle of this and may deactivate the view,
 * so the drag state is tested again after them.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>

#include "platform/core/world.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace av {
namespace {

float clamp_position(float position) { return std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f); }

}  // namespace

void ScrollView::set_horizontal_normalized_position(float position) {
    horizontal_position_ = clamp_position(position);
    place_content();
}

void ScrollView::set_vertical_normalized_position(float position) {
    vertical_position_ = clamp_position(position);
    place_content();
}

glm::vec2 ScrollView::scrollable() const {
    // Content of 2400 x 400 in a view of 800 x 400 gives (1600, 0). An axis that fits gives 0,
    // which scroll_by() must not divide by.
    return glm::max(content_size - glm::vec2(rect.width, rect.height), glm::vec2(0.0f));
}

// Touches are in screen pixels but the sizes are in reference pixels with a UiRect: at a scale of
// 2, a travel of 20 counts as 10.
float ScrollView::pixels_per_unit() const {
    return object().get_component<UiRect>() ? ui_scale(world().screen()) : 1.0f;
}

void ScrollView::scroll_by(glm::vec2 travel) {
    const glm::vec2 length = scrollable();
    // The content follows the finger, so a finger moving right shows more of the left end.
    const float toward_right_end = right_to_left ? -1.0f : 1.0f;
    if (horizontal && length.x > 0.0f) {
        // With a length of 1600, a travel of 160 to the right lowers the position by 0.1, or
        // raises it by 0.1 with right_to_left.
        set_horizontal_normalized_position(horizontal_position_ - toward_right_end * travel.x / length.x);
    }
    if (vertical && length.y > 0.0f) set_vertical_normalized_position(vertical_position_ - travel.y / length.y);
}

void ScrollView::place_content() {
    SceneObject* scrolled = content.get();
    if (!scrolled) return;
    const glm::vec2 length = scrollable();
    glm::vec3 p = scrolled->transform().local_position();
    // The offset is negative because the content's left end moves out past the view's: position
    // 0.5 over a length of 1600 gives -800.
    p.x = -(right_to_left ? 1.0f - horizontal_position_ : horizontal_position_) * length.x;
    p.y = -vertical_position_ * length.y;
    scrolled->transform().set_local_position(p);
}

// Changing content, content_size or rect moves nothing by itself, so activation applies their
// current values.
void ScrollView::on_activated() { place_content(); }

void ScrollView::on_deactivated() {
    finger_id_ = -1;
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::call_all(const std::vector<Binding>& bindings) {
    // Copy: a bound operation may change this view (deactivate it, reload the scene).
    const std::vector<Binding> snapshot = bindings;
    for (const Binding& b : snapshot) b.call();
}

void ScrollView::on_frame() {
    const float dt = world().unscaled_dt();
    const std::vector<Touch>& touches = world().input().touches();
    if (finger_id_ < 0) {
        const ScreenRectangle view = ui_rect_on_screen(object(), world().screen()).value_or(rect);
        for (const Touch& t : touches) {
            // Only a touch that begins inside counts; a finger sliding in from outside is not
            // picked up.
            if (t.phase == TouchPhase::Began && view.contains(t.position)) {
                finger_id_ = t.finger_id;
                press_position_ = t.position;
                velocity_ = glm::vec2(0.0f);  // a finger put down stops a coast
                break;
            }
        }
    }
    // A finger picked up just above skips this and is followed in the same frame.
    if (finger_id_ < 0) {
        coast(dt);
        return;
    }
    const auto touch = std::find_if(touches.begin(), touches.end(),
                                    [this](const Touch& t) { return t.finger_id == finger_id_; });
    if (touch == touches.end()) {
        release();  // the finger vanished without an Ended phase
        return;
    }
    follow_finger(*touch, dt);
}

void ScrollView::follow_finger(const Touch& touch, float dt) {
    // The threshold is measured in screen pixels, before any UI scaling.
    if (!dragging_ && glm::distance(touch.position, press_position_) >= kDragThreshold) {
        dragging_ = true;
        last_position_ = press_position_;  // the travel up to the threshold counts too
        call_all(on_begin_drag);
    }
    // A bound operation may have deactivated the view, which drops the drag.
    if (dragging_) {
        const glm::vec2 travel = (touch.position - last_position_) / pixels_per_unit();
        last_position_ = touch.position;
        // Smooths the speed over several frames: at a dt of 0.02 a fifth of the difference is
        // taken, and from 0.1 up all of it, never more. It runs without travel too, so a finger
        // held still before lifting lets the speed die away.
        if (dt > 0.0f) velocity_ += (travel / dt - velocity_) * std::min(1.0f, dt * 10.0f);
        if (travel != glm::vec2(0.0f)) {
            scroll_by(travel);
            call_all(on_drag);
        }
    }
    // The last movement is applied before the release. A finger id below 0 means a bound operation
    // has already dropped the finger.
    if (finger_id_ >= 0 && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) release();
}

void ScrollView::release() {
    // The state is cleared before the bound operations run, so they see a finished drag; a tap
    // that never became a drag calls none.
    const bool was_dragging = dragging_;
    finger_id_ = -1;
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
    if (was_dragging) call_all(on_end_drag);
}

void ScrollView::coast(float dt) {
    // Also ends a coast under way when inertia is switched off.
    if (!inertia) velocity_ = glm::vec2(0.0f);
    if (velocity_ == glm::vec2(0.0f) || dt <= 0.0f) return;
    const glm::vec2 before{horizontal_position_, vertical_position_};
    scroll_by(velocity_ * dt);
    // An axis that did not move (at an end, switched off, nothing to scroll) stops.
    if (horizontal_position_ == before.x) velocity_.x = 0.0f;
    if (vertical_position_ == before.y) velocity_.y = 0.0f;
    // Raising the rate to dt makes the slowing independent of frame rate: two steps of 0.5 s leave
    // about 0.367 each, 0.135 together. The decay alone would only approach zero, hence the cutoff
    // below.
    velocity_ *= std::pow(kDecelerationRate, dt);
    if (glm::length(velocity_) < kStopSpeed) velocity_ = glm::vec2(0.0f);
}

std::string ScrollView::check_fields() const {
    // An empty string means the fields are accepted; NaN fails this test and is reported like 0.
    if (elasticity > 0.0f) return {};
    std::ostringstream text;
    text << "elasticity is " << elasticity << "; it must be above 0 (a view eased with 0 never moves)";
    return text.str();
}

void ScrollView::bind(Binder<ScrollView>& b) {
    b.field("rect", &ScrollView::rect);
    b.field("content", &ScrollView::content);
    b.field("content_size", &ScrollView::content_size);
    b.field("horizontal", &ScrollView::horizontal);
    b.field("vertical", &ScrollView::vertical);
    b.field("inertia", &ScrollView::inertia);
    b.field("right_to_left", &ScrollView::right_to_left);
    b.field("elasticity", &ScrollView::elasticity);
    // The positions are bound through their setters, so a value from a scene file is clamped and
    // placed at once.
    b.property("horizontal_normalized_position", &ScrollView::horizontal_normalized_position,
               &ScrollView::set_horizontal_normalized_position);
    b.property("vertical_normalized_position", &ScrollView::vertical_normalized_position,
               &ScrollView::set_vertical_normalized_position);
    b.field("on_begin_drag", &ScrollView::on_begin_drag);
    b.field("on_drag", &ScrollView::on_drag);
    b.field("on_end_drag", &ScrollView::on_end_drag);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::ScrollView, "ScrollView")
