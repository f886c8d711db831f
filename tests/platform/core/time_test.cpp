// Game time, fixed physics steps and timed calls by operation name.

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

// Counts physics steps per frame.
class StepCounter : public WorldSystem {
public:
    // Opens the frame's count at 0. This has to run before the frame's physics steps, because
    // physics_step adds to the last entry and an empty list has none.
    void before_frame(World&) override { per_frame.push_back(0); }
    void physics_step(World&, float step_seconds) override {
        ++per_frame.back();
        last_step_seconds = step_seconds;
    }
    int total() const {
        int n = 0;
        for (int c : per_frame) n += c;
        return n;
    }
    std::vector<int> per_frame;
    float last_step_seconds = 0.0f;
};

TEST(CorePhysicsSteps, StepsOfFixedGameTimeAsManyAsGameTimeNeeds) {
    struct Case {
        float time_scale;
        float frame_seconds;
        int frames;
        int expected_steps;
        int most_in_one_frame;
    };
    // Expected steps are scale times frame length times frames, divided by a step of 0.02 s: at
    // scale 0.5, 60 frames of 1/60 s are 0.5 s of game time, so 25 steps. A single 1/60 s frame is
    // shorter than a step, so these rows also need the remainder to carry over from frame to
    // frame.
    const std::vector<Case> cases = {
        {1.0f, 1.0f / 60.0f, 60, 50, 1},
        {1.0f, 0.02f, 50, 50, 1},
        {1.0f, 0.1f, 10, 50, 5},
        {0.5f, 1.0f / 60.0f, 60, 25, 1},
        {2.0f, 1.0f / 60.0f, 60, 100, 2},
        {0.0f, 1.0f / 60.0f, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.time_scale) + ", frame " + std::to_string(c.frame_seconds));
        World world;
        StepCounter counter;
        world.add_system(SystemSlot::Physics, counter);
        world.set_time_scale(c.time_scale);
        for (int i = 0; i < c.frames; ++i) world.step(c.frame_seconds);
        EXPECT_EQ(counter.total(), c.expected_steps);
        // The peak shows how steps are spread: a 0.1 s frame has to run 5 at once, while a 1/60 s
        // frame at scale 2 covers 0.033 s and so runs 1 or 2.
        EXPECT_EQ(*std::max_element(counter.per_frame.begin(), counter.per_frame.end()), c.most_in_one_frame);
        // Without a step the counter still holds its initial 0, so there is no length to compare.
        if (c.expected_steps > 0) {
            EXPECT_FLOAT_EQ(counter.last_step_seconds, World::kPhysicsStep);
        }
    }
}

TEST(CorePhysicsSteps, ComponentsGetOnePhysicsStepHookPerStep) {
    // The journal is shared by all probes in the process, so entries left by an earlier test are
    // dropped first.
    take_journal();
    World world;
    StepCounter counter;
    world.add_system(SystemSlot::Physics, counter);
    world.create_object("body").add_component<Probe>();
    for (int i = 0; i < 10; ++i) world.step(0.05f);  // 25 steps, the first frame's 2 before the probe started
    const auto journal = take_journal();
    EXPECT_EQ(counter.total(), 25);
    // The counter sees the first frame's steps but the probe does not, so the probe should have 25
    // - 2 = 23 entries.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "body.physics_step"), counter.total() - counter.per_frame[0]);
}

TEST(CoreGameTime, FrameTimeIsScaledAndStopsAtScaleZero) {
    World world;
    world.step(0.25f);
    EXPECT_FLOAT_EQ(world.dt(), 0.25f);
    world.set_time_scale(0.5f);
    world.step(0.25f);
    EXPECT_FLOAT_EQ(world.dt(), 0.125f);
    // The new scale applies to the second frame alone: 0.25 + 0.125 = 0.375. Time already passed
    // is not rescaled.
    EXPECT_DOUBLE_EQ(world.time(), 0.375);
    world.set_time_scale(0.0f);
    world.step(0.25f);
    EXPECT_EQ(world.dt(), 0.0f);
    EXPECT_FLOAT_EQ(world.unscaled_dt(), 0.25f);
    EXPECT_DOUBLE_EQ(world.time(), 0.375);
    // Unscaled time goes on through the stopped frame: three frames of 0.25 s.
    EXPECT_DOUBLE_EQ(world.unscaled_time(), 0.75);
    EXPECT_EQ(world.frame_count(), 3u);
}

// Timed-call tests run 0.25 s frames, so game times are exact.
constexpr float kFrame = 0.25f;

class CoreTimedCalls : public ::testing::Test {
protected:
    // Runs after the members below are built, so it also drops whatever was noted while the probe
    // was being created.
    void SetUp() override { take_journal(); }

    /// Frames (by number) in which the probe's "ping" ran, over `frames` frames.
    std::vector<std::uint64_t> ping_frames(int frames) {
        std::vector<std::uint64_t> out;
        // The frame number is read while the call runs, and the frame in progress is already
        // counted: a call in the first step is recorded as 1.
        probe.actions["ping"] = [&out](Probe& p) { out.push_back(p.world().frame_count()); };
        for (int i = 0; i < frames; ++i) world.step(kFrame);
        return out;
    }

    // Must stay above the probe, whose initializer uses it: members are built in the order they
    // are declared.
    World world;
    Probe& probe = world.create_object("o").add_component<Probe>();
};

TEST_F(CoreTimedCalls, DelayRunsOnGameTime) {
    struct Case {
        float time_scale;
        std::vector<std::uint64_t> expected_frames;
    };
    // The delay is 1 s of game time. At scale 1 a frame adds 0.25 s, so it is due in frame 4; at
    // scale 0.5 a frame adds 0.125 s, so in frame 8; at scale 0 it never comes due.
    const std::vector<Case> cases = {{1.0f, {4}}, {0.5f, {8}}, {0.0f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.time_scale));
        World local;
        Probe& p = local.create_object("o").add_component<Probe>();
        local.set_time_scale(c.time_scale);
        std::vector<std::uint64_t> frames;
        p.actions["ping"] = [&frames](Probe& self) { frames.push_back(self.world().frame_count()); };
        p.invoke("ping", 1.0f);
        EXPECT_TRUE(p.is_invoking("ping"));
        for (int i = 0; i < 40; ++i) local.step(kFrame);
        EXPECT_EQ(frames, c.expected_frames);
        // A single call leaves the schedule once it has run, so it is still pending only in the
        // case where it never ran.
        EXPECT_EQ(p.is_invoking("ping"), c.expected_frames.empty());
    }
}

TEST_F(CoreTimedCalls, RepeatingCallRunsOncePerPeriodOfGameTime) {
    struct Case {
        float time_scale;
        int expected_calls;  // over 3 s of real time: first at 0.5 s of game time, then every 0.25 s
    };
    // At scale 1 the calls fall at 0.5, 0.75, ... 3.0, which is 10 periods and the first call: 11.
    // At scale 0.5 only 1.5 s of game time passes, so 4 periods and the first call: 5.
    const std::vector<Case> cases = {{1.0f, 11}, {0.5f, 5}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.time_scale));
        World local;
        Probe& p = local.create_object("o").add_component<Probe>();
        local.set_time_scale(c.time_scale);
        p.invoke_repeating("ping", 0.5f, 0.25f);
        for (int i = 0; i < 12; ++i) local.step(kFrame);
        EXPECT_EQ(p.pings, c.expected_calls);
        EXPECT_TRUE(p.is_invoking("ping"));
    }
}

TEST_F(CoreTimedCalls, RepeatingCallCatchesUpWhenTheFrameIsLongerThanThePeriod) {
    probe.invoke_repeating("ping", 0.0f, 0.0625f);
    world.step(kFrame);  // due at 0, 0.0625, ..., 0.25
    // The call due exactly at the frame's game time of 0.25 belongs to this frame, which makes
    // five calls and not four.
    EXPECT_EQ(probe.pings, 5);
}

TEST_F(CoreTimedCalls, CancelByNameLeavesTheOthers) {
    probe.invoke("ping", 0.5f);
    probe.invoke("pong", 0.5f);
    probe.invoke_repeating("ping", 0.25f, 0.25f);
    // One cancel removes both the single and the repeating "ping".
    probe.cancel_invoke("ping");
    EXPECT_FALSE(probe.is_invoking("ping"));
    EXPECT_TRUE(probe.is_invoking("pong"));
    EXPECT_TRUE(probe.is_invoking());
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    const auto journal = take_journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.ping"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.pong"), 1);
    // "pong" was a single call, so after it ran nothing is left.
    EXPECT_FALSE(probe.is_invoking());
}

TEST_F(CoreTimedCalls, CancelAllStopsEveryCallOfTheComponent) {
    Probe& other = world.create_object("other").add_component<Probe>();
    probe.invoke("ping", 0.5f);
    probe.invoke_repeating("pong", 0.25f, 0.25f);
    other.invoke("ping", 0.5f);
    probe.cancel_invoke();
    EXPECT_FALSE(probe.is_invoking());
    EXPECT_TRUE(other.is_invoking("ping"));
    // Eight frames are 2 s, well past both due times, so an empty list means the call was really
    // cancelled and not merely late.
    EXPECT_EQ(ping_frames(8), std::vector<std::uint64_t>{});
    // The same operation name on another component still runs: cancelling is per component.
    EXPECT_EQ(other.pings, 1);
}

TEST_F(CoreTimedCalls, UnknownOperationLogsAndSchedulesNothing) {
    struct Case {
        const char* what;
        std::function<void()> schedule;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"unknown name", [&] { probe.invoke("nope", 0.25f); }, "CORE: Trying to invoke CoreProbe.nope"},
        {"operation with arguments", [&] { probe.invoke("takes_text", 0.25f); },
         "CORE: Trying to invoke CoreProbe.takes_text"},
        {"repeating, unknown name", [&] { probe.invoke_repeating("nope", 0.25f, 1.0f); },
         "CORE: Trying to invoke CoreProbe.nope"},
        {"repeating, period 0", [&] { probe.invoke_repeating("ping", 0.25f, 0.0f); }, "the period must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log keeps lines from earlier cases, so each case looks only at what was added from
        // here on, and expects exactly one line.
        const std::size_t from = log().lines().size();
        c.schedule();
        EXPECT_TRUE(log().contains(c.logged, from));
        EXPECT_EQ(log().lines().size(), from + 1);
        EXPECT_FALSE(probe.is_invoking());
    }
    // Runs 2 s, past the 0.25 s delay in every case, to show that nothing was scheduled behind the
    // logged message.
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    const auto journal = take_journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.ping"), 0);
}

TEST_F(CoreTimedCalls, RepeatingCallThatCancelsItselfRunsOnce) {
    probe.invoke_repeating("cancel_self", 0.25f, 0.25f);
    // Without the cancel, eight frames would give eight calls, one per frame.
    for (int i = 0; i < 8; ++i) world.step(kFrame);
    const auto journal = take_journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.cancel_self"), 1);
    EXPECT_FALSE(probe.is_invoking());
}

TEST_F(CoreTimedCalls, CallMayScheduleAgainWhileItRuns) {
    probe.actions["ping"] = [](Probe& p) {
        // The count already includes the running call, so calls 1 and 2 schedule another and call
        // 3 does not. The ten frames leave room for more, which would show a chain that failed to
        // stop.
        if (p.pings < 3) p.invoke("ping", 0.25f);
    };
    probe.invoke("ping", 0.25f);
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    EXPECT_EQ(probe.pings, 3);
}

TEST_F(CoreTimedCalls, CallOnARemovedObjectNeverFires) {
    SceneObject& doomed = world.create_object("doomed");
    Probe& victim = doomed.add_component<Probe>();
    victim.invoke("ping", 0.5f);
    victim.invoke_repeating("pong", 0.5f, 0.25f);
    world.remove(doomed);
    world.step(kFrame);  // removed at the end of this frame, before anything was due
    take_journal();

    // The freed call slots are reused; the removed object's old schedule must not trigger them.
    probe.invoke("ping", 1.0f);
    // One frame has passed, so the call is due at 0.25 + 1.0 = 1.25 s, which is frame 5. The run
    // goes on to 3.25 s, beyond the 0.5 s at which the removed object's calls were due.
    EXPECT_EQ(ping_frames(12), std::vector<std::uint64_t>{5});
    const auto journal = take_journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "doomed.ping"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "doomed.pong"), 0);
}

}  // namespace
}  // namespace av::test
