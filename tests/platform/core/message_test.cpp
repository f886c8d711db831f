// Named messages: send_message to one object, broadcast_message down a tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "tests/platform/core/probe.h"

namespace av::test {
namespace {

using Journal = std::vector<std::string>;

class CoreMessages : public ::testing::Test {
protected:
    // The journal is one static vector for the whole process, so entries left by an earlier test
    // would otherwise show up in this one.
    void SetUp() override { take_journal(); }

    Probe& probe_on(SceneObject& o, const std::string& label) {
        Probe& p = o.add_component<Probe>();
        p.label = label;
        return p;
    }

    World world;
};

// Receivers answer in the order their components were added. Silent binds nothing and Fields has
// no "ping", so both are passed over, while the disabled probe still answers.
TEST_F(CoreMessages, SendMessageReachesEveryComponentThatBindsTheOperationEvenDisabledOnes) {
    SceneObject& o = world.create_object("o");
    probe_on(o, "first");
    o.add_component<Silent>();
    probe_on(o, "disabled").set_enabled(false);
    Fields& fields = o.add_component<Fields>();
    fields.total = 5.0f;
    probe_on(o, "last");
    // Drops the hooks noted during setup, so the comparison below sees the message alone.
    take_journal();

    world.send_message(o, "ping");
    EXPECT_EQ(take_journal(), (Journal{"first.ping", "disabled.ping", "last.ping"}));
    // "clear" is bound by Fields and not by Probe, so the effect shows in total and the journal
    // stays empty.
    world.send_message(o, "clear");
    EXPECT_EQ(fields.total, 0.0f);
    EXPECT_EQ(take_journal(), Journal{});
}

TEST_F(CoreMessages, InactiveObjectsReceiveNothing) {
    SceneObject& parent = world.create_object("parent");
    SceneObject& child = world.create_object("child", &parent);
    probe_on(child, "child");
    SceneObject& off = world.create_object("off");
    probe_on(off, "off");
    off.set_active(false);
    // child keeps its own active flag; it is cut off because its parent is inactive.
    parent.set_active(false);
    take_journal();

    world.send_message(off, "ping");
    world.send_message(child, "ping");
    world.broadcast_message(parent, "ping");
    EXPECT_EQ(take_journal(), Journal{});
}

TEST_F(CoreMessages, NameWithoutReceiverIsNoError) {
    SceneObject& o = world.create_object("o");
    probe_on(o, "o");
    world.create_object("child", &o);
    take_journal();
    // Counted before the sends, so one logged line about a missing receiver would break the
    // equality at the end.
    const std::size_t lines = log().lines().size();
    world.send_message(o, "nobody_has_this");
    world.broadcast_message(o, "nobody_has_this");
    world.send_message(o, "takes_text");  // bound, but needs an argument: not a receiver
    EXPECT_EQ(take_journal(), Journal{});
    EXPECT_EQ(log().lines().size(), lines);
}

TEST_F(CoreMessages, BroadcastReachesTheObjectAndEverythingActiveBelowIt) {
    SceneObject& root = world.create_object("root");
    SceneObject& child = world.create_object("child", &root);
    SceneObject& grandchild = world.create_object("grandchild", &child);
    SceneObject& off = world.create_object("off", &root);
    SceneObject& below_off = world.create_object("below_off", &off);
    SceneObject& sibling = world.create_object("sibling");
    // below_off is active itself but sits under an inactive parent, and sibling lies outside
    // root's tree, so neither may answer.
    for (SceneObject* o : {&root, &child, &grandchild, &off, &below_off, &sibling}) probe_on(*o, o->name());
    off.set_active(false);
    take_journal();

    world.broadcast_message(root, "ping");
    EXPECT_EQ(take_journal(), (Journal{"root.ping", "child.ping", "grandchild.ping"}));
    world.broadcast_message(child, "pong");
    EXPECT_EQ(take_journal(), (Journal{"child.pong", "grandchild.pong"}));
}

TEST_F(CoreMessages, BroadcastSkipsObjectsSwitchedOffByAnEarlierReceiver) {
    SceneObject& root = world.create_object("root");
    SceneObject& child = world.create_object("child", &root);
    // The action runs inside root's note, after "root.ping" is written and before the broadcast
    // gets to child. "child.deactivated" therefore comes next, and "child.ping" must be missing:
    // activity counts when the broadcast arrives, not when it begins.
    probe_on(root, "root").actions["ping"] = [&child](Probe&) { child.set_active(false); };
    probe_on(child, "child");
    take_journal();
    world.broadcast_message(root, "ping");
    EXPECT_EQ(take_journal(), (Journal{"root.ping", "child.deactivated"}));
}

}  // namespace
}  // namespace av::test
