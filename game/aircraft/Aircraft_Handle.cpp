/*
 * The first frame fixes the handle's rest rectangle, travel limits and centre from the screen
 * size. Each frame then matches touches to a finger id, moves the handle rectangle with the
 * latched finger and derives the output from where the rectangle ended up, so clamping the
 * rectangle also limits the output. The joystick list and position are static: latching in one
 * joystick resets another that held the same finger, and every joystick with a graphic writes the
 * same position.
 */
#include "game/aircraft/Aircraft_Handle.h"

#include <cmath>

#include "platform/core/world.h"

namespace {

// Clamp that stays defined when a scene's negative `maximumOffset` puts lo above hi.
float clamp_to(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Displacement from rest per unit of travel; 0 when the handle cannot travel on this axis.
float axis_output(float handle, float offset, float center) {
    // With offset 75 and center 855, a handle corner at 780 gives 0, at 817.5 gives 0.5 and at 855
    // gives 1.
    return offset == 0.0f ? 0.0f : (handle + offset - center) / offset;
}

}  // namespace

av::ScreenRectangle Aircraft_Handle::rest_rect(const av::Screen& screen) {
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    // Both sides use the width, which keeps it square: on a 1000 x 500 screen the corner is (780,
    // 55) and the side 150.
    return {0.78f * width, 0.11f * height, 0.15f * width, 0.15f * width};
}

void Aircraft_Handle::on_first_frame() {
    joy_Texture = av::load_image("handle");
    defaultRect = rest_rect(world().screen());
    gui.reset(object().get_component<av::ScreenTexture>());
    if (gui) {
        gui->rect = defaultRect;
        // In touch-pad mode a textured graphic overrides the scene's touchZone; without a texture
        // the scene's own area stays.
        if (touchPad && !gui->texture.empty()) touchZone = gui->rect;
    }

    // The offset serves twice: at the default 0.5 it puts the handle's middle under the finger,
    // and it is also the travel each way from rest.
    guiTouchOffset = {defaultRect.width * maximumOffset, defaultRect.height * maximumOffset};
    guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    guiBoundary.min = {defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y};
    guiBoundary.max = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
}

void Aircraft_Handle::reset() {
    if (av::ScreenTexture* handle = gui.get()) {
        if (joy_Texture) handle->texture = joy_Texture->name;
        handle->rect = defaultRect;
        if (touchPad) handle->color.a = touchPadReleased;
    }
    lastFingerId = -1;
    position = glm::vec2(0.0f);
}

void Aircraft_Handle::latch(const av::Touch& touch) {
    lastFingerId = touch.finger_id;
    if (touchPad) gui->color.a = touchPadPressed;
    for (const av::Ref<Aircraft_Handle>& entry : joysticks) {
        Aircraft_Handle* other = entry.get();  // empty once its scene is gone
        // reset also zeroes the shared position; on_frame, which called latch, writes it again
        // before it ends.
        if (other && other != this && other->lastFingerId == touch.finger_id) other->reset();
    }
}

void Aircraft_Handle::on_frame() {
    // Gathered once, by whichever joystick runs first; later scenes' joysticks
    // are not added, and entries of unloaded scenes read as empty.
    if (!enumeratedJoysticks) {
        joysticks.clear();
        for (av::Component* c : world().live_components()) {
            if (auto* joystick = dynamic_cast<Aircraft_Handle*>(c)) joysticks.emplace_back(joystick);
        }
        enumeratedJoysticks = true;
    }

    // Every step below moves or reads the handle graphic.
    av::ScreenTexture* handle = gui.get();
    if (!handle) return;

    const std::vector<av::Touch>& touches = world().input().touches();
    if (touches.empty()) reset();
    for (const av::Touch& touch : touches) {
        const glm::vec2 target = touch.position - guiTouchOffset;
        const bool canLatch = touchPad ? touchZone.contains(touch.position) : handle->rect.contains(touch.position);
        // A different finger touching the handle takes it over from the one latched before.
        if (canLatch && (lastFingerId == -1 || lastFingerId != touch.finger_id)) latch(touch);
        if (lastFingerId == touch.finger_id) {
            if (!touchPad) {
                handle->rect.x = clamp_to(target.x, guiBoundary.min.x, guiBoundary.max.x);
                handle->rect.y = clamp_to(target.y, guiBoundary.min.y, guiBoundary.max.y);
            }
            // Runs after the move, so the handle returns to rest and the release point does not
            // linger in the output computed below.
            if (touch.phase == av::TouchPhase::Ended || touch.phase == av::TouchPhase::Canceled) reset();
        }
    }

    position.x = shape_axis(axis_output(handle->rect.x, guiTouchOffset.x, guiCenter.x), deadZone.x, roundHorizontal);
    position.y = shape_axis(axis_output(handle->rect.y, guiTouchOffset.y, guiCenter.y), deadZone.y, roundVertical);
}

float Aircraft_Handle::shape_axis(float axis, float zone, bool round) const {
    const float a = std::abs(axis);
    if (a < zone) return 0.0f;
    // Without normalize the raw value passes and the rounding flags have no effect.
    if (!normalize) return axis;
    if (zone >= 1.0f) return 0.0f;  // nothing lies beyond the dead zone (and 1 − zone would divide by 0)
    // With zone 0.25, an axis of -0.625 becomes -(0.375 / 0.75) = -0.5, while full travel still
    // gives 1. The threshold tests are strict, so at 0.5 that value rounds to 0.
    const float v = std::copysign((a - zone) / (1.0f - zone), axis);
    if (!round) return v;
    if (v > roundThreshold) return 1.0f;
    if (v < -roundThreshold) return -1.0f;
    return 0.0f;
}

// gui, guiBoundary and joy_Texture are not bound; on_first_frame fills them.
void Aircraft_Handle::bind(av::Binder<Aircraft_Handle>& b) {
    b.shared("position", &Aircraft_Handle::position);
    b.shared("joysticks", &Aircraft_Handle::joysticks);
    b.shared("enumeratedJoysticks", &Aircraft_Handle::enumeratedJoysticks);
    b.field("touchPad", &Aircraft_Handle::touchPad);
    b.field("touchPadPressed", &Aircraft_Handle::touchPadPressed);
    b.field("touchPadReleased", &Aircraft_Handle::touchPadReleased);
    b.field("touchZone", &Aircraft_Handle::touchZone);
    b.field("maximumOffset", &Aircraft_Handle::maximumOffset);
    b.field("deadZone", &Aircraft_Handle::deadZone);
    b.field("normalize", &Aircraft_Handle::normalize);
    b.field("roundVertical", &Aircraft_Handle::roundVertical);
    b.field("roundHorizontal", &Aircraft_Handle::roundHorizontal);
    b.field("roundThreshold", &Aircraft_Handle::roundThreshold);
    b.field("lastFingerId", &Aircraft_Handle::lastFingerId);
    b.field("defaultRect", &Aircraft_Handle::defaultRect);
    b.field("guiTouchOffset", &Aircraft_Handle::guiTouchOffset);
    b.field("guiCenter", &Aircraft_Handle::guiCenter);
}

AV_REGISTER_COMPONENT(Aircraft_Handle)
