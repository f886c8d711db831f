/*
 * Registers bodies and colliders with a Bullet scene and turns the pairs it reports into component
 * events. Each step advances the scene, compares its touching pairs with touching_, the set kept
 * from the step before, and sends the differences to both sides. Pairs are keyed by registration
 * serials, not pointers, so a collider that leaves and returns counts as new.
 */
#include "platform/physics/physics_world.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace av {

PhysicsWorld::PhysicsWorld() = default;

// Destroying scene_ needs the full BulletScene type, which is included here.
PhysicsWorld::~PhysicsWorld() = default;

BulletScene& PhysicsWorld::scene() {
    // Bullet is set up only for worlds that have physics at all.
    if (!scene_) scene_ = std::make_unique<BulletScene>();
    return *scene_;
}

void PhysicsWorld::add_body(RigidBody& body) {
    if (body.physics_) return;
    body.physics_ = this;
    scene().add_body(body);
}

void PhysicsWorld::remove_body(RigidBody& body) {
    if (body.physics_ != this) return;
    body.physics_ = nullptr;
    scene().remove_body(body);
}

void PhysicsWorld::add_collider(Collider& collider) {
    if (collider.physics_) return;
    collider.physics_ = this;
    collider.serial_ = next_serial_++;
    scene().add_collider(collider);
}

void PhysicsWorld::remove_collider(Collider& collider) {
    if (collider.physics_ != this) return;
    collider.physics_ = nullptr;
    const std::uint64_t serial = collider.serial_;
    // Dropping the pairs here keeps the next step from sending a leave for this collider.
    std::erase_if(touching_, [serial](const auto& entry) {
        return entry.first.low == serial || entry.first.high == serial;
    });
    scene().remove_collider(collider);
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance) {
    const float length = glm::length(direction);
    const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                        std::isfinite(length);
    // Written as !(x > 0) so that NaN is refused as well; an infinite max_distance passes.
    if (!scene_ || !finite || !(length > 0.0f) || !(max_distance > 0.0f)) return std::nullopt;
    return scene_->raycast(origin, direction / length, max_distance);
}

void PhysicsWorld::physics_step(World&, float step_seconds) {
    if (!scene_) return;
    scene_->step(step_seconds);
    send_events();
}

void PhysicsWorld::send_events() {
    std::map<PairKey, Pair> now;
    for (const TouchingPair& p : scene_->touching_pairs()) {
        Collider* low = p.a;
        Collider* high = p.b;
        // Ordering by serial gives a pair the same key whichever way round it is reported.
        if (low->serial_ > high->serial_) std::swap(low, high);
        now.emplace(PairKey{low->serial_, high->serial_, p.trigger}, Pair{low, high});
    }

    // Gather first, then send: handlers may switch colliders off, which edits touching_.
    std::vector<Event> events;
    for (const auto& [key, pair] : touching_) {
        if (key.trigger && !now.contains(key)) events.push_back({EventKind::Leave, pair.low, pair.high});
    }
    for (const auto& [key, pair] : now) {
        if (!touching_.contains(key)) {
            events.push_back({key.trigger ? EventKind::Enter : EventKind::Contact, pair.low, pair.high});
        }
    }
    // Stay also goes to pairs that entered this step: with trigger pair 1-2 old and 1-3 new, the
    // order is Enter 1-3, Stay 1-2, Stay 1-3.
    for (const auto& [key, pair] : now) {
        if (key.trigger) events.push_back({EventKind::Stay, pair.low, pair.high});
    }
    // Stored before sending, so a remove_collider call from a handler erases from the new set;
    // storing afterwards would bring the erased pairs back.
    touching_ = std::move(now);

    for (const Event& e : events) {
        auto both_live = [&e] { return e.a && e.b && e.a->is_live() && e.b->is_live(); };
        if (!both_live()) continue;
        deliver(e.kind, *e.a, e.b->object());
        // Handlers of the first side may have switched either collider off.
        if (!both_live()) continue;
        deliver(e.kind, *e.b, e.a->object());
    }
}

// Sends to the components on the collider's own object, then to those on its body's object if that
// is a different one. The receivers are gathered as Refs first because handlers may add or remove
// components during the loop.
void PhysicsWorld::deliver(EventKind kind, Collider& to, SceneObject& other) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : to.object().components()) receivers.emplace_back(c.get());
    if (RigidBody* body = scene_->body_of(to); body && &body->object() != &to.object()) {
        for (const auto& c : body->object().components()) receivers.emplace_back(c.get());
    }
    const Ref<SceneObject> other_ref(&other);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        SceneObject* o = other_ref.get();
        if (!c || !o || !c->is_live()) continue;
        switch (kind) {
        case EventKind::Enter: c->on_trigger_enter(*o); break;
        case EventKind::Stay: c->on_trigger_stay(*o); break;
        case EventKind::Leave: c->on_trigger_leave(*o); break;
        case EventKind::Contact: c->on_contact(*o); break;
        }
    }
}

std::optional<RaycastHit> raycast(World& world, glm::vec3 origin, glm::vec3 direction, float max_distance) {
    return world.physics().raycast(origin, direction, max_distance);
}

}  // namespace av
