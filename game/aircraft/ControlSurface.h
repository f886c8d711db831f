#pragma once
// A control surface (aileron, elevator, rudder) that turns about its hinge
// after the stick: `roll` degrees at full stick right plus `pitch` degrees at
// full stick up, about `axis` (local), from its rest pose on the first frame.
// It follows the stick quickly but not in one frame, as a surface moved by
// cables would.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class ControlSurface : public av::Component {
public:
    float roll = 0.0f;   // degrees at full stick right (x = 1)
    float pitch = 0.0f;  // degrees at full stick up (y = 1)
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // the hinge, local; a zero axis never turns
    float follow_rate = 8.0f;  // how fast it closes on the stick's angle, per second

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<ControlSurface>& b);

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;  // degrees
};
