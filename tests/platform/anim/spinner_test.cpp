#include "app/services.h"
#include "platform/anim/spinner.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace av {
namespace {

TEST(Spinner, TurnsAboutItsOwnAxisOnGameTimeOnly) {
    av::app::StandaloneWorld world;
    SceneObject& model = world.create_object("Model");
    // Tipped over, so that the object's own axis differs from the world's up.
    const glm::quat tipped = quat_from_euler({90.0f, 0.0f, 0.0f});
    model.transform().set_local_rotation(tipped);
    Spinner& spin = model.add_component<Spinner>();
    spin.degrees_per_second = 45.0f;
    spin.axis = {0.0f, 2.0f, 0.0f};
    for (int i = 0; i < 60; ++i) world.step(1.0f / 30.0f);  // two seconds: a quarter turn
    const glm::vec3 forward = model.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 expected = tipped * glm::vec3(1.0f, 0.0f, 0.0f);  // its nose turned to its own x
    EXPECT_NEAR(forward.x, expected.x, 1e-3f);
    EXPECT_NEAR(forward.y, expected.y, 1e-3f);
    EXPECT_NEAR(forward.z, expected.z, 1e-3f);

    const glm::vec3 before = model.transform().local_euler();
    world.set_time_scale(0.0f);
    world.step(1.0f / 30.0f);
    EXPECT_EQ(model.transform().local_euler(), before);
    spin.axis = {0.0f, 0.0f, 0.0f};
    world.set_time_scale(1.0f);
    world.step(1.0f / 30.0f);
    EXPECT_EQ(model.transform().local_euler(), before);
}

}  // namespace
}  // namespace av
