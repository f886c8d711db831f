/*
 * Steps small physics worlds and checks which contact and trigger events reach the components on
 * both sides of a pair. The fixture's helpers build the bodies, boxes and terrain, and a recorder
 * on an object stamps each event with its own count of physics steps, so that order and duration
 * can be compared afterwards. The two table-driven tests make a fresh world for each case instead,
 * because a case may switch off or remove objects that the next one needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/services.h"
#include "tests/platform/physics/physics_fixture.h"

namespace av::test {
namespace {

using PhysicsEventsTest = PhysicsFixture;

/// Steps between one trigger enter and its leave are each reported as stay, once, and nothing
/// else comes for that pair.
void expect_one_visit(const EventRecorder& r, const std::string& other) {
    // Exactly one of each, so that the [0] lookups below are valid and there is a single visit to
    // compare.
    ASSERT_EQ(r.count("enter"), 1u);
    ASSERT_EQ(r.count("leave"), 1u);
    const int enter = r.of("enter")[0].step;
    const int leave = r.of("leave")[0].step;
    std::vector<int> stays;
    for (const auto& e : r.events) {
        EXPECT_EQ(e.other, other);
        if (e.kind == "stay") stays.push_back(e.step);
    }
    std::vector<int> expected;
    // The range is half-open: the step of the enter also reports a stay, the step of the leave
    // does not. An enter at step 60 and a leave at 63 must give stays at 60, 61 and 62.
    for (int s = enter; s < leave; ++s) expected.push_back(s);
    EXPECT_EQ(stays, expected);
    EXPECT_EQ(r.count("contact"), 0u);
}

// The physics keeps small pools of contact records; a scene with more touching
// pairs than they hold still reports and resolves every contact.
TEST_F(PhysicsEventsTest, MoreTouchingPairsThanThePoolsHoldAllLand) {
    // The ground reaches 40 m either way from the centre and the 400 balls stand 4 m apart from
    // -38 to 38. At 1 m across they cannot touch each other, so each has the ground as its one
    // contact.
    make_terrain(80.0f);
    std::vector<RigidBody*> balls;
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z) {
            balls.push_back(&make_ball("Ball", {-38.0f + 4.0f * x, 2.0f, -38.0f + 4.0f * z}, false, true));
        }
    }
    // Falling 1.5 m takes about 0.55 s, some 28 steps. The balls rest on the ground for the
    // remainder, where a repeated contact would show up in the count.
    run_steps(150);
    for (RigidBody* ball : balls) {
        const auto& events = *ball->object().get_component<EventRecorder>();
        ASSERT_EQ(events.count("contact"), 1u);
        EXPECT_EQ(events.of("contact")[0].other, "Ground");
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    }
}

TEST_F(PhysicsEventsTest, BodyStaysPutUntilGravityIsOnThenLandsOnTerrainWithOneContact) {
    auto& ground_events = make_terrain().object().add_component<EventRecorder>();
    RigidBody& heli = make_ball("Heli", {0, 3, 0}, false, false);
    auto& heli_events = *heli.object().get_component<EventRecorder>();

    // With gravity off and nothing touching the body, no force acts on it, so the position is
    // compared exactly and not within a tolerance.
    run_steps(50);
    EXPECT_EQ(heli.transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(heli.velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(heli_events.events.empty());

    // The body has been at rest for 50 steps by now and must start to fall from this flag alone.
    heli.use_gravity = true;
    run_steps(100);  // about 0.8 s to fall 2.5 m, then at rest
    ASSERT_EQ(heli_events.count("contact"), 1u);
    EXPECT_EQ(heli_events.of("contact")[0].other, "Ground");
    EXPECT_EQ(heli_events.of("contact")[0].other_tag, "Environment");
    ASSERT_EQ(ground_events.count("contact"), 1u);
    EXPECT_EQ(ground_events.of("contact")[0].other, "Heli");
    EXPECT_NEAR(heli.transform().position().y, 0.5f, 0.05f);

    run_steps(100);  // resting on the ground is one contact, not a new one every step
    EXPECT_EQ(heli_events.count("contact"), 1u);
    // A solid hit is reported as a contact and not as a trigger enter as well.
    EXPECT_TRUE(heli_events.of("enter").empty());
}

TEST_F(PhysicsEventsTest, KinematicBodyMovedByTheGameEntersStaysInAndLeavesATrigger) {
    // The pad reaches 1 m from the origin and the ball has a radius of 0.5 m, so the two overlap
    // while the ball's centre is within 1.5 m.
    BoxCollider& pad = make_box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    pad.object().set_tag("landstay");
    auto& pad_events = pad.object().add_component<EventRecorder>();
    RigidBody& heli = make_ball("Heli", {-4, 0, 0}, true, true);
    auto& heli_events = *heli.object().get_component<EventRecorder>();

    // 3 m/s over 8 m, set every frame of 1/60 s as a game's flight controller does.
    for (float x = -4.0f; x <= 4.0f; x += 0.05f) {
        heli.transform().set_position({x, 0, 0});
        // A frame is shorter than a physics step of 0.02 s: six frames make 0.1 s, or five steps.
        // The position must therefore hold in frames with a step and in those without.
        world.step(1.0f / 60.0f);
        EXPECT_EQ(heli.transform().position(), glm::vec3(x, 0, 0));  // gravity and contacts leave it alone
    }

    // A failed ASSERT inside the helper returns only from the helper. The macro passes the failure
    // on and ends this test before events[0] is read from a list that may be empty.
    ASSERT_NO_FATAL_FAILURE(expect_one_visit(pad_events, "Heli"));
    ASSERT_NO_FATAL_FAILURE(expect_one_visit(heli_events, "Pad"));
    EXPECT_EQ(heli_events.events[0].other_tag, "landstay");
    // Overlapping while |x| < 1.5 m: 3 m at 3 m/s is 1 s, 50 steps.
    EXPECT_NEAR(static_cast<int>(pad_events.count("stay")), 50, 2);
}

TEST_F(PhysicsEventsTest, KinematicBodyTouchesStaticGeometryWithoutBeingPushed) {
    make_terrain();
    make_box("Hangar", {5, 1, 0}, {2, 2, 2}, false);
    RigidBody& heli = make_ball("Heli", {0, 2, 0}, true, false);
    auto& events = *heli.object().get_component<EventRecorder>();

    // Both 0.3 m points at x = 0 sink the ball 0.2 m into the ground, and the repeat checks that a
    // lasting overlap is not a new contact. At (5, 0.3, 0) it touches the ground and the hangar
    // together; at (5, 1, 0) it is in the middle of the hangar, 0.5 m clear of the ground.
    const std::vector<glm::vec3> path = {{0, 2, 0}, {0, 0.3f, 0}, {0, 0.3f, 0}, {5, 0.3f, 0}, {5, 1, 0}, {5, 1, 0}};
    for (const glm::vec3& p : path) {
        heli.transform().set_position(p);
        run_steps(1);
        EXPECT_EQ(heli.transform().position(), p);  // sunk into the ground and the hangar, unmoved
    }
    ASSERT_EQ(events.count("contact"), 2u);
    EXPECT_EQ(events.of("contact")[0].other, "Ground");
    EXPECT_EQ(events.of("contact")[1].other, "Hangar");
}

TEST_F(PhysicsEventsTest, TriggersReportOverlapsWithSolidsAndTriggersBothWays) {
    // A dynamic body falling through a trigger onto a solid box; a trigger on the body too.
    BoxCollider& zone = make_box("Zone", {0, 2, 0}, {4, 1, 4}, true);
    auto& zone_events = zone.object().add_component<EventRecorder>();
    // The deck's top is at y = 0, so the crate comes to rest at 0.5 with its top at 1. That is
    // below the zone's underside at 1.5, so both of its colliders must leave the zone.
    make_box("Deck", {0, -0.5f, 0}, {10, 1, 10}, false);
    RigidBody& crate = make_ball("Crate", {0, 4, 0}, false, true);
    // As a child at the crate's centre, the sensor falls with the crate's body while remaining an
    // object with a name of its own in the events.
    auto& sensor = make("Sensor", {0, 0, 0}, &crate.object()).add_component<SphereCollider>();
    sensor.is_trigger = true;
    sensor.radius = 0.2f;

    run_steps(150);
    // The zone saw both colliders of the body pass: the ball (solid) and the sensor (trigger).
    for (const char* name : {"Crate", "Sensor"}) {
        int enters = 0;
        int leaves = 0;
        for (const auto& e : zone_events.events) {
            // Both colliders report to the same recorder, so the name is what separates their
            // visits.
            if (e.other != name) continue;
            enters += e.kind == "enter";
            leaves += e.kind == "leave";
        }
        EXPECT_EQ(enters, 1) << name;
        EXPECT_EQ(leaves, 1) << name;
    }
    EXPECT_EQ(zone_events.count("contact"), 0u);
    // The body landed on the deck; its own trigger made no contact.
    const auto& crate_events = *crate.object().get_component<EventRecorder>();
    ASSERT_EQ(crate_events.count("contact"), 1u);
    EXPECT_EQ(crate_events.of("contact")[0].other, "Deck");
}

TEST_F(PhysicsEventsTest, CollidersOfAChildObjectArePartOfTheParentsBodyAndTellBothObjects) {
    make_terrain();
    BoxCollider& pad = make_box("Pad", {0, 1, 0}, {2, 2, 2}, true);
    auto& pad_events = pad.object().add_component<EventRecorder>();
    SceneObject& plane = make("Plane", {0, 4, 0});
    auto& body = plane.add_component<RigidBody>();
    auto& plane_events = plane.add_component<EventRecorder>();
    SceneObject& wheels = make("Wheels", {0, -1, 0}, &plane);
    // The box is 0.5 m high and centred 1 m below the plane. With its bottom on the ground its
    // centre is at 0.25, which puts the plane at 1.25.
    wheels.add_component<BoxCollider>().size = {2, 0.5f, 2};
    auto& wheel_events = wheels.add_component<EventRecorder>();

    run_steps(150);
    // The wheels' box carries the whole body: it rests 1 m above the box's bottom.
    EXPECT_NEAR(plane.transform().position().y, 1.25f, 0.05f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
    // The plane has the body but no collider, the wheels have the collider but no body, and each
    // must be told once.
    for (const EventRecorder* r : {&plane_events, &wheel_events}) {
        ASSERT_EQ(r->count("enter"), 1u);
        ASSERT_EQ(r->count("contact"), 1u);
        EXPECT_EQ(r->of("contact")[0].other, "Ground");
        EXPECT_EQ(r->of("enter")[0].other, "Pad");
    }
    ASSERT_EQ(pad_events.count("enter"), 1u);
    EXPECT_EQ(pad_events.of("enter")[0].other, "Wheels");  // the collider's object, not the body's
}

TEST_F(PhysicsEventsTest, CollidersSwitchedOffProduceNoEvents) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider& pad, RigidBody& heli, float x)> act;  // before each frame
        std::vector<std::string> expected;  // the pad's events other than stay, in order
    };
    const std::vector<Case> cases = {
        {"pad disabled throughout", [](BoxCollider& pad, RigidBody&, float) { pad.set_enabled(false); }, {}},
        {"pad's object inactive throughout",
         [](BoxCollider& pad, RigidBody&, float) { pad.object().set_active(false); }, {}},
        {"body's collider off while inside, on again inside",
         [](BoxCollider&, RigidBody& heli, float x) {
             // Off only while well inside the overlap. Switching off brings no leave and switching
             // on again brings a second enter, hence enter, enter, leave.
             heli.object().get_component<SphereCollider>()->set_enabled(!(x > -0.5f && x < 0.5f));
         },
         {"enter", "enter", "leave"}},
        {"body's collider switched off and on again between two steps",
         [](BoxCollider&, RigidBody& heli, float x) {
             // Frames are 0.1 m apart, so this picks out the one nearest x = 0. No step runs
             // between the two calls, yet the collider still counts as new and enters again.
             if (std::abs(x) < 0.05f) {
                 heli.object().get_component<SphereCollider>()->set_enabled(false);
                 heli.object().get_component<SphereCollider>()->set_enabled(true);
             }
         },
         {"enter", "enter", "leave"}},
        {"pad switched off while the body is inside",
         [](BoxCollider& pad, RigidBody&, float x) { pad.set_enabled(x < 0.0f); }, {"enter"}},
        {"body's object deactivated inside",
         [](BoxCollider&, RigidBody& heli, float x) { heli.object().set_active(x < 0.0f); }, {"enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        av::app::StandaloneWorld w;
        SceneObject& pad_object = w.create_object("Pad");
        auto& pad = pad_object.add_component<BoxCollider>();
        pad.size = {2, 2, 2};
        pad.is_trigger = true;
        auto& pad_events = pad_object.add_component<EventRecorder>();
        SceneObject& heli_object = w.create_object("Heli");
        auto& heli = heli_object.add_component<RigidBody>();
        heli.is_kinematic = true;
        heli_object.add_component<SphereCollider>();

        // The sweep begins and ends outside the overlap of 1.5 m either side, so an undisturbed
        // body would give one enter and one leave.
        for (float x = -3.0f; x <= 3.0f; x += 0.1f) {
            heli_object.transform().set_position({x, 0, 0});
            c.act(pad, heli, x);
            w.step(World::kPhysicsStep);
        }
        std::vector<std::string> seen;
        for (const auto& e : pad_events.events) {
            if (e.kind != "stay") seen.push_back(e.kind);
        }
        // The last two cases end with a lone enter: something switched off inside the trigger
        // never reports a leave, so a listener cannot rely on enters and leaves pairing up.
        EXPECT_EQ(seen, c.expected);
    }
}

/// Acts on the first contact or trigger event it hears of.
class Saboteur : public Component {
public:
    std::function<void(Saboteur& self, SceneObject& other)> act;
    // The counter lives outside the component, so the test can still read it after the component's
    // object has been removed. hear() dereferences it at every event, so it must be set before the
    // world is stepped.
    int* heard = nullptr;

    void on_contact(SceneObject& other) override { hear(other); }
    void on_trigger_enter(SceneObject& other) override { hear(other); }
    void on_trigger_stay(SceneObject& other) override { hear(other); }

private:
    void hear(SceneObject& other) {
        // The count goes up before act runs. An event heard while act is at work therefore cannot
        // start it again, and this object is not touched after act has removed it.
        if ((*heard)++ == 0) act(*this, other);
    }
};

TEST_F(PhysicsEventsTest, HandlersMayRemoveOrDeactivateObjectsDuringTheEvents) {
    struct Case {
        const char* name;
        bool trigger;
        std::function<void(Saboteur&, SceneObject&)> act;
        bool crate_survives;
        bool crate_hears;  // the crate's own side of the first event
    };
    // Removing either object still lets the crate hear the first event, even when it is the crate
    // that is removed. Deactivating either one stops the crate's side from being told. The last
    // case does both, and the crate hears nothing.
    const std::vector<Case> cases = {
        {"removes the other", false, [](Saboteur& s, SceneObject& o) { s.world().remove(o); }, false, true},
        {"deactivates the other", false, [](Saboteur&, SceneObject& o) { o.set_active(false); }, true, false},
        {"removes itself", false, [](Saboteur& s, SceneObject&) { s.world().remove(s.object()); }, true, true},
        {"deactivates itself", false, [](Saboteur& s, SceneObject&) { s.object().set_active(false); }, true, false},
        {"trigger removes the other and deactivates itself", true,
         [](Saboteur& s, SceneObject& o) {
             s.world().remove(o);
             s.object().set_active(false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int heard = 0;
        av::app::StandaloneWorld w;
        // The mine registers its collider first, so it hears of each event before the crate.
        SceneObject& mine = w.create_object("Mine");
        mine.transform().set_position({0, -0.5f, 0});
        auto& box = mine.add_component<BoxCollider>();
        box.size = {4, 1, 4};
        box.is_trigger = c.trigger;
        auto& saboteur = mine.add_component<Saboteur>();
        saboteur.act = c.act;
        saboteur.heard = &heard;
        SceneObject& crate = w.create_object("Crate");
        crate.transform().set_position({0, 1, 0});
        crate.add_component<RigidBody>();
        crate.add_component<SphereCollider>();
        int crate_heard = 0;
        auto& listener = crate.add_component<Saboteur>();
        // This listener only counts, but act is still called on the first event, and calling an
        // empty std::function would throw.
        listener.act = [](Saboteur&, SceneObject&) {};
        listener.heard = &crate_heard;

        // The crate's underside starts 0.5 m above the mine, a fall of about 0.32 s or 16 steps.
        // The steps after that run on with the changed set of objects.
        for (int i = 0; i < 120; ++i) w.step(World::kPhysicsStep);
        EXPECT_GT(heard, 0);
        // The crate may be gone, so it is looked up by name and not through the reference. The
        // search includes inactive objects because a deactivated crate counts as surviving.
        EXPECT_EQ(w.find_including_inactive("Crate") != nullptr, c.crate_survives);
        EXPECT_EQ(crate_heard > 0, c.crate_hears);
    }
}

}  // namespace
}  // namespace av::test
