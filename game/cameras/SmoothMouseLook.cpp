#include "game/cameras/SmoothMouseLook.h"

#include <algorithm>

#include "game/common/interpolation.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"

namespace {

// The pan moves the camera only while moveX + originalPosition.x lies strictly inside.
bool pan_in_range(float x) { return 282.0f < x && x < 308.0f; }

}  // namespace

void SmoothMouseLook::on_created() {
    // A band across the whole width, starting at 0.22 of the height; its
    // height is 0.55 of the screen's width, not of its height.
    const av::Screen& screen = world().screen();
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    recTpos = {0.0f, 0.22f * h, w, 0.55f * w};
}

void SmoothMouseLook::on_first_frame() {
    // Physics must not turn the camera. The body offers only a full freeze;
    // since this behaviour sets the camera's position every frame anyway,
    // freezing the position as well changes nothing the camera shows.
    if (auto* body = object().get_component<av::RigidBody>()) body->freeze_all = true;
    myTransform.reset(&object());
    originalPosition = transform().local_position();
}

void SmoothMouseLook::on_frame() {
    const float dt = world().dt();
    if (world().time_scale() <= 0.0f || dt <= 0.0f) return;

    retouching();
    if (isTouch) {
        moveX = std::clamp(moveX + scroleFactor * 3.0f * dt * 10.0f, -10.2f, 15.0f);
        if (pan_in_range(moveX + originalPosition.x)) {
            MoveX_new = moveX;
        } else {
            scroleFactor = 0.0f;
        }
    } else {
        moveX += scroleFactor * 1.5f * dt * 15.0f;
        if (pan_in_range(moveX + originalPosition.x)) {
            MoveX_new = moveX;
        } else if ((scroleFactor > 0.0f && moveX > 0.0f) || (scroleFactor < 0.0f && moveX < 0.0f)) {
            scroleFactor = -scroleFactor;  // drifting outwards: turn back
        } else if (scroleFactor == 0.0f) {
            scroleFactor = 0.1f;  // a swipe stopped the drift at the edge: start again
        }
    }

    if (!myTransform) return;
    av::Transform& self = myTransform->transform();
    self.set_position(originalPosition + glm::vec3(-MoveX_new, -MoveY_new, 0.0f));
    if (Look_At) self.look_at(Look_At->transform().position());
}

void SmoothMouseLook::retouching() {
    const float dt = world().dt();
    for (const av::Touch& touch : world().input().touches()) {
        const bool tracked = touchFingerId != -1.0f && static_cast<float>(touch.finger_id) == touchFingerId;
        if (recTpos.contains(touch.position)) {
            if (touch.phase == av::TouchPhase::Began) {
                isTouch = true;
                if (touchFingerId == -1.0f) {
                    touchFingerId = static_cast<float>(touch.finger_id);
                    lastTouch = touch.position;
                }
            } else if (touch.phase == av::TouchPhase::Moved && tracked) {
                const float swipe = touch.position.x - lastTouch.x;
                scroleFactor = swipe >= 0.0f ? 0.1f : -0.1f;
                moveX = game::lerp(moveX, swipe, dt * 1.5f);
                lastTouch = touch.position;
            }
        }
        if (tracked && (touch.phase == av::TouchPhase::Ended || touch.phase == av::TouchPhase::Canceled)) {
            lastTouch = {0.0f, 0.0f};
            touchFingerId = -1.0f;
            isTouch = false;
        }
    }
}

void SmoothMouseLook::bind(av::Binder<SmoothMouseLook>& b) {
    b.field("Look_At", &SmoothMouseLook::Look_At);
    b.field("MoveY_new", &SmoothMouseLook::MoveY_new);
    b.field("MoveX_new", &SmoothMouseLook::MoveX_new);
    b.field("scroleFactor", &SmoothMouseLook::scroleFactor);
    b.field("isTouch", &SmoothMouseLook::isTouch);
    b.field("originalPosition", &SmoothMouseLook::originalPosition);
    b.field("myTransform", &SmoothMouseLook::myTransform);
    b.field("touchFingerId", &SmoothMouseLook::touchFingerId);
    b.field("lastTouch", &SmoothMouseLook::lastTouch);
    b.field("moveX", &SmoothMouseLook::moveX);
}

AV_REGISTER_COMPONENT(SmoothMouseLook)
