#pragma once
// Private to platform/physics: the Bullet mirror of the physics components.
// Only platform/physics/*.cpp include this header.
//
// Every change to Bullet's objects happens in sync(), which compares the
// components (and their transforms) with what was built last time and
// rebuilds only what differs. Registration and removal only mark records, so
// they are safe at any moment, also while events are being sent.
//
// Bodies are btRigidBody objects holding a compound of their solid colliders
// (the compound's child index is kept in the contact points, which tells the
// colliders of one body apart). Static colliders and every trigger have a
// Bullet object of their own; a trigger of a body is placed at its object's
// pose before every step.
//
// Left to its defaults, Bullet never pairs a kinematic body with static
// geometry (their collision filter groups exclude each other, and its
// dispatcher skips pairs of two inactive objects). Here both the broadphase
// filter and the dispatcher use one rule instead (`pair_allowed`): a pair is
// detected whenever at least one side is part of a body and the two are not
// parts of the same body, so kinematic bodies touch static ground and
// triggers. Bullet still resolves no contact between two unmovable objects, so
// static geometry never pushes a kinematic body.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace av {

class RigidBody;
class SceneObject;
struct RaycastHit;

/// Two colliders touching after a step (within the contact offset), each pair once.
struct TouchingPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;  ///< One of them is a trigger.
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);

    /// Brings Bullet up to date with the live components and their transforms.
    void sync();
    /// sync, pending velocities and forces, one simulation step of `seconds`, then
    /// poses and velocities written back to dynamic bodies.
    void step(float seconds);
    /// The pairs touching after the last step.
    std::vector<TouchingPair> touching_pairs() const;
    /// See PhysicsWorld::raycast (the arguments are already checked).
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& unit_direction,
                                      float max_distance);
    /// The body a collider was built into (null: static, or not built yet).
    RigidBody* body_of(const Collider& collider) const;

private:
    struct BodyRecord;
    struct ColliderRecord;

    /// The user pointer of every Bullet object made here.
    struct Tag {
        BodyRecord* body = nullptr;          // the body it is part of (null: static)
        ColliderRecord* collider = nullptr;  // the one collider it holds (null: a body's compound)
    };

    struct ColliderRecord {
        Collider* collider = nullptr;  // null once removed: the record goes at the next sync
        Tag tag;                       // of `object`
        bool built = false;
        bool rebuild = false;          // set by sync's first pass
        BodyRecord* body = nullptr;    // as built
        bool trigger = false;          // as built
        ColliderShape shape_key;       // as built
        BodyRecord* next_body = nullptr;  // as wanted by this sync
        std::unique_ptr<btCollisionShape> shape;
        std::vector<float> samples;                  // a heightfield's data (Bullet reads it in place)
        float mid_height = 0.0f;                     // a heightfield's: halfway between its lowest and highest sample
        std::unique_ptr<btCollisionObject> object;   // own Bullet object: static colliders and triggers
        btTransform pose = btTransform::getIdentity();  // last pose given to `object`
    };

    struct Child {
        ColliderRecord* record;
        btTransform pose;  // in the body's frame
    };

    struct BodyRecord {
        RigidBody* body = nullptr;  // null once removed: the record goes at the next sync
        SceneObject* object = nullptr;
        Tag tag;
        bool in_world = false;
        bool dirty = true;          // compound or mass properties must be rebuilt
        bool placed = false;        // has had a pose
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rigid;
        std::vector<Child> children;       // solid colliders, in compound order
        std::vector<Child> next_children;  // as wanted by this sync
        // As built into `rigid` (changing either rebuilds it).
        float mass = 0.0f;
        bool kinematic = false;
        // The pose last written to the transform, to notice the game moving a dynamic body.
        glm::vec3 written_position{0.0f};
        glm::quat written_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    class Dispatcher final : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };

    class PairFilter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    static bool pair_allowed(const btCollisionObject* a, const btCollisionObject* b);

    BodyRecord* body_above(SceneObject& object) const;
    void plan_collider(ColliderRecord& r);
    void unbuild(ColliderRecord& r);
    void build(ColliderRecord& r);
    void rebuild_body(BodyRecord& b);
    void apply_settings(BodyRecord& b);
    void place_body(BodyRecord& b);
    void place_own_object(ColliderRecord& r);
    btTransform own_pose(const ColliderRecord& r) const;
    static Collider* collider_at(const Tag& tag, int child_index);
    static btDefaultCollisionConstructionInfo pool_sizes();

    // Records come first: Bullet's world, destroyed before them, still touches its objects.
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::unordered_map<const SceneObject*, BodyRecord*> body_by_object_;   // live bodies
    std::unordered_map<const Collider*, ColliderRecord*> collider_index_;  // live colliders

    btDefaultCollisionConfiguration configuration_{pool_sizes()};
    Dispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter filter_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace av
