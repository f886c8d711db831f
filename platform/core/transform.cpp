/*
 * Stores only local position, rotation and scale, and derives world values by walking up the
 * parents on each read, with no cache. World setters go the other way: they take the parent's part
 * out and store the local remainder, so a later move of the parent carries the child along. Angles
 * enter and leave in degrees through the two Euler conversions, while rotations are kept as unit
 * quaternions.
 */
#include "platform/core/transform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/scene_object.h"

namespace av {
namespace {

float wrap_degrees_0_360(float d) {
    // fmod keeps the sign of its input: −90 stays −90 and then becomes 270, while 450 becomes 90.
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
    return r == 0.0f ? 0.0f : r;    // no −0
}

}  // namespace

glm::quat quat_from_euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: bank, then pitch, then heading.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 euler_from_quat(const glm::quat& q) {
    // M = Ry·Rx·Rz: m[1][2] = −sin x; m[1][0] = cos x·sin z, m[1][1] = cos x·cos z;
    // the third column is the forward vector (sin y·cos x, −sin x, cos y·cos x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Straight up or down: bank and heading are one axis; put it all in heading.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrap_degrees_0_360(d.x), wrap_degrees_0_360(d.y), wrap_degrees_0_360(d.z)};
}

const Transform* Transform::parent() const {
    const SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

void Transform::set_position(const glm::vec3& world_position) {
    const Transform* p = parent();
    local_position_ = p ? p->inverse_transform_point(world_position) : world_position;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(const glm::quat& world_rotation) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world_rotation : world_rotation);
}

glm::vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

glm::vec3 Transform::transform_point(const glm::vec3& local_point) const {
    return position() + rotation() * (lossy_scale() * local_point);
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world_point) const {
    const glm::vec3 s = lossy_scale();
    // Undoes transform_point in reverse order: move, rotation, scale. An axis scaled by 0 has lost
    // its coordinate, so it comes back as 0.
    const glm::vec3 unrotated = glm::inverse(rotation()) * (world_point - position());
    auto safe_div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe_div(unrotated.x, s.x), safe_div(unrotated.y, s.y), safe_div(unrotated.z, s.z)};
}

void Transform::look_at(const glm::vec3& target) {
    const glm::vec3 d = target - position();
    const float len = glm::length(d);
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (len <= 1e-6f) return;
    const glm::vec3 f = d / len;
    // Positive pitch tips forward down, hence the minus: a target straight up gives −90 degrees.
    const float pitch = -std::asin(glm::clamp(f.y, -1.0f, 1.0f));
    const float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    const float heading = horizontal > 1e-6f ? std::atan2(f.x, f.z) : glm::radians(euler().y);
    set_rotation(quat_from_euler(glm::degrees(glm::vec3(pitch, heading, 0.0f))));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    const glm::vec3 world_delta = space == Space::Local ? rotation() * delta : delta;
    set_position(position() + world_delta);
}

void Transform::rotate(const glm::vec3& degrees, Space space) {
    const glm::quat turn = quat_from_euler(degrees);
    if (space == Space::Local) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        set_local_rotation(local_rotation_ * turn);
    } else {
        set_rotation(turn * rotation());
    }
}

}  // namespace av
