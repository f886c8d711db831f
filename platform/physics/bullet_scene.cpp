/*
 * Mirrors the scene's rigid bodies and colliders into a Bullet world, steps it and copies the
 * results back. Adding or removing a component only edits records; sync() later compares them with
 * the scene and rebuilds what differs. Solid colliders under a body become children of its
 * compound shape, while triggers, terrain and colliders with no body above get a collision object
 * of their own. step() and raycast() call sync() first; touching_pairs() reads the contacts Bullet
 * already holds. Tags hung on Bullet's objects lead from a contact or ray hit back to the
 * collider.
 */
#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"

namespace av {
namespace {

constexpr float kMinMass = 1e-7f;
constexpr float kFriction = 0.6f;  // a game physic material's usual default
constexpr float kBoxMargin = 0.04f;  // Bullet's default; rounds box edges inside the box
// Bullet's groups and masks are left wide open; pair_allowed alone decides which pairs meet.
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Bullet's quaternion constructor takes w last and glm's takes it first, hence the different order
// in the two directions.
btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

bool same_pose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// Bullet treats a mass of 0 as immovable, so zero, negative, NaN and infinite masses all become
// kMinMass.
float sane_mass(float mass) { return std::isfinite(mass) ? std::max(mass, kMinMass) : kMinMass; }

/// Bullet's damping d scales the velocity by (1 − d)^step every step; this is the d that
/// scales it by max(0, 1 − drag × step) instead.
btScalar damping_for(float drag, float step) {
    // Written as negated tests so that NaN also ends here, with no damping.
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0.0f;
    const float keep = 1.0f - drag * step;
    // With drag 2 and step 0.02, keep is 0.96 and d is 1 − 0.96^50, about 0.87; Bullet's (1 −
    // 0.87)^0.02 then gives back 0.96.
    return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / step);
}

// One coordinate that is not finite discards the whole center: (1, NaN, 2) becomes (0, 0, 0), not
// (1, 0, 2).
glm::vec3 center_of(const Collider& c) {
    const glm::vec3 v = c.center;
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : glm::vec3(0.0f);
}

/// The collider's pose in the frame of the body on `body_object` (unscaled), from the
/// local transforms in between, so that it does not drift as the body moves.
btTransform pose_in_body(const Collider& c, const SceneObject& body_object) {
    glm::vec3 p = center_of(c);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    for (const SceneObject* o = &c.object(); o && o != &body_object; o = o->parent()) {
        const Transform& t = o->transform();
        // Each round lifts the point from o's frame into its parent's: scale, then rotate, then
        // shift. A collider on the body's own object skips the loop.
        p = t.local_position() + t.local_rotation() * (t.local_scale() * p);
        r = t.local_rotation() * r;
    }
    // Bullet's pose carries no scale, so the body's is put into the offset: a center of (1, 0, 0)
    // on a body scaled by 2 ends up 2 units from its origin.
    p = body_object.transform().lossy_scale() * p;
    return btTransform(to_bt(r), to_bt(p));
}

// Writes samples and mid_height for terrain only. Bullet's heightfield keeps a pointer to the
// samples, not a copy, so the vector must not be resized or freed while the shape lives.
std::unique_ptr<btCollisionShape> make_shape(const ColliderShape& s, const Collider& c, std::vector<float>& samples,
                                             float& mid_height) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(to_bt(s.half_extents));
        const float smallest = std::min({s.half_extents.x, s.half_extents.y, s.half_extents.z});
        // Keeps the margin from swallowing a thin box: a half extent of 0.02 gets a margin of
        // 0.01.
        box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule: {
        // Bullet's capsule height is the distance between the cap centres: height 2 with radius
        // 0.5 gives 1. A height below the diameter gives 0, in effect a sphere.
        const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
        return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
    case ColliderShape::Kind::Terrain: {
        const auto* terrain = dynamic_cast<const TerrainCollider*>(&c);
        const int n = s.resolution;
        samples.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0f);
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                // The column runs along x and changes fastest, the row along z; Bullet reads the
                // array in this order when y is up. A collider that is not a TerrainCollider gives
                // a flat field at 0.
                samples[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(col)] =
                    terrain ? terrain->sample(col, row) : 0.0f;
            }
        }
        const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
        mid_height = (*lo + *hi) * 0.5f;
        auto field = std::make_unique<btHeightfieldTerrainShape>(n, n, samples.data(), *lo, *hi, 1, false);
        const float cells = static_cast<float>(n - 1);
        // n samples span n − 1 cells: 5 samples over a width of 100 make cells 25 wide. Heights
        // are not scaled.
        field->setLocalScaling(btVector3(s.width / cells, 1.0f, s.depth / cells));
        return field;
    }
    }
    return nullptr;
}

}  // namespace

// --- pair rules ----------------------------------------------------------------------------

bool BulletScene::pair_allowed(const btCollisionObject* a, const btCollisionObject* b) {
    // A body's trigger carries its body in the tag as well, so it does not meet that body's own
    // solid parts. An object without a tag meets nothing.
    const auto* ta = static_cast<const Tag*>(a->getUserPointer());
    const auto* tb = static_cast<const Tag*>(b->getUserPointer());
    if (!ta || !tb) return false;
    if (!ta->body && !tb->body) return false;  // static with static
    return ta->body != tb->body;               // the parts of one body never meet
}

bool BulletScene::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Replaces Bullet's rule, which skips a pair when neither side is active (static, or asleep).
    return pair_allowed(a, b);
}

// Applies the same rule as soon as bounding boxes overlap, in place of Bullet's group test, so a
// refused pair does not enter the pair cache.
bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return pair_allowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                        static_cast<const btCollisionObject*>(b->m_clientObject));
}

// --- registration ----------------------------------------------------------------------------

// Bullet's pools of contact manifolds and collision algorithms hold 4096 of
// each by default (megabytes taken up front); a scene here has a few dozen
// touching pairs, and Bullet allocates beyond a pool when it runs out.
btDefaultCollisionConstructionInfo BulletScene::pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

BulletScene::BulletScene() {
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(to_bt(PhysicsWorld::kGravity));
}

// Bullet's world holds plain pointers, so everything leaves it before the records that own the
// objects are freed.
BulletScene::~BulletScene() {
    for (auto& b : bodies_) {
        if (b->in_world) world_.removeRigidBody(b->rigid.get());
    }
    for (auto& r : colliders_) {
        if (r->object) world_.removeCollisionObject(r->object.get());
    }
}

// Makes the record and its Bullet body but does not enter it into the world; sync() does that once
// shape, mass and pose are set.
void BulletScene::add_body(RigidBody& body) {
    if (body_by_object_.contains(&body.object())) {
        log().write("PHYSICS: [" + body.object().name() + "] has a second RigidBody; only the first one acts");
        return;
    }
    auto b = std::make_unique<BodyRecord>();
    b->body = &body;
    b->object = &body.object();
    b->tag.body = b.get();
    b->compound = std::make_unique<btCompoundShape>();
    // The null motion state means poses are copied by hand, in place_body and step().
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->compound.get());
    info.m_friction = kFriction;
    b->rigid = std::make_unique<btRigidBody>(info);
    b->rigid->setUserPointer(&b->tag);
    b->rigid->setFlags(b->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // each body's own switch
    body_by_object_[b->object] = b.get();
    bodies_.push_back(std::move(b));
}

// Only cuts the link to the component; the Bullet body stays in the world until the next sync()
// takes it out. A second RigidBody that add_body turned away does not match the record, so
// removing it changes nothing.
void BulletScene::remove_body(RigidBody& body) {
    const auto it = body_by_object_.find(&body.object());
    if (it == body_by_object_.end() || it->second->body != &body) return;
    it->second->body = nullptr;
    body_by_object_.erase(it);
}

void BulletScene::add_collider(Collider& collider) {
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &collider;
    collider_index_[&collider] = r.get();
    colliders_.push_back(std::move(r));
}

void BulletScene::remove_collider(Collider& collider) {
    const auto it = collider_index_.find(&collider);
    if (it == collider_index_.end()) return;
    // The record outlives its component until sync(). Until then collider_at returns null for it,
    // and touching_pairs leaves it out.
    it->second->collider = nullptr;
    collider_index_.erase(it);
}

// Answers from the links the last sync() made; a body removed since then already reads as null.
RigidBody* BulletScene::body_of(const Collider& collider) const {
    const auto it = collider_index_.find(&collider);
    if (it == collider_index_.end() || !it->second->body) return nullptr;
    return it->second->body->body;
}

// --- sync ------------------------------------------------------------------------------------

BulletScene::BodyRecord* BulletScene::body_above(SceneObject& object) const {
    for (SceneObject* o = &object; o; o = o->parent()) {
        const auto it = body_by_object_.find(o);
        if (it != body_by_object_.end()) return it->second;
    }
    return nullptr;
}

// Decides what must change without touching Bullet, so that sync() can take affected bodies out of
// the world before their shapes are freed.
void BulletScene::plan_collider(ColliderRecord& r) {
    if (!r.collider) {
        r.rebuild = true;
        if (r.body && !r.trigger) r.body->dirty = true;
        return;
    }
    const Collider& c = *r.collider;
    const ColliderShape shape = c.shape();
    // Terrain stays static even when a body sits above it in the scene.
    BodyRecord* body = shape.kind == ColliderShape::Kind::Terrain ? nullptr : body_above(c.object());
    r.next_body = body;
    r.rebuild = !r.built || shape != r.shape_key || c.is_trigger != r.trigger || body != r.body;
    if (r.rebuild) {
        // Both sides of a move are marked: the old body because its compound still points at this
        // shape, the new one because it must take the shape in.
        if (r.body && !r.trigger) r.body->dirty = true;
        if (body && !c.is_trigger) body->dirty = true;
    }
    // Gathered at every sync, changed or not, because a child object can move within its body
    // while its shape stays the same.
    if (body && !c.is_trigger) body->next_children.push_back({&r, pose_in_body(c, *body->object)});
}

void BulletScene::unbuild(ColliderRecord& r) {
    if (r.object) {
        // Taken apart from the outside in: the object uses the shape, and a terrain shape reads
        // the samples.
        world_.removeCollisionObject(r.object.get());
        r.object.reset();
    }
    r.shape.reset();
    r.samples.clear();
    r.built = false;
    r.body = nullptr;
}

void BulletScene::build(ColliderRecord& r) {
    const Collider& c = *r.collider;
    r.shape_key = c.shape();
    r.trigger = c.is_trigger;
    r.body = r.next_body;
    r.shape = make_shape(r.shape_key, c, r.samples, r.mid_height);
    r.built = true;
    r.rebuild = false;
    if (r.body && !r.trigger) return;  // a child of its body's compound

    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    int flags = r.object->getCollisionFlags();
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A body's trigger is placed by us, never by the solver.
    flags |= r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    r.object->setFriction(kFriction);
    r.tag = {r.body, &r};
    r.object->setUserPointer(&r.tag);
    // Remembered so that place_own_object can skip a collider that has not moved.
    r.pose = own_pose(r);
    r.object->setWorldTransform(r.pose);
    world_.addCollisionObject(r.object.get(), kAllGroups, kAllGroups);
}

btTransform BulletScene::own_pose(const ColliderRecord& r) const {
    const Collider& c = *r.collider;
    if (r.shape_key.kind == ColliderShape::Kind::Terrain) {
        // Bullet centres a heightfield on its bounding box.
        const glm::vec3 corner = c.transform().position() + center_of(c);
        // A terrain 100 wide and 80 deep with heights from 2 to 6 is placed at its corner plus
        // (50, 4, 40). The object's rotation and scale are left out.
        const glm::vec3 middle = corner + glm::vec3(r.shape_key.width * 0.5f, r.mid_height, r.shape_key.depth * 0.5f);
        return btTransform(btQuaternion::getIdentity(), to_bt(middle));
    }
    const Transform& t = c.transform();
    return btTransform(to_bt(t.rotation()), to_bt(t.transform_point(center_of(c))));
}

// Needs the body out of Bullet's world and each child's shape already built, which is why sync()
// calls it after all the build() calls.
void BulletScene::rebuild_body(BodyRecord& b) {
    auto compound = std::make_unique<btCompoundShape>();
    for (const Child& child : b.next_children) compound->addChildShape(child.pose, child.record->shape.get());
    b.children = b.next_children;
    b.rigid->setCollisionShape(compound.get());
    b.compound = std::move(compound);  // the old one is no longer in use: the body is out of the world

    const RigidBody& rb = *b.body;
    const float mass = sane_mass(rb.mass);
    // The second test keeps the warning from repeating at later rebuilds while the corrected mass
    // stays in force.
    if (mass != rb.mass && mass != b.mass) {
        log().write("PHYSICS: [" + b.object->name() + "] mass " + std::to_string(rb.mass) +
                    " kg is below 1e-7 kg; using 1e-7 kg");
    }
    b.mass = mass;
    b.kinematic = rb.is_kinematic;
    int flags = b.rigid->getCollisionFlags();
    if (b.kinematic) {
        b.rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // With mass 0 the inverse mass is 0 too, so contacts and forces cannot push the body; only
        // the scene moves it.
        b.rigid->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        b.rigid->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // Bullet works the inertia out from the compound's extent, so the children must be in it
        // by now.
        b.compound->calculateLocalInertia(mass, inertia);
        b.rigid->setMassProps(mass, inertia);
    }
    b.rigid->updateInertiaTensor();
    b.dirty = false;
}

// These settings are copied at every sync, so changing them needs no rebuild. Under freeze_all the
// factors of 0 cancel the effect of forces and contacts, while the body remains a dynamic one that
// others can hit.
void BulletScene::apply_settings(BodyRecord& b) {
    const RigidBody& rb = *b.body;
    b.rigid->setGravity(rb.use_gravity ? to_bt(PhysicsWorld::kGravity) : btVector3(0.0f, 0.0f, 0.0f));
    const btScalar free = rb.freeze_all ? 0.0f : 1.0f;
    b.rigid->setLinearFactor(btVector3(free, free, free));
    b.rigid->setAngularFactor(btVector3(free, free, free));
}

void BulletScene::place_body(BodyRecord& b) {
    const Transform& t = b.object->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const btTransform pose(to_bt(q), to_bt(p));
    if (b.kinematic) {
        // The interpolation pose keeps the previous step's, from which Bullet derives the velocity.
        b.rigid->setWorldTransform(pose);
        // At first placement there is no previous pose; without this line the jump to the starting
        // point would count as speed.
        if (!b.placed) b.rigid->setInterpolationWorldTransform(pose);
    } else if (!b.placed || p != b.written_position || q != b.written_rotation) {
        b.rigid->setWorldTransform(pose);
        b.rigid->setInterpolationWorldTransform(pose);
        b.written_position = p;
        b.written_rotation = q;
    }
    b.placed = true;
}

void BulletScene::place_own_object(ColliderRecord& r) {
    const btTransform pose = own_pose(r);
    if (same_pose(pose, r.pose)) return;
    r.pose = pose;
    r.object->setWorldTransform(pose);
    // The broadphase box must follow at once, or a ray cast before the next step would look for
    // the collider in its old place.
    world_.updateSingleAabb(r.object.get());
}

void BulletScene::sync() {
    // 1. Where each collider belongs and whether it changed; which bodies must be rebuilt.
    for (auto& b : bodies_) b->next_children.clear();
    for (auto& r : colliders_) plan_collider(*r);
    for (auto& b : bodies_) {
        if (!b->body) continue;
        // Both lists follow the order of colliders_, so an unchanged scene compares equal, and a
        // child that moved within its body shows up as a different pose.
        const bool same_children = std::equal(
            b->children.begin(), b->children.end(), b->next_children.begin(), b->next_children.end(),
            [](const Child& x, const Child& y) { return x.record == y.record && same_pose(x.pose, y.pose); });
        if (!same_children || sane_mass(b->body->mass) != b->mass || b->body->is_kinematic != b->kinematic) {
            b->dirty = true;
        }
    }

    // 2. Out of Bullet's world goes whatever changes or went away, before any shape is freed.
    for (auto& b : bodies_) {
        if ((!b->body || b->dirty) && b->in_world) {
            world_.removeRigidBody(b->rigid.get());
            b->in_world = false;
        }
    }
    for (auto& r : colliders_) {
        if (r->rebuild) unbuild(*r);
    }
    std::erase_if(colliders_, [](const auto& r) { return !r->collider; });
    // No collider record still points at these: body_above does not find a removed body, so its
    // colliders were marked for rebuild and unbuild cleared their links.
    std::erase_if(bodies_, [](const auto& b) { return !b->body; });

    // 3. Build what changed, then place everything where the scene has it.
    for (auto& r : colliders_) {
        if (r->rebuild) build(*r);
    }
    for (auto& b : bodies_) {
        if (b->dirty) rebuild_body(*b);
        apply_settings(*b);
        place_body(*b);
        if (b->in_world) {
            world_.updateSingleAabb(b->rigid.get());
        } else {
            world_.addRigidBody(b->rigid.get(), kAllGroups, kAllGroups);
            // Keeps the body from falling asleep. A sleeping body would ignore the forces step()
            // applies, as nothing here wakes it.
            b->rigid->forceActivationState(DISABLE_DEACTIVATION);
            b->in_world = true;
        }
    }
    for (auto& r : colliders_) {
        if (r->object) place_own_object(*r);
    }
}

// --- stepping ---------------------------------------------------------------------------------

void BulletScene::step(float seconds) {
    sync();
    for (auto& b : bodies_) {
        RigidBody& rb = *b->body;
        btRigidBody& rigid = *b->rigid;
        // Taken and cleared for kinematic bodies too, so forces do not pile up and burst out when
        // the body turns dynamic.
        const glm::vec3 force = rb.pending_force_;
        rb.pending_force_ = glm::vec3(0.0f);
        if (b->kinematic) {
            rb.velocity_pending_ = false;
            continue;
        }
        if (rb.velocity_pending_) {
            rigid.setLinearVelocity(to_bt(rb.velocity_));
            rb.velocity_pending_ = false;
        }
        if (rb.freeze_all) {
            // The factors of 0 block new pushes but not speed the body already has, so that is
            // cleared at each step.
            rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        } else {
            rigid.applyCentralForce(to_bt(force));
        }
        // Set at every step because the matching damping depends on the step's length as well as
        // on the drag.
        rigid.setDamping(damping_for(rb.drag, seconds), damping_for(rb.angular_drag, seconds));
    }

    // With 0 substeps Bullet advances by the given time in one go and does not cut it into fixed
    // slices.
    world_.stepSimulation(seconds, 0, seconds);

    for (auto& b : bodies_) {
        RigidBody& rb = *b->body;
        // A kinematic body's pose comes from the scene and is not written back; its velocity,
        // which Bullet derives from the movement, is still reported below.
        if (!b->kinematic) {
            Transform& t = b->object->transform();
            const btTransform& pose = b->rigid->getWorldTransform();
            t.set_position(to_glm(pose.getOrigin()));
            t.set_rotation(to_glm(pose.getRotation()));
            // Read back from the Transform, not from Bullet, since storing a pose can round it.
            // place_body compares exactly and would take the difference for a move by other code.
            b->written_position = t.position();
            b->written_rotation = t.rotation();
        }
        rb.velocity_ = to_glm(b->rigid->getLinearVelocity());
        rb.angular_velocity_ = to_glm(b->rigid->getAngularVelocity());
    }
}

// A collider with its own object is named by its tag. For a body's compound the child index picks
// the collider, which works because rebuild_body stores children in the order it adds them to the
// compound. An index out of range, such as −1, gives null.
Collider* BulletScene::collider_at(const Tag& tag, int child_index) {
    if (tag.collider) return tag.collider->collider;
    if (!tag.body || child_index < 0 || static_cast<std::size_t>(child_index) >= tag.body->children.size()) {
        return nullptr;
    }
    return tag.body->children[static_cast<std::size_t>(child_index)].record->collider;
}

std::vector<TouchingPair> BulletScene::touching_pairs() const {
    std::vector<TouchingPair> out;
    std::set<std::pair<const Collider*, const Collider*>> seen;
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const auto* t0 = static_cast<const Tag*>(m->getBody0()->getUserPointer());
        const auto* t1 = static_cast<const Tag*>(m->getBody1()->getUserPointer());
        if (!t0 || !t1) continue;
        const bool trigger = (t0->collider && t0->collider->trigger) || (t1->collider && t1->collider->trigger);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet also keeps points that are slightly apart. The distance is negative for
            // overlap, so overlapping points and gaps below the offset count as touching.
            if (p.getDistance() >= PhysicsWorld::kContactOffset) continue;
            Collider* a = collider_at(*t0, p.m_index0);
            Collider* b = collider_at(*t1, p.m_index1);
            if (!a || !b || a == b) continue;
            // minmax puts the two pointers in a fixed order, so (a, b) and (b, a) count as one
            // pair however many contact points they share.
            if (!seen.insert(std::minmax<const Collider*>(a, b)).second) continue;
            out.push_back({a, b, trigger});
        }
    }
    return out;
}

// --- queries -----------------------------------------------------------------------------------

std::optional<RaycastHit> BulletScene::raycast(const glm::vec3& origin, const glm::vec3& unit_direction,
                                               float max_distance) {
    // Lets the ray see objects where the scene has them now, including those moved since the last
    // step.
    sync();
    // An unbounded ray ends just past the farthest corner of everything in the world, which
    // keeps the hit fraction (and so the distance) precise.
    btVector3 lo;
    btVector3 hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    // From the origin in a world spanning −10 to 10 on each axis, reach is (10, 10, 10) and the
    // ray about 18.3 long; a max_distance of 5 still cuts it to 5.
    const glm::vec3 reach = glm::max(glm::abs(origin - to_glm(lo)), glm::abs(to_glm(hi) - origin));
    const float length = std::min(max_distance, glm::length(reach) + 1.0f);
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + unit_direction * length);

    struct SolidsOnly : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        Collider* hit = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* tag = static_cast<const Tag*>(object->getUserPointer());
            // Triggers are passed over before their shapes are tested, so one in front of a wall
            // does not hide the wall.
            if (!tag || (tag->collider && tag->collider->trigger)) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        // Bullet reports a hit only if it is no farther than the best so far, so the last collider
        // stored is the nearest.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
            const auto* tag = static_cast<const Tag*>(r.m_collisionObject->getUserPointer());
            // A compound reports its child's index as the "triangle index".
            hit = collider_at(*tag, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
            return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
        }
    };
    SolidsOnly callback(from, to);
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;  // terrain is solid from above only
    world_.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hit) return std::nullopt;

    RaycastHit out;
    out.collider = callback.hit;
    out.object = &callback.hit->object();
    out.point = to_glm(callback.m_hitPointWorld);
    const glm::vec3 n = to_glm(callback.m_hitNormalWorld);
    const float n_length = glm::length(n);
    // A normal of zero length cannot be normalised, so straight up is reported for it.
    out.normal = n_length > 0.0f ? n / n_length : glm::vec3(0.0f, 1.0f, 0.0f);
    // The fraction is a share of the shortened ray, not of max_distance: 0.25 on a ray of length
    // 18 is a distance of 4.5.
    out.distance = callback.m_closestHitFraction * length;
    return out;
}

}  // namespace av
