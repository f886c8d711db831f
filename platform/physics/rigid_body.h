#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move
// under gravity, forces and contacts, or, when kinematic, follow the object's
// transform as the game sets it.
//
// The physics world reads these fields before every physics step, so a change
// (switching gravity on when an aircraft stalls, going kinematic, freezing)
// takes effect from the next step. A dynamic body writes its pose back to the
// object's transform after each step; setting the transform of a dynamic body
// moves it there (a teleport, velocity kept). The centre of mass is the
// object's origin. A body that is not live (disabled, inactive) is not in the
// physics world; its colliders then count as static.
//
// Scene file: {"class": "RigidBody", "fields": {"mass": 1200, "use_gravity": false,
//              "is_kinematic": false, "freeze_all": false, "drag": 0.1, "angular_drag": 0.05}}
// Names for the scenario runner: "velocity" (read and set), "angular_velocity" (read).

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

namespace av {

class PhysicsWorld;
class BulletScene;

class RigidBody : public Component {
public:
    ~RigidBody() override;

    /// kg. Values below 1e-7 kg, and non-finite ones, count as 1e-7 kg (logged).
    float mass = 1.0f;
    /// Falls with the world's gravity (9.81 m/s² down).
    bool use_gravity = true;
    /// Follows the object's transform; forces, gravity and contacts do not move it.
    bool is_kinematic = false;
    /// Holds position and rotation where they are: velocities are zeroed before every step.
    bool freeze_all = false;
    /// Linear drag (1/s): every step scales the velocity by max(0, 1 − drag × step).
    float drag = 0.0f;
    /// Angular drag (1/s), as `drag` for the angular velocity.
    float angular_drag = 0.05f;

    /// World-axes velocity after the last step, or as last set (m/s).
    glm::vec3 velocity() const { return velocity_; }
    /// Replaces the velocity from the next step on (m/s, world axes). Ignored by kinematic bodies.
    void set_velocity(glm::vec3 velocity);
    /// World-axes angular velocity after the last step (rad/s).
    glm::vec3 angular_velocity() const { return angular_velocity_; }
    /// Pushes with `force` (N, world axes, through the centre of mass) for the next physics
    /// step: the velocity changes by force / mass × 0.02 s. Forces added before a step sum up;
    /// kinematic and frozen bodies ignore them.
    void add_force(glm::vec3 force);

    void on_activated() override;
    void on_deactivated() override;

    static void bind(Binder<RigidBody>& b);

private:
    friend class PhysicsWorld;
    friend class BulletScene;

    PhysicsWorld* physics_ = nullptr;  // the world this body is registered with, while live
    glm::vec3 velocity_{0.0f};
    glm::vec3 angular_velocity_{0.0f};
    glm::vec3 pending_force_{0.0f};
    bool velocity_pending_ = false;
};

}  // namespace av
