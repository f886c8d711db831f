// The frame order of World::step and the hooks of a component's life:
// creation, activation, first frame, and what inactive objects receive.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "tests/platform/core/probe.h"

namespace av::test {
namespace {

using Journal = std::vector<std::string>;

// The text is taken by value because it must outlive the suspension: the coroutine keeps its own
// copy, while a reference to the caller's temporary would dangle by the next frame.
Routine note_after_next_frame(std::string text) {
    co_await next_frame();
    Probe::journal().push_back(std::move(text));
}

// An object outside the scene, switched off, with a probe: attached, it gets nothing yet.
SceneObject& inactive_object_with_probe(World& world, const std::string& name) {
    // The object is switched off before it is attached, so no moment exists in which the probe
    // would be created or activated.
    SceneObject& o = world.create_detached(name);
    o.set_active(false);
    o.add_component<Probe>();
    world.attach(o);
    return o;
}

TEST(CoreFrameOrder, StepRunsEveryPhaseInItsPlace) {
    // The journal is shared by all probes and outlives a test, so it is emptied first.
    take_journal();
    World world;
    JournalSystem system;
    world.add_system(SystemSlot::Physics, system);
    Probe& a = world.create_object("a").add_component<Probe>();
    SceneObject& b = world.create_object("b");
    b.add_component<Probe>();
    // Drops what adding the two probes logged, leaving only the hooks of the step.
    take_journal();

    world.step(0.02f);
    // New components get no physics step in their first frame: that phase comes before their
    // first_frame hook.
    EXPECT_EQ(take_journal(), (Journal{"system.before_frame", "system.physics_step", "a.first_frame",
                                       "b.first_frame", "a.frame", "b.frame", "a.after_frame", "b.after_frame",
                                       "system.render", "system.end_of_frame"}));

    // Set up the second frame: a timed call, a routine, a removal asked for
    // during on_frame, and an object that becomes live between frames.
    a.invoke("ping", 0.0f);
    a.start_routine(note_after_next_frame("a.routine"));
    // Runs inside a's frame hook, before b has had its own. Removal is deferred, so b still gets
    // its frame and after_frame, and is destroyed only after rendering.
    a.actions["frame"] = [&b](Probe& p) { p.world().remove(b); };
    world.create_object("c").add_component<Probe>();
    take_journal();

    world.step(0.02f);
    // The timed call with a delay of 0 and the resumed routine both come after every frame hook
    // and before the first after_frame. The new object c misses the physics step but has its
    // first_frame ahead of the others' frame hooks.
    EXPECT_EQ(take_journal(),
              (Journal{"system.before_frame", "a.physics_step", "b.physics_step", "system.physics_step",
                       "c.first_frame", "a.frame", "b.frame", "c.frame", "a.ping", "a.routine", "a.after_frame",
                       "b.after_frame", "c.after_frame", "system.render", "b.deactivated", "b.destroyed",
                       "system.end_of_frame"}));
}

TEST(CoreLifecycle, CreatedOnceAtFirstActivationThenActivatedAndDeactivatedOnEachSwitch) {
    take_journal();
    World world;
    SceneObject& o = inactive_object_with_probe(world, "o");
    Probe& probe = *o.get_component<Probe>();
    struct Case {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // The rows are one continuous story: each starts from the state the row before it left behind,
    // so they cannot be reordered or run alone.
    const std::vector<Case> cases = {
        {"frames while inactive", [&] { world.step(0.1f); world.step(0.1f); }, {}},
        {"first activation", [&] { o.set_active(true); }, {"o.created", "o.activated"}},
        {"deactivation", [&] { o.set_active(false); }, {"o.deactivated"}},
        {"frame while inactive", [&] { world.step(0.1f); }, {}},
        {"reactivation creates nothing", [&] { o.set_active(true); }, {"o.activated"}},
        {"setting the same flag again", [&] { o.set_active(true); }, {}},
        {"disable", [&] { probe.set_enabled(false); }, {"o.deactivated"}},
        {"frame while disabled", [&] { world.step(0.1f); }, {}},
        {"enable", [&] { probe.set_enabled(true); }, {"o.activated"}},
        {"enable and disable on an inactive object",
         [&] {
             // Only switching the object off is reported. The two changes to the component happen
             // while the object is inactive, so they stay silent and leave it enabled for the next
             // row.
             o.set_active(false);
             probe.set_enabled(false);
             probe.set_enabled(true);
         },
         {"o.deactivated"}},
        {"activation with the component enabled", [&] { o.set_active(true); }, {"o.activated"}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since every row is checked by the same line.
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(take_frame_hooks(), c.expected);
    }
}

TEST(CoreLifecycle, AddingAComponentToAnActiveObjectCreatesAndActivatesItAtOnce) {
    take_journal();
    World world;
    SceneObject& active = world.create_object("active");
    SceneObject& inactive = inactive_object_with_probe(world, "inactive");
    active.add_component<Probe>();
    EXPECT_EQ(take_frame_hooks(), (Journal{"active.created", "active.activated"}));
    Probe& late = inactive.add_component<Probe>();
    // The object already carries a probe, and this label would tell their entries apart. Setting
    // it after the component was added is early enough because no hook has run yet.
    late.label = "late";
    EXPECT_EQ(take_frame_hooks(), Journal{});
    EXPECT_FALSE(late.is_live());
}

TEST(CoreLifecycle, ObjectActivatedDuringFrameFiveHasItsFirstFrameInFrameSix) {
    take_journal();
    World world;
    SceneObject& late = inactive_object_with_probe(world, "late");
    Probe& trigger = world.create_object("trigger").add_component<Probe>();
    trigger.actions["frame"] = [&late](Probe& p) {
        // The count already reads 5 while the hooks of the fifth step run, so the switch happens
        // in the middle of that frame.
        if (p.world().frame_count() == 5) late.set_active(true);
    };
    for (int i = 0; i < 4; ++i) world.step(1.0f / 60.0f);
    take_journal();

    world.step(1.0f / 60.0f);
    // Creation and activation happen at once, inside the trigger's frame hook, but the object gets
    // neither frame nor after_frame in the step that woke it.
    EXPECT_EQ(take_frame_hooks(),
              (Journal{"trigger.frame", "late.created", "late.activated", "trigger.after_frame"}));
    world.step(1.0f / 60.0f);
    // The postponed first_frame comes before any frame hook, even that of the older trigger.
    EXPECT_EQ(take_frame_hooks(), (Journal{"late.first_frame", "trigger.frame", "late.frame", "trigger.after_frame",
                                       "late.after_frame"}));
}

TEST(CoreLifecycle, ComponentDisabledBeforeItsFirstFrameHasItWhenFirstEnabled) {
    take_journal();
    World world;
    SceneObject& o = world.create_object("o");
    Probe& probe = o.add_component<Probe>();
    probe.set_enabled(false);
    // Steps taken while the component is disabled do not use up its first frame; it stays owed
    // until the component is enabled.
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(), (Journal{"o.created", "o.activated", "o.deactivated"}));

    probe.set_enabled(true);
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(), (Journal{"o.activated", "o.first_frame", "o.frame", "o.after_frame"}));

    // Once started, a component never has a first frame again.
    probe.set_enabled(false);
    probe.set_enabled(true);
    o.set_active(false);
    o.set_active(true);
    take_journal();
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(), (Journal{"o.frame", "o.after_frame"}));
}

TEST(CoreLifecycle, ComponentSwitchedOffAndOnBeforeItsFirstFrameHasOneFirstFrame) {
    take_journal();
    World world;
    SceneObject& o = world.create_object("o");
    Probe& probe = o.add_component<Probe>();
    // With the activation on being added, these switches make three activations before any step.
    // However often it becomes live, only one first frame may be pending.
    probe.set_enabled(false);
    probe.set_enabled(true);
    o.set_active(false);
    o.set_active(true);
    take_journal();
    world.step(0.1f);
    // The second step shows that no further first_frame was left over from the repeated
    // activations.
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(),
              (Journal{"o.first_frame", "o.frame", "o.after_frame", "o.frame", "o.after_frame"}));
}

TEST(CoreLifecycle, ChildUnderAnInactiveParentWaitsForTheParent) {
    take_journal();
    World world;
    SceneObject& parent = world.create_detached("parent");
    parent.set_active(false);
    parent.add_component<Probe>();
    SceneObject& child = world.create_detached("child");
    child.set_parent(&parent, false);
    child.add_component<Probe>();
    // Attaching the parent brings the child into the scene with it, as the lookup that includes
    // inactive objects shows below.
    world.attach(parent);

    // The child's own flag stays on; only the state combined with its parent's is off, and the
    // plain lookup goes by that combined state.
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_EQ(world.find("child"), nullptr);
    EXPECT_EQ(world.find_including_inactive("child"), &child);
    // Switching the child's own flag has no effect on hooks as long as the parent is off.
    child.set_active(false);
    child.set_active(true);
    world.step(0.1f);
    EXPECT_EQ(take_frame_hooks(), Journal{});

    // Every component of the tree is created before any is activated.
    parent.set_active(true);
    EXPECT_TRUE(child.active_in_hierarchy());
    EXPECT_EQ(world.find("child"), &child);
    EXPECT_EQ(take_frame_hooks(), (Journal{"parent.created", "child.created", "parent.activated", "child.activated"}));

    // Switching off runs in one pass from parent to child, and the child goes down although its
    // own flag was not touched.
    parent.set_active(false);
    EXPECT_EQ(take_frame_hooks(), (Journal{"parent.deactivated", "child.deactivated"}));
    EXPECT_FALSE(child.active_in_hierarchy());
}

}  // namespace
}  // namespace av::test
