/*
 * Picks the camera to draw from and builds its view and projection matrices. The matrices are
 * computed afresh from the transform and the public fields at each call, and out-of-range fields
 * are limited there while the stored values stay as set.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/world.h"

namespace av {
namespace {

// Walks depth first, parent before children. An inactive object hides its whole subtree, and once
// `main` is set the remaining calls return at once.
void find_cameras(SceneObject& o, Camera*& main, Camera*& first) {
    if (!o.active_in_hierarchy() || main) return;
    if (auto* c = o.get_component<Camera>(); c && c->is_live()) {
        if (!first) first = c;
        if (o.tag() == "MainCamera") {
            main = c;
            return;
        }
    }
    for (SceneObject* child : o.children()) find_cameras(*child, main, first);
}

}  // namespace

glm::mat4 Camera::view_matrix() const {
    // The inverse of the camera's pose: move its position to the origin, then undo its rotation,
    // whose conjugate is its inverse for a unit quaternion.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    glm::mat4 translation(1.0f);
    translation[3] = glm::vec4(-transform().position(), 1.0f);
    return rotation * translation;
}

glm::mat4 Camera::projection_matrix(float aspect) const {
    const float shape = aspect > 0.0f ? aspect : 1.0f;
    float fov = glm::radians(std::clamp(field_of_view, 1.0f, 179.0f));
    // With 60 degrees on a 4:3 screen, tan(30°) × (16/9) / (4/3) is about 0.770, giving about 75.2
    // degrees.
    if (shape < kFramedAspect) {
        // The horizontal field of view the framed shape would have, kept.
        fov = std::min(2.0f * std::atan(std::tan(fov / 2.0f) * kFramedAspect / shape), glm::radians(179.0f));
    }
    const float near = std::max(near_plane, 0.001f);
    // Keeps the depth range from being empty or inverted: near 0.3 with far 0.1 gives far 0.6.
    const float far = std::max(far_plane, near * 2.0f);
    return glm::perspectiveLH_NO(fov, shape, near, far);
}

Camera* find_render_camera(World& world) {
    Camera* main = nullptr;
    Camera* first = nullptr;
    for (SceneObject* root : world.roots()) find_cameras(*root, main, first);
    return main ? main : first;
}

void Camera::bind(Binder<Camera>& b) {
    b.field("field_of_view", &Camera::field_of_view);
    b.field("near_plane", &Camera::near_plane);
    b.field("far_plane", &Camera::far_plane);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Camera, "Camera")
