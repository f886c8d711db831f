#pragma once
// Camera that holds its starting local rotation while it is low (world
// height 20 or less). Above that it leaves the camera's rotation alone and
// only eases the tilt angles `rot` towards the tilt input; nothing applies
// `rot` to the camera.

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class CamController : public av::Component {
public:
    glm::vec3 startPos{0.0f};  // local Euler angles of the first frame (a rotation)
    glm::vec3 input{0.0f};     // tilt input read this frame
    glm::vec3 rot{0.0f};       // smoothed tilt angles, degrees

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<CamController>& b);
};
