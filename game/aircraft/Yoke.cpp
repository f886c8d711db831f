/*
 * Eases the yoke model towards the shared stick position, sliding it for pitch and turning it for
 * roll. Each frame rebuilds the pose from the rest pose captured at the start, so offsets do not
 * pile up.
 */
#include "game/aircraft/Yoke.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/aircraft/Aircraft_Handle.h"
#include "game/common/interpolation.h"
#include "platform/core/world.h"

namespace {

// A zero axis stays zero (no travel, no turn) instead of becoming NaN.
glm::vec3 normalized_or_zero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void Yoke::on_first_frame() {
    PitchAxis = normalized_or_zero(PitchAxis);
    RollAxis = normalized_or_zero(RollAxis);
    // Overwrites any bound InitialPosition with the actual local position.
    InitialPosition = transform().local_position();
    InitialRotation = transform().local_rotation();
}

void Yoke::on_frame() {
    const float dt = world().dt();
    const glm::vec2 stick = Aircraft_Handle::position;

    // dt serves as the blend factor, so each frame closes that share of the gap: from 0 towards
    // 0.3 at dt 0.02, pitch becomes 0.006.
    pitch = game::lerp(pitch, stick.y * MaxPitchTranslationMeters, dt);
    transform().set_local_position(InitialPosition + PitchAxis * pitch);

    roll = game::lerp(roll, -(stick.x * MaxRollDeflectionDegrees), dt);
    glm::quat rotation = InitialRotation;
    // A zero axis cannot form a unit rotation, so the rest rotation is kept.
    if (RollAxis != glm::vec3(0.0f)) rotation = rotation * glm::angleAxis(glm::radians(roll), RollAxis);
    transform().set_local_rotation(rotation);
}

void Yoke::bind(av::Binder<Yoke>& b) {
    b.field("MaxPitchTranslationMeters", &Yoke::MaxPitchTranslationMeters);
    b.field("MaxRollDeflectionDegrees", &Yoke::MaxRollDeflectionDegrees);
    b.field("PitchAxis", &Yoke::PitchAxis);
    b.field("RollAxis", &Yoke::RollAxis);
    b.field("InitialPosition", &Yoke::InitialPosition);
    b.field("roll", &Yoke::roll);
    b.field("pitch", &Yoke::pitch);
}

AV_REGISTER_COMPONENT(Yoke)
