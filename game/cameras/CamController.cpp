/*
 * Locks the camera to its starting angles at low height and, higher up, smooths three tilt angles
 * from the two input axes.
 */
#include "game/cameras/CamController.h"

#include "game/common/interpolation.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

void CamController::on_first_frame() {
    startPos = transform().local_euler();
    rot = startPos;
}

void CamController::on_frame() {
    // This is a desktop build, so the tilt comes from the virtual axes; an
    // Android build reads AccelerometerCalibrator::CalliberatedInput instead.
    const av::Input& in = world().input();
    input = {in.axis("Horizontal"), in.axis("Vertical"), 0.0f};

    if (transform().position().y <= 20.0f) {
        // Returning here leaves rot untouched, so smoothing later resumes from its last values.
        transform().set_local_euler(startPos);
        return;
    }
    const float dt = world().dt();
    // The step grows with frame time: at 0.02 s the factor is 0.035, so from 0 towards 45 it moves
    // about 1.6 degrees.
    rot.x = game::lerp_angle(rot.x, input.y * 45.0f, dt * 1.75f);
    rot.y = game::lerp_angle(rot.y, input.x * 70.0f, dt * 1.5f);
    rot.z = game::lerp_angle(rot.z, input.x * 50.0f, dt * 1.5f);
}

void CamController::bind(av::Binder<CamController>& b) {
    b.field("startPos", &CamController::startPos);
    b.field("input", &CamController::input);
    b.field("rot", &CamController::rot);
}

AV_REGISTER_COMPONENT(CamController)
