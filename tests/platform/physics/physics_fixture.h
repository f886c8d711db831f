#pragma once
// Small worlds for the physics tests: objects with colliders and bodies made
// in code, and a component that records the physics events it receives.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/services.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"

namespace av::test {

/// Records every physics event with the number of the physics step it came in.
class EventRecorder : public Component {
public:
    struct Entry {
        std::string kind;
        std::string other;      // the other collider's object
        std::string other_tag;
        int step;
    };
    std::vector<Entry> events;
    int steps = 0;  // physics steps seen; on_physics_step runs before the step's events

    void on_physics_step() override { ++steps; }
    void on_trigger_enter(SceneObject& o) override { record("enter", o); }
    void on_trigger_stay(SceneObject& o) override { record("stay", o); }
    void on_trigger_leave(SceneObject& o) override { record("leave", o); }
    void on_contact(SceneObject& o) override { record("contact", o); }

    std::vector<Entry> of(std::string_view kind) const {
        std::vector<Entry> out;
        for (const Entry& e : events) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    std::size_t count(std::string_view kind) const { return of(kind).size(); }

private:
    void record(const char* kind, const SceneObject& other) {
        events.push_back({kind, other.name(), other.tag(), steps});
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    SceneObject& make(std::string name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = world.create_object(std::move(name), parent);
        o.transform().set_local_position(position);
        return o;
    }

    /// A flat (unless given heights) terrain of `size` × `size` m centred on x = z = 0, at y = 0.
    TerrainCollider& make_terrain(float size = 40.0f, int resolution = 2, std::vector<float> heights = {}) {
        SceneObject& o = make("Ground", {-size / 2, 0, -size / 2});
        o.set_tag("Environment");
        auto& t = o.add_component<TerrainCollider>();
        t.width = size;
        t.depth = size;
        t.resolution = resolution;
        t.set_heights(std::move(heights));
        return t;
    }

    BoxCollider& make_box(std::string name, glm::vec3 position, glm::vec3 size, bool trigger) {
        auto& box = make(std::move(name), position).add_component<BoxCollider>();
        box.size = size;
        box.is_trigger = trigger;
        return box;
    }

    /// A body with a sphere collider of radius 0.5 m and an event recorder.
    RigidBody& make_ball(std::string name, glm::vec3 position, bool kinematic, bool gravity) {
        SceneObject& o = make(std::move(name), position);
        auto& body = o.add_component<RigidBody>();
        body.is_kinematic = kinematic;
        body.use_gravity = gravity;
        o.add_component<SphereCollider>();
        o.add_component<EventRecorder>();
        return body;
    }

    /// Frames of exactly one physics step each.
    void run_steps(int steps) {
        for (int i = 0; i < steps; ++i) world.step(World::kPhysicsStep);
    }

    av::app::StandaloneWorld world;
};

}  // namespace av::test
