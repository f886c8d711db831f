#include "game/route/indictorDir.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/scene_object.h"

namespace {

/// The unsigned angle between two directions in degrees, 0..180; 0 when either
/// has no length (the aircraft at the world origin), so the indicator never turns to NaN.
float angle_between(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

}  // namespace

void indictorDir::on_frame() {
    if (player_obj) player = player_obj->transform().position();
    for (const av::Ref<av::SceneObject>& target : targets) {
        if (!target) continue;
        angleVal = angle_between(player, target->transform().forward());
        // The x and y Euler angles are taken from the rotation's quaternion
        // components, so an indicator with no tilt about x or y keeps none.
        const glm::quat q = transform().rotation();
        transform().set_euler({q.x, q.y, angleVal - 90.0f});
    }
}

void indictorDir::bind(av::Binder<indictorDir>& b) {
    b.field("targets", &indictorDir::targets);
    b.field("player_obj", &indictorDir::player_obj);
    b.field("player", &indictorDir::player);
    b.field("angleVal", &indictorDir::angleVal);
}

AV_REGISTER_COMPONENT(indictorDir)
