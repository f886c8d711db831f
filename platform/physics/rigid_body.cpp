/*
 * Holds what the game asks of a body until the physics world takes it: a new velocity is stored
 * with a flag, forces are summed, and activation and deactivation register and unregister the
 * body.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace av {

RigidBody::~RigidBody() {
    // Removal without hooks (the world's own teardown) still unregisters.
    if (physics_) physics_->remove_body(*this);
}

void RigidBody::set_velocity(glm::vec3 velocity) {
    velocity_ = velocity;
    velocity_pending_ = true;
}

void RigidBody::add_force(glm::vec3 force) { pending_force_ += force; }

void RigidBody::on_activated() {
    // Forces added while the body was not live are dropped, so they cannot push all at once in its
    // first step. A velocity set earlier is kept.
    pending_force_ = glm::vec3(0.0f);
    world().physics().add_body(*this);
}

void RigidBody::on_deactivated() {
    if (physics_) physics_->remove_body(*this);
}

void RigidBody::bind(Binder<RigidBody>& b) {
    b.field("mass", &RigidBody::mass);
    b.field("use_gravity", &RigidBody::use_gravity);
    b.field("is_kinematic", &RigidBody::is_kinematic);
    b.field("freeze_all", &RigidBody::freeze_all);
    b.field("drag", &RigidBody::drag);
    b.field("angular_drag", &RigidBody::angular_drag);
    b.property("velocity", &RigidBody::velocity, &RigidBody::set_velocity);
    b.property("angular_velocity", &RigidBody::angular_velocity, nullptr);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::RigidBody, "RigidBody")
