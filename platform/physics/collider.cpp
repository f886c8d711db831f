/*
 * Turns each collider's fields and its object's current scale into a plain ColliderShape, and
 * registers the collider with the physics world while it is active. Shapes are computed afresh on
 * each call, so a changed size or scale yields a shape that compares unequal. PhysicsWorld sets
 * and clears physics_, which tells whether there is anything to unregister.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace av {

// The finite check comes first because std::max would let a NaN through here: -2 gives 2, while 0
// and NaN give 0.001.
float collider_extent(float value) {
    return std::isfinite(value) ? std::max(std::abs(value), kMinColliderExtent) : kMinColliderExtent;
}

Collider::~Collider() {
    // Removal without hooks (the world's own teardown) still unregisters.
    if (physics_) physics_->remove_collider(*this);
}

void Collider::on_activated() { world().physics().add_collider(*this); }

void Collider::on_deactivated() {
    if (physics_) physics_->remove_collider(*this);
}

ColliderShape BoxCollider::shape() const {
    const glm::vec3 s = size * transform().lossy_scale() * 0.5f;
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    out.half_extents = {collider_extent(s.x), collider_extent(s.y), collider_extent(s.z)};
    return out;
}

void BoxCollider::bind(Binder<BoxCollider>& b) {
    bind_collider(b);
    b.field("size", &BoxCollider::size);
}

ColliderShape SphereCollider::shape() const {
    const glm::vec3 s = glm::abs(transform().lossy_scale());
    ColliderShape out;
    out.kind = ColliderShape::Kind::Sphere;
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    out.radius = collider_extent(radius * std::max({s.x, s.y, s.z}));
    return out;
}

void SphereCollider::bind(Binder<SphereCollider>& b) {
    bind_collider(b);
    b.field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shape() const {
    // An unchecked direction would index s out of range below.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const glm::vec3 s = glm::abs(transform().lossy_scale());
    // The two axes across the capsule: for axis 1 they are 2 and 0.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.axis = axis;
    out.radius = collider_extent(radius * across);
    out.height = collider_extent(height * s[axis]);
    return out;
}

void CapsuleCollider::bind(Binder<CapsuleCollider>& b) {
    bind_collider(b);
    b.field("radius", &CapsuleCollider::radius);
    b.field("height", &CapsuleCollider::height);
    b.field("direction", &CapsuleCollider::direction);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::BoxCollider, "BoxCollider")
AV_REGISTER_COMPONENT_AS(av::SphereCollider, "SphereCollider")
AV_REGISTER_COMPONENT_AS(av::CapsuleCollider, "CapsuleCollider")
