// Unloading a scene removes its roots in one batch: every component is
// deactivated before any is destroyed, the kept roots stay, and the name and
// tag indexes keep exactly what is left.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "tests/platform/core/probe.h"

namespace av::test {
namespace {

TEST(SceneUnload, ManyRootsSharingATagGoInOneBatchAndTheKeptOnesStay) {
    World world;
    for (int i = 0; i < 3; ++i) {
        SceneObject& ring = world.create_object("ring");
        ring.set_tag("Ring");
        ring.add_component<Probe>().label = "ring" + std::to_string(i);
        world.create_object("marker", &ring).set_tag("Ring");
        if (i == 1) world.keep_on_scene_load(ring);
    }
    world.step(0.1f);
    Probe::journal().clear();

    world.clear_scene();
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"ring0.deactivated", "ring2.deactivated", "ring0.destroyed",
                                                          "ring2.destroyed"}));
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.object_count(), 2u);
    const std::vector<SceneObject*> tagged = world.find_all_with_tag("Ring");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0], world.roots()[0]);
    EXPECT_EQ(world.find("ring/marker"), tagged[1]);
}

}  // namespace
}  // namespace av::test
