// Timed routines: waits on game time, frames and conditions; stopping them,
// by hand, from inside, and with their object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "tests/platform/core/probe.h"

namespace av::test {
namespace {

using Frames = std::vector<std::uint64_t>;

// Sets a flag when the routine's frame is destroyed, whether it finished or was stopped.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// The reference parameters stay references inside the coroutine frame, so the push lands in the
// caller's vector. The number recorded is that of the frame in which the wait ended.
Routine wait_then_record(World& world, float seconds, Frames& frames) {
    co_await wait_seconds(seconds);
    frames.push_back(world.frame_count());
}

Routine record_each_frame(World& world, int times, Frames& frames) {
    for (int i = 0; i < times; ++i) {
        co_await next_frame();
        frames.push_back(world.frame_count());
    }
}

// The loop has no exit, so this routine ends only when its frame is destroyed from outside. That
// runs the guard's destructor, which is how the tests learn of it.
Routine record_frames_forever(World& world, Frames& frames, bool& destroyed) {
    const FrameGuard guard{&destroyed};
    for (;;) {
        co_await next_frame();
        frames.push_back(world.frame_count());
    }
}

Routine wait_for_flag(World& world, const bool& flag, Frames& frames) {
    // The lambda refers to the caller's variable and not to a copy, so a change made by the test
    // between two steps is seen at the next check.
    co_await wait_until([&flag] { return flag; });
    frames.push_back(world.frame_count());
}

using Notes = std::vector<std::string>;

// self is taken by reference because the handle does not exist yet when the routine is created:
// start_routine runs the body up to the first wait and only then returns the handle. The body
// reads self after that wait, when the caller has assigned it.
Routine stop_myself(Component& owner, const RoutineHandle& self, Notes& notes, bool& destroyed) {
    const FrameGuard guard{&destroyed};
    co_await next_frame();
    // The routine is running at this point, so its frame cannot be destroyed yet. The stop takes
    // effect at the next wait: "after stop" is still noted, "never" is not.
    owner.stop_routine(self);
    notes.push_back("after stop");
    co_await next_frame();
    notes.push_back("never");
}

Routine inner_routine(Notes& notes) {
    notes.push_back("inner started");
    co_await next_frame();
    notes.push_back("inner resumed");
}

// Starts another routine, then stops itself while still running.
Routine start_other_then_stop_myself(Component& owner, const RoutineHandle& self, Notes& notes) {
    co_await next_frame();
    // The inner routine runs up to its first wait inside this call, nested in the outer one.
    // Afterwards the stop must still hit the outer routine and not the one started last.
    owner.start_routine(inner_routine(notes));
    owner.stop_routine(self);
    notes.push_back("outer after stop");
    co_await next_frame();
    notes.push_back("outer never");
}

// A quarter is exact in binary, so four frames add up to exactly 1 s and the expected frame
// numbers do not depend on rounding.
constexpr float kFrame = 0.25f;

class CoreRoutines : public ::testing::Test {
protected:
    void SetUp() override { take_journal(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    World world;
    SceneObject& object = world.create_object("o");
    Probe& probe = object.add_component<Probe>();
    Frames frames;
};

TEST_F(CoreRoutines, WaitSecondsRunsOnGameTime) {
    struct Case {
        float time_scale;
        Frames expected;
    };
    // With 0.25 s frames a wait of 1 s ends in frame 4. At half speed each frame adds 0.125 s, so
    // it takes 8 frames; at scale 0 game time stands still and 40 frames are not enough.
    const std::vector<Case> cases = {{1.0f, {4}}, {0.5f, {8}}, {0.0f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.time_scale));
        // A new world for each case starts the frame count and the game time from zero.
        World local;
        Probe& p = local.create_object("o").add_component<Probe>();
        local.set_time_scale(c.time_scale);
        Frames resumed;
        p.start_routine(wait_then_record(local, 1.0f, resumed));
        for (int i = 0; i < 40; ++i) local.step(kFrame);
        EXPECT_EQ(resumed, c.expected);
    }
}

TEST_F(CoreRoutines, NextFrameResumesOncePerFrameUntilTheRoutineEnds) {
    // Two frames pass first, so the three resumes fall in frames 3, 4 and 5 and cannot be mistaken
    // for a count that starts with the routine.
    steps(2);
    probe.start_routine(record_each_frame(world, 3, frames));
    EXPECT_TRUE(frames.empty());  // ran up to its first wait, in no frame's routine phase
    steps(6);
    EXPECT_EQ(frames, (Frames{3, 4, 5}));
}

TEST_F(CoreRoutines, RoutineStartedWithinAFrameResumesInTheNextFrame) {
    probe.actions["ping"] = [this](Probe& p) { p.start_routine(record_each_frame(world, 1, frames)); };
    // With no delay the call is due in frame 1, and its action starts the routine in the middle of
    // that frame. The wait must not end in the same frame, so the first entry is 2.
    probe.invoke("ping", 0.0f);
    steps(3);
    EXPECT_EQ(frames, Frames{2});
}

TEST_F(CoreRoutines, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
    bool flag = false;
    probe.start_routine(wait_for_flag(world, flag, frames));
    steps(3);
    EXPECT_TRUE(frames.empty());
    // Set between frames 3 and 4, so frame 4 is the first to find the condition true. The routine
    // then ends, and frames 5 and 6 add nothing.
    flag = true;
    steps(3);
    EXPECT_EQ(frames, Frames{4});
}

TEST_F(CoreRoutines, StopRoutineEndsItAndFreesItsFrame) {
    bool destroyed = false;
    const RoutineHandle handle = probe.start_routine(record_frames_forever(world, frames, destroyed));
    ASSERT_TRUE(handle);
    steps(2);
    probe.stop_routine(handle);
    // Checked before the next step: a routine stopped from outside while it waits is destroyed
    // within the call itself.
    EXPECT_TRUE(destroyed);
    steps(2);
    EXPECT_EQ(frames, (Frames{1, 2}));
}

TEST_F(CoreRoutines, StopAllRoutinesEndsOnlyThoseOfTheComponent) {
    // On the same object as probe, so the test tells apart stopping by component and stopping by
    // object.
    Probe& other = object.add_component<Probe>();
    bool mine_destroyed = false;
    bool others_destroyed = false;
    Frames others_frames;
    probe.start_routine(record_frames_forever(world, frames, mine_destroyed));
    other.start_routine(record_frames_forever(world, others_frames, others_destroyed));
    steps(1);
    probe.stop_all_routines();
    steps(1);
    EXPECT_TRUE(mine_destroyed);
    EXPECT_FALSE(others_destroyed);
    EXPECT_EQ(frames, Frames{1});
    EXPECT_EQ(others_frames, (Frames{1, 2}));
}

TEST_F(CoreRoutines, RoutineThatStopsItselfEndsAtItsNextWait) {
    bool destroyed = false;
    Notes notes;
    RoutineHandle self;
    self = probe.start_routine(stop_myself(probe, self, notes, destroyed));
    steps(3);
    // Frame 1 resumes the routine, which stops itself, adds this note and ends at its second wait.
    // Frames 2 and 3 find nothing left to resume.
    EXPECT_EQ(notes, Notes{"after stop"});
    EXPECT_TRUE(destroyed);
}

TEST_F(CoreRoutines, RoutineThatStartsAnotherAndThenStopsItselfEndsAtItsNextWait) {
    Notes notes;
    RoutineHandle self;
    self = probe.start_routine(start_other_then_stop_myself(probe, self, notes));
    steps(3);
    // The first two notes are made in frame 1, where the inner routine starts while the outer one
    // runs. "inner resumed" follows in frame 2 and proves that the stop did not reach the inner
    // routine.
    EXPECT_EQ(notes, (Notes{"inner started", "outer after stop", "inner resumed"}));
}

TEST_F(CoreRoutines, RoutinesEndWhenTheirObjectGoesInactiveOrIsRemoved) {
    using Act = std::function<void(World&, SceneObject& parent, SceneObject& object)>;
    struct Case {
        const char* what;
        Act end;
        Act restore;
        Frames expected;
    };
    // A removed object is gone after the step, so those cases have nothing to restore and must not
    // touch the reference again.
    const Act nothing = [](World&, SceneObject&, SceneObject&) {};
    const std::vector<Case> cases = {
        {"object set inactive", [](World&, SceneObject&, SceneObject& o) { o.set_active(false); },
         [](World&, SceneObject&, SceneObject& o) { o.set_active(true); }, {1}},
        {"parent set inactive", [](World&, SceneObject& p, SceneObject&) { p.set_active(false); },
         [](World&, SceneObject& p, SceneObject&) { p.set_active(true); }, {1}},
        // Removal takes effect at the end of the frame: the routine still runs in it.
        {"object removed", [](World& w, SceneObject&, SceneObject& o) { w.remove(o); }, nothing, {1, 2}},
        {"parent removed", [](World& w, SceneObject& p, SceneObject&) { w.remove(p); }, nothing, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World local;
        SceneObject& parent = local.create_object("parent");
        SceneObject& o = local.create_object("o", &parent);
        Probe& p = o.add_component<Probe>();
        bool destroyed = false;
        Frames resumed;
        p.start_routine(record_frames_forever(local, resumed, destroyed));
        local.step(kFrame);
        // Runs between frames 1 and 2. Going inactive ends the routine before frame 2, which
        // leaves {1}.
        c.end(local, parent, o);
        local.step(kFrame);
        EXPECT_TRUE(destroyed);
        if (!destroyed) continue;  // the routine's frame refers to the object
        // Switching the object on again must not revive the routine; the extra frame would
        // otherwise add a 3.
        c.restore(local, parent, o);
        local.step(kFrame);
        EXPECT_EQ(resumed, c.expected);
    }
}

TEST_F(CoreRoutines, DisablingTheComponentKeepsItsRoutinesUntilTheObjectGoesInactive) {
    bool destroyed = false;
    probe.start_routine(record_frames_forever(world, frames, destroyed));
    probe.set_enabled(false);
    steps(2);
    EXPECT_EQ(frames, (Frames{1, 2}));
    object.set_active(false);
    // Checked without a step in between: going inactive destroys the routine at once, while
    // disabling the component left it running for two frames.
    EXPECT_TRUE(destroyed);
    object.set_active(true);
    steps(2);
    EXPECT_EQ(frames, (Frames{1, 2}));
}

TEST_F(CoreRoutines, RoutineOnAnInactiveObjectDoesNotStart) {
    object.set_active(false);
    bool destroyed = false;
    // Remembers where the log ends now, so the search below ignores lines from earlier tests.
    const std::size_t from = log().lines().size();
    const RoutineHandle handle = probe.start_routine(record_frames_forever(world, frames, destroyed));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log().contains("not started: the object is inactive", from));
    // The refused start is not kept for later: activating the object afterwards must not run the
    // routine.
    object.set_active(true);
    steps(2);
    EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace av::test
