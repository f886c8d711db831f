// The scene tree as the world keeps it: finding objects, removal at the end of
// the frame, objects kept through scene loads, and checked references.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "tests/platform/core/probe.h"

namespace av::test {
namespace {

using Journal = std::vector<std::string>;

// Builds Canvas with Panel and Hidden below it, and Button below Panel. The world has to be
// declared first, because members are initialised in order and the references come from it.
// GoogleTest makes a new fixture for each test, so renames and deactivations do not carry over.
// Hidden is not deactivated here despite its name; tests that need that do it themselves.
class CoreFind : public ::testing::Test {
protected:
    World world;
    SceneObject& canvas = world.create_object("Canvas");
    SceneObject& panel = world.create_object("Panel", &canvas);
    SceneObject& button = world.create_object("Button", &panel);
    SceneObject& hidden = world.create_object("Hidden", &canvas);
};

TEST_F(CoreFind, ByNameAndByPathFromARoot) {
    EXPECT_EQ(world.find("Canvas"), &canvas);
    // A bare name matches at any depth, while a path is followed step by step from a root, or from
    // the object itself in find_child.
    EXPECT_EQ(world.find("Button"), &button);
    EXPECT_EQ(world.find("Canvas/Panel/Button"), &button);
    EXPECT_EQ(canvas.find_child("Panel/Button"), &button);
    EXPECT_EQ(world.find("Panel/Button"), nullptr);  // a path starts at a root
    // Button is below Canvas, but a path may not skip the Panel between them.
    EXPECT_EQ(world.find("Canvas/Button"), nullptr);
    EXPECT_EQ(world.find("Nothing"), nullptr);
}

TEST_F(CoreFind, OnlyActiveObjectsUnlessAskedForInactiveOnes) {
    hidden.set_active(false);
    // Button's own flag is not touched: an inactive parent is enough to hide it from find.
    panel.set_active(false);
    for (const char* name : {"Hidden", "Canvas/Hidden", "Button", "Canvas/Panel/Button"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(world.find(name), nullptr);
        EXPECT_NE(world.find_including_inactive(name), nullptr);
    }
    // With two of a name, the active one is found.
    SceneObject& second = world.create_object("Hidden");
    // The search must go on past the inactive object that was created earlier under the same name.
    EXPECT_EQ(world.find("Hidden"), &second);
    // The path picks out the first one, since the second Hidden is a root.
    EXPECT_EQ(world.find_including_inactive("Canvas/Hidden"), &hidden);
}

TEST_F(CoreFind, ByTagOnlyActiveObjects) {
    for (SceneObject* o : {&panel, &button, &hidden}) o->set_tag("Ring");
    hidden.set_active(false);
    EXPECT_EQ(world.find_with_tag("Ring"), &panel);
    EXPECT_EQ(world.find_all_with_tag("Ring"), (std::vector<SceneObject*>{&panel, &button}));
    // Canvas is the one object left with the tag that new objects start with.
    EXPECT_EQ(world.find_with_tag("Untagged"), &canvas);
    EXPECT_EQ(world.find_with_tag("None"), nullptr);
    EXPECT_TRUE(world.find_all_with_tag("None").empty());
}

TEST_F(CoreFind, RenameAndRetagMoveTheObjectInTheIndex) {
    button.set_name("Play");
    button.set_tag("Player");
    EXPECT_EQ(world.find("Button"), nullptr);
    EXPECT_EQ(world.find("Canvas/Panel/Play"), &button);
    EXPECT_EQ(world.find_with_tag("Player"), &button);
    // Canvas, Panel and Hidden remain; Button must have left its old tag's list when it joined the
    // new one.
    EXPECT_EQ(world.find_all_with_tag("Untagged").size(), 3u);
}

TEST_F(CoreFind, ObjectsOutsideTheSceneAreNotFoundUntilAttached) {
    SceneObject& detached = world.create_detached("Loose");
    // A child made below a detached object is outside the scene too, and attaching the top brings
    // in the whole tree.
    world.create_object("Inner", &detached);
    EXPECT_EQ(world.find_including_inactive("Loose"), nullptr);
    EXPECT_EQ(world.find_including_inactive("Inner"), nullptr);
    world.attach(detached);
    EXPECT_EQ(world.find("Loose/Inner"), world.find("Inner"));
    // Needed beside the comparison above, which would also hold if both searches returned null.
    EXPECT_NE(world.find("Inner"), nullptr);
}

class CoreRemoval : public ::testing::Test {
protected:
    // The journal is not a member of the fixture, so entries left by an earlier test are dropped
    // before the exact comparisons below.
    void SetUp() override { take_journal(); }
    World world;
};

TEST_F(CoreRemoval, TakesEffectAtTheEndOfTheFrame) {
    SceneObject& doomed = world.create_object("doomed");
    world.create_object("part", &doomed).add_component<Probe>();
    doomed.add_component<Probe>();
    Probe& watcher = world.create_object("watcher").add_component<Probe>();
    // Three objects: doomed, part and watcher. Losing doomed takes part along, which leaves one.
    const std::size_t count = world.object_count();
    std::vector<bool> found_during_frame;
    watcher.actions["frame"] = [&](Probe& p) {
        // Acts in the second step, so the first one records an ordinary frame for comparison.
        if (p.world().frame_count() == 2) p.world().remove(doomed);
    };
    watcher.actions["after_frame"] = [&](Probe& p) {
        // The pointer turns into a bool: true as long as the object can be found, which includes
        // the rest of the frame that asked for the removal.
        found_during_frame.push_back(p.world().find("doomed/part"));
        // Besides choosing the frame, this condition protects the reference: by the third step
        // doomed has been destroyed and must not be touched.
        if (p.world().frame_count() == 2) {
            EXPECT_TRUE(doomed.is_removal_pending());
        }
    };
    const Ref<SceneObject> ref(&doomed);
    const Ref<Probe> part_probe(world.find("part")->get_component<Probe>());

    world.step(0.1f);
    // Drops the entries of the first step, leaving those of the step with the removal.
    take_journal();
    world.step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(part_probe);
    EXPECT_EQ(world.find("doomed"), nullptr);
    EXPECT_EQ(world.find_including_inactive("part"), nullptr);
    EXPECT_EQ(world.object_count(), count - 2);
    EXPECT_EQ(world.roots().size(), 1u);
    const Journal journal = take_journal();
    // Takes the last four entries, so the journal must hold at least that many. The whole tree is
    // deactivated, parent first, before anything in it is destroyed.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"doomed.deactivated", "part.deactivated", "doomed.destroyed", "part.destroyed"}));
    world.step(0.1f);
    EXPECT_EQ(found_during_frame, (std::vector<bool>{true, true, false}));
}

TEST_F(CoreRemoval, RemovingAChildKeepsTheParentAndRemovingTwiceIsHarmless) {
    SceneObject& parent = world.create_object("parent");
    SceneObject& child = world.create_object("child", &parent);
    world.remove(child);
    // The second call meets an object already waiting for removal. It must not be counted twice:
    // two objects become one.
    world.remove(child);
    world.step(0.1f);
    EXPECT_TRUE(parent.children().empty());
    EXPECT_EQ(world.find("parent"), &parent);
    EXPECT_EQ(world.object_count(), 1u);
}

TEST_F(CoreRemoval, RemovalAskedForByOnDestroyedHappensInTheSameFrame) {
    SceneObject& first = world.create_object("first");
    SceneObject& second = world.create_object("second");
    // The hook runs while the world is already carrying out removals, so second joins the work
    // late. A single step must still finish both, leaving a count of 0.
    first.add_component<Probe>().actions["destroyed"] = [&second](Probe& p) { p.world().remove(second); };
    world.remove(first);
    world.step(0.1f);
    EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(CoreRemoval, ReparentingFromOnDestroyedCannotSaveOrLoseAnObject) {
    SceneObject& ship = world.create_object("ship");
    SceneObject& trail = world.create_object("trail", &ship);
    SceneObject& outsider = world.create_object("outsider");
    // Rearranges the tree from inside its own removal. Trail must still go although it tries to
    // leave, and outsider must stay although it was moved below a dying object.
    trail.add_component<Probe>().actions["destroyed"] = [&](Probe& p) {
        p.object().set_parent(nullptr);     // out of the tree being removed
        outsider.set_parent(&p.object());   // into it
        p.world().create_object("spark", &p.object());
    };
    world.remove(ship);
    world.step(0.1f);
    EXPECT_EQ(world.find_including_inactive("ship"), nullptr);
    EXPECT_EQ(world.find_including_inactive("trail"), nullptr);
    EXPECT_EQ(world.find("outsider"), &outsider);
    EXPECT_EQ(outsider.parent(), nullptr);
    // Whatever else the hook made, the world's lists agree with each other.
    EXPECT_EQ(world.object_count(), world.roots().size());
    for (SceneObject* root : world.roots()) EXPECT_EQ(world.find(root->name()), root);
    world.clear_scene();
    EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(CoreRemoval, ClearSceneKeepsObjectsMarkedToSurviveSceneLoads) {
    SceneObject& manager = world.create_object("manager");
    SceneObject& part = world.create_object("part", &manager);
    part.add_component<Probe>();
    // Remembers where the log stands, so that the search below sees just the lines written from
    // here on.
    const std::size_t from = log().lines().size();
    EXPECT_FALSE(world.keep_on_scene_load(part));  // only a root is kept, with all below it
    EXPECT_TRUE(log().contains("\"part\" is not at the top of its scene", from));
    EXPECT_TRUE(world.keep_on_scene_load(manager));
    SceneObject& level = world.create_object("level");
    level.add_component<Probe>();
    const Ref<SceneObject> level_ref(&level);
    take_journal();

    // Takes effect at once, without a step: the reference to level is already empty on the next
    // line.
    world.clear_scene();
    EXPECT_FALSE(level_ref);
    EXPECT_EQ(world.find("manager/part"), &part);
    EXPECT_EQ(world.object_count(), 2u);
    // No entry from part: kept objects are not even deactivated while the rest of the scene goes.
    EXPECT_EQ(take_journal(), (Journal{"level.deactivated", "level.destroyed"}));
}

TEST_F(CoreRemoval, KeptObjectMadeJustBeforeASceneLoadStillHasItsFirstFrame) {
    SceneObject& manager = world.create_object("manager");
    manager.add_component<Probe>();
    world.keep_on_scene_load(manager);
    // Clears the scene before any step has run, while the manager still waits for its first frame.
    // That wait must survive, and the journal must show each hook exactly once.
    world.clear_scene();
    world.step(0.1f);
    EXPECT_EQ(take_journal(), (Journal{"manager.created", "manager.activated", "manager.first_frame",
                                       "manager.frame", "manager.after_frame"}));
}

TEST(CoreRef, EmptyOnceTheTargetIsGoneEvenIfItsSlotIsReused) {
    World world;
    SceneObject& a = world.create_object("a");
    Probe& probe = a.add_component<Probe>();
    const Ref<SceneObject> to_object(&a);
    const Ref<Probe> to_probe(&probe);
    // A reference to a derived component converts to one of its base and must follow the same
    // target, going empty together with it.
    const Ref<Component> as_component(to_probe);
    EXPECT_EQ(to_object.get(), &a);
    EXPECT_EQ(as_component.get(), &probe);
    EXPECT_FALSE(Ref<SceneObject>());

    world.remove(a);
    // After this step a and probe name destroyed objects, so the checks that follow go through the
    // checked references alone.
    world.step(0.1f);
    // New things may take the freed tracking slots; the old references stay empty.
    world.create_object("b").add_component<Probe>();
    world.create_object("c").add_component<Probe>();
    EXPECT_FALSE(to_object);
    EXPECT_EQ(to_object.get(), nullptr);
    EXPECT_FALSE(to_probe);
    EXPECT_FALSE(as_component);
}

}  // namespace
}  // namespace av::test
