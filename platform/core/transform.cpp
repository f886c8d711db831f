#include "platform/core/transform.h"

#include <cmath>
#include <vector>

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

void Transform::set_local_position(const glm::vec3& p) {
    local_position_ = p;
    local_changed(LocalPart::Position);
}

void Transform::set_local_rotation(const glm::quat& q) {
    local_rotation_ = glm::normalize(q);
    local_changed(LocalPart::Rotation);
}

void Transform::set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    local_changed(LocalPart::Scale);
}

void Transform::local_changed(LocalPart part) {
    invalidate_below();
    // Recomputed at once when the parent is fresh: an object that moves is
    // mostly read again soon (by itself or its children), and leaving it stale
    // would make each child in a chain of movers recompute the chain above it.
    const Transform* p = parent();
    if (p && p->world_stale_) {
        world_stale_ = true;
    } else if (world_stale_) {
        compute_world();
    } else {
        // Fresh before: only the part that changed needs computing again.
        const WorldPose* up = p ? &p->world_ : nullptr;
        switch (part) {
            case LocalPart::Position: world_.position = up ? world_position_of(*up, local_position_) : local_position_; break;
            case LocalPart::Rotation: world_.rotation = up ? up->rotation * local_rotation_ : local_rotation_; break;
            case LocalPart::Scale: world_.scale = up ? up->scale * local_scale_ : local_scale_; break;
        }
    }
}

void Transform::invalidate_world() {
    if (!world_stale_) invalidate_tree();
}

void Transform::invalidate_below() {
    for (const SceneObject* child : owner_.children()) {
        const Transform& t = child->transform();
        if (!t.world_stale_) t.invalidate_tree();  // a stale one has only stale ones below
    }
}

void Transform::invalidate_tree() const {
    world_stale_ = true;
    if (owner_.children().empty()) return;
    // A loop, not recursion: trees may be arbitrarily deep.
    thread_local std::vector<const SceneObject*> pending;
    const std::size_t base = pending.size();
    pending.push_back(&owner_);
    while (pending.size() > base) {
        const SceneObject* o = pending.back();
        pending.pop_back();
        for (const SceneObject* child : o->children()) {
            const Transform& t = child->transform();
            if (t.world_stale_) continue;
            t.world_stale_ = true;
            if (!child->children().empty()) pending.push_back(child);
        }
    }
}

void Transform::refresh_world() const {
    const Transform* p = parent();
    if (!p || !p->world_stale_) {
        compute_world();
        return;
    }
    thread_local std::vector<const Transform*> chain;
    const std::size_t base = chain.size();
    for (const Transform* t = this; t && t->world_stale_; t = t->parent()) chain.push_back(t);
    while (chain.size() > base) {
        chain.back()->compute_world();
        chain.pop_back();
    }
}

void Transform::compute_world() const {
    const Transform* p = parent();
    if (p) {
        const WorldPose& up = p->world_;
        world_.position = world_position_of(up, local_position_);
        world_.rotation = up.rotation * local_rotation_;
        world_.scale = up.scale * local_scale_;
    } else {
        world_ = {local_position_, local_rotation_, local_scale_};
    }
    world_stale_ = false;
}

void Transform::set_position(const glm::vec3& world_position) {
    const Transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(world_position) : world_position);
}

void Transform::set_rotation(const glm::quat& world_rotation) {
    const Transform* p = parent();
    set_local_rotation(p ? glm::inverse(p->rotation()) * world_rotation : world_rotation);
}

glm::vec3 Transform::transform_point(const glm::vec3& local_point) const {
    return world_position_of(world(), local_point);
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world_point) const {
    const WorldPose& w = world();
    const glm::vec3& s = w.scale;
    const glm::vec3 unrotated = glm::inverse(w.rotation) * (world_point - w.position);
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
