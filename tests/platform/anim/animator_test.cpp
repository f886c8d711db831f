/*
 * Checks that an Animator stores and returns bools, integers, floats, triggers and a state name,
 * first through its own methods and then by name through its class description. Values set by name
 * are read back with the C++ getters, so both ways must reach the same storage.
 */
#include "app/services.h"
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace av {
namespace {

TEST(AnimatorTest, ParametersAreKeptPerKind) {
    av::app::StandaloneWorld world;
    Animator& a = world.create_object("Bird").add_component<Animator>();
    // Parameters need no declaration: reading one that was never set gives false or zero.
    EXPECT_FALSE(a.get_bool("fly"));
    EXPECT_EQ(a.get_integer("fly"), 0);
    EXPECT_EQ(a.get_float("fly"), 0.0f);
    EXPECT_FALSE(a.is_trigger_set("fly"));

    a.set_bool("fly", true);
    a.set_integer("fly", 3);
    a.set_float("speed", 0.5f);
    a.set_trigger("land");
    EXPECT_TRUE(a.get_bool("fly"));
    EXPECT_EQ(a.get_integer("fly"), 3);
    EXPECT_EQ(a.get_float("speed"), 0.5f);
    // "fly" now exists as a bool and an integer, yet its float still reads 0, because the kinds do
    // not share names.
    EXPECT_EQ(a.get_float("fly"), 0.0f);
    EXPECT_TRUE(a.is_trigger_set("land"));
    a.reset_trigger("land");
    EXPECT_FALSE(a.is_trigger_set("land"));
}

TEST(AnimatorTest, StateAndOperationsByName) {
    av::app::StandaloneWorld world;
    Animator& a = world.create_object("Bird").add_component<Animator>();
    const ClassInfo& info = a.class_info();
    ASSERT_EQ(info.name, "Animator");
    // Setting a field or calling a method returns an error text, empty on success.
    ASSERT_EQ(info.find_field("state")->set(&a, "Glide", {}), "");
    EXPECT_EQ(a.state, "Glide");
    EXPECT_EQ(info.find_method("set_bool")->call(a, nlohmann::json::array({"open", true})), "");
    EXPECT_EQ(info.find_method("set_integer")->call(a, nlohmann::json::array({"lap", 2})), "");
    EXPECT_EQ(info.find_method("set_float")->call(a, nlohmann::json::array({"blend", 0.25})), "");
    EXPECT_EQ(info.find_method("set_trigger")->call(a, nlohmann::json::array({"go"})), "");
    EXPECT_TRUE(a.get_bool("open"));
    EXPECT_EQ(a.get_integer("lap"), 2);
    EXPECT_EQ(a.get_float("blend"), 0.25f);
    EXPECT_TRUE(a.is_trigger_set("go"));
}

}  // namespace
}  // namespace av
