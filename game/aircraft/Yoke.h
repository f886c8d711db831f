#pragma once
// The cockpit yoke model: travels along `PitchAxis` and turns about
// `RollAxis` after the stick, smoothed, from its rest pose on the first frame.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class Yoke : public av::Component {
public:
    float MaxPitchTranslationMeters = 0.3f;  // travel at full stick, world units
    float MaxRollDeflectionDegrees = 30.0f;  // turn at full stick, degrees
    glm::vec3 PitchAxis{0.0f, 0.3f, 0.0f};   // local direction of travel; normalised on the first frame
    glm::vec3 RollAxis{0.0f, 0.0f, 1.0f};    // local turning axis; normalised on the first frame
    glm::vec3 InitialPosition{0.0f};         // rest local position
    glm::quat InitialRotation{1.0f, 0.0f, 0.0f, 0.0f};  // rest local rotation
    float roll = 0.0f;   // current turn, degrees
    float pitch = 0.0f;  // current travel

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<Yoke>& b);
};
