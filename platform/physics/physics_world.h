#pragma once
// The physics world: rigid bodies and colliders simulated in fixed steps of
// game time, their trigger and contact events, and ray casts. The World owns
// one (handed to it by the program) and runs it as the system in
// SystemSlot::Physics, in step 2 of its frame, right after the components'
// on_physics_step.
//
// Each physics step: the components and their transforms are read (a
// kinematic body takes its object's pose, a dynamic body moved by the game is
// teleported), the simulation advances, dynamic bodies write their poses
// back, then the events of the step are sent.
//
// Events. A pair of colliders of different objects, at least one of them part
// of a body (dynamic or kinematic), touches when their shapes come within
// kContactOffset. For a pair with a trigger in it, each side gets
// on_trigger_enter in the step it begins, on_trigger_stay in every step it
// lasts (that one included) and on_trigger_leave in the first step it no
// longer touches. A pair of solid colliders gets on_contact once, in the step
// it begins; it can begin again only after the two have separated. Each event
// goes to every live component of the collider's object and, when the collider
// is part of a body on another object (a parent), to every live component of
// the body's object; the argument is the other collider's object. Both sides
// hear of each event. Events are sent after the step, outside the simulation,
// so a handler may deactivate or remove objects: the rest of the step's events
// skip colliders and receivers that are no longer live. A collider switched
// off or removed ends its pairs silently (no on_trigger_leave); switched on
// again while overlapping, it enters again.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace av {

class BulletScene;
class Collider;
class RigidBody;
class SceneObject;

/// The first solid collider a ray meets.
struct RaycastHit {
    SceneObject* object = nullptr;  ///< The collider's object.
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};          ///< World position of the hit (m).
    glm::vec3 normal{0.0f};         ///< Unit surface normal at the hit, world axes.
    float distance = 0.0f;          ///< From the ray's origin to the hit (m).
};

class PhysicsWorld final : public WorldSystem {
public:
    /// Gravity of every body with use_gravity on (m/s²).
    static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
    /// Shapes closer than this count as touching (m), so resting bodies do not flicker.
    static constexpr float kContactOffset = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The first solid collider along the ray from `origin` towards `direction` (need not be
    /// unit length) within `max_distance` (m), as the colliders stand now. Triggers are
    /// ignored; every collider counts (no layers); a collider the origin is inside is not hit
    /// from inside, and terrain is hit only from above. A zero, non-finite direction or a
    /// max_distance not above 0 hits nothing.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float max_distance = std::numeric_limits<float>::infinity());

    void physics_step(World& world, float step_seconds) override;

private:
    friend class Collider;
    friend class RigidBody;

    struct PairKey {
        std::uint64_t low;   // the lower collider serial
        std::uint64_t high;
        bool trigger;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        Ref<Collider> low;
        Ref<Collider> high;
    };
    enum class EventKind { Enter, Stay, Leave, Contact };
    struct Event {
        EventKind kind;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    BulletScene& scene();

    void send_events();
    void deliver(EventKind kind, Collider& to, SceneObject& other);

    std::unique_ptr<BulletScene> scene_;  // made when the first body or collider registers
    std::map<PairKey, Pair> touching_;    // pairs touching after the last step
    std::uint64_t next_serial_ = 1;
};

/// The world's PhysicsWorld::raycast.
std::optional<RaycastHit> raycast(World& world, glm::vec3 origin, glm::vec3 direction,
                                  float max_distance = std::numeric_limits<float>::infinity());

}  // namespace av
