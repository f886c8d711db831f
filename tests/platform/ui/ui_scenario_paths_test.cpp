// The scenario runner reaches the UI models through their bound names.
#include <gtest/gtest.h>

#include "app/services.h"
#include "app/scenario/paths.h"
#include "platform/core/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace av {
namespace {

TEST(UiScenarioPathsTest, ValueFillTextAndEnabled) {
    av::app::StandaloneWorld world;
    SceneManager scenes(world);
    app::Paths paths(world, scenes);

    // The references stay at hand so that writes through a path can be checked on the component
    // itself, not just read back through another path.
    Slider& slider = world.create_object("Throttle").add_component<Slider>();
    Image& image = world.create_object("Gauge").add_component<Image>();
    Label& label = world.create_object("Score").add_component<Label>();

    // An integer is accepted, and 4 is held to the top of the range, 1; further down, -1 ends at
    // 0.
    paths.set("object:Throttle.Slider.value", 4);
    EXPECT_EQ(slider.value(), 1.0f);
    // With no object named, the class alone leads to Throttle's slider, the one Slider in this
    // world.
    EXPECT_EQ(paths.get("Slider.value"), 1.0);
    // 0.75 has an exact binary form, so exact equality survives a pass through float.
    paths.set("Slider.value", 0.75);
    EXPECT_EQ(paths.get("object:Throttle.Slider.value"), 0.75);
    paths.set("Slider.value", -1);
    EXPECT_EQ(slider.value(), 0.0f);

    paths.set("object:Gauge.Image.fill", 1.25);
    EXPECT_EQ(image.fill(), 1.0f);
    paths.set("Image.fill", 0.5);
    EXPECT_EQ(paths.get("object:Gauge.Image.fill"), 0.5);

    // The component is left out here, yet the text lands in Score's Label.
    paths.set("object:Score.text", "CASH: 5");
    EXPECT_EQ(label.text, "CASH: 5");
    EXPECT_EQ(paths.get("object:Score.Label.text"), "CASH: 5");

    EXPECT_EQ(paths.get("object:Gauge.Image.enabled"), true);
    paths.set("object:Gauge.Image.enabled", false);
    EXPECT_FALSE(image.enabled());
    EXPECT_EQ(paths.get("object:Gauge.Image.enabled"), false);
    paths.set("object:Score.Label.enabled", false);
    EXPECT_FALSE(label.enabled());
}

}  // namespace
}  // namespace av
