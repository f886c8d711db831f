// The parts of an aircraft's model that move: control surfaces after the
// stick, the propeller's blades giving way to a disc at speed; and the four
// aircraft templates, whose every drawn part must be found in its model.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "game/aircraft/Aircraft_Handle.h"
#include "game/aircraft/ControlSurface.h"
#include "game/aircraft/PropellerBlur.h"
#include "platform/core/world.h"
#include "platform/render/model_library.h"
#include "platform/scenes/template.h"

namespace {

// Aircraft_Handle::position is static and set by these tests, so the shared state is reset before
// and after them.
class MovingPartsTest : public ::testing::Test {
protected:
    MovingPartsTest() { av::reset_shared_state(); }
    ~MovingPartsTest() override { av::reset_shared_state(); }

    // At the default frame time 120 frames make two seconds, which the tests below use as time
    // enough to settle.
    void frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.step(seconds);
    }
    // Signed angle of a turn about `axis`, which must have unit length. The vector part along the
    // axis is the sine of half the angle and w its cosine, so atan2 gives the half angle with its
    // sign. The quaternion's own sign matters: a turn of 8 degrees reads as 8, its negated twin as
    // -352.
    static float angle_about(const glm::quat& q, const glm::vec3& axis) {
        return glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    }

    av::World world;
};

TEST_F(MovingPartsTest, AControlSurfaceSettlesAtItsShareOfTheStickAboutItsHinge) {
    av::SceneObject& o = world.create_object("AileronRight");
    o.transform().set_local_euler({0.0f, 10.0f, 0.0f});
    // Taken before the component is added. Multiplying by its inverse later leaves just the
    // deflection, in the surface's own resting frame.
    const glm::quat rest = o.transform().local_rotation();
    auto& surface = o.add_component<ControlSurface>();
    surface.roll = 18.0f;
    surface.pitch = -20.0f;
    surface.axis = {2.0f, 0.0f, 0.0f};  // normalised when used

    // The two shares add up: 18 * 1 + (-20) * 0.5 = 8 degrees.
    Aircraft_Handle::position = {1.0f, 0.5f};
    frames(1);
    const float first = angle_about(glm::inverse(rest) * o.transform().local_rotation(), {1, 0, 0});
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 8.0f);  // eased, not snapped
    frames(120);
    EXPECT_NEAR(angle_about(glm::inverse(rest) * o.transform().local_rotation(), {1, 0, 0}), 18.0f - 10.0f, 0.01f);

    Aircraft_Handle::position = {0.0f, 0.0f};
    frames(120);
    EXPECT_NEAR(std::abs(glm::dot(o.transform().local_rotation(), rest)), 1.0f, 1e-5f);  // back at rest

    // Set while the surface is back at rest, so full stick below must leave it there. A zero axis
    // cannot be normalised.
    surface.axis = glm::vec3(0.0f);  // no hinge: it stays where it is
    Aircraft_Handle::position = {1.0f, 1.0f};
    frames(10);
    EXPECT_NEAR(std::abs(glm::dot(o.transform().local_rotation(), rest)), 1.0f, 1e-5f);
}

TEST_F(MovingPartsTest, APropellerShowsItsBladesStandingAndItsDiscAtSpeed) {
    av::SceneObject& propeller = world.create_object("Propeller");
    av::SceneObject& blades = world.create_object("Blades", &propeller);
    av::SceneObject& disc = world.create_object("Disc", &propeller);
    propeller.add_component<PropellerBlur>().blur_speed = 8.0f;
    frames(2);
    EXPECT_TRUE(blades.active_self());
    EXPECT_FALSE(disc.active_self());

    // Moves the propeller by one frame's worth of travel and runs that frame, so the speed has to
    // be read from the change in position: 10 m/s is a step of about 0.167 m in 1/60 s.
    const auto move_at = [&](float metres_per_second) {
        propeller.transform().set_position(propeller.transform().position() + glm::vec3(0, 0, metres_per_second / 60.0f));
        frames(1);
    };
    move_at(10.0f);
    EXPECT_FALSE(blades.active_self());
    EXPECT_TRUE(disc.active_self());
    move_at(6.0f);  // slowed below blur_speed: the blades again
    EXPECT_TRUE(blades.active_self());
    EXPECT_FALSE(disc.active_self());
    move_at(10.0f);
    // With no time passing, distance over time has no value, so the choice made at 10 m/s has to
    // stand.
    world.set_time_scale(0.0f);  // paused: no speed to tell, as it was
    frames(3);
    EXPECT_TRUE(disc.active_self());
}

TEST(AircraftTemplates, EveryPartTheyDrawIsInTheirModel) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("aircraft " + std::to_string(i));
        const av::Template t = av::load_template("templates/aircraft_" + std::to_string(i) + ".json");
        std::set<std::string> drawn;
        // Takes itself as a parameter because a lambda cannot name itself. It must return void for
        // ASSERT_NE, whose failure leaves the current object and its children but lets the walk go
        // on with the siblings.
        const auto walk = [&](auto&& self, const nlohmann::json& o, const std::string& path) -> void {
            // A missing "components" or "children" key counts as an empty list, whereas at()
            // throws if a needed field is absent.
            for (const nlohmann::json& c : o.value("components", nlohmann::json::array())) {
                if (c.at("class") != "ModelRenderer") continue;
                const av::Model* model = av::find_model(c.at("fields").at("model").get<std::string>());
                ASSERT_NE(model, nullptr) << path;
                EXPECT_NE(model->find(c.at("fields").at("node").get<std::string>()), nullptr) << path;
                // Paths leave out the root's name, as the walk starts from an empty string. Being
                // a set, it holds an object with several renderers once.
                drawn.insert(path);
            }
            for (const nlohmann::json& child : o.value("children", nlohmann::json::array())) {
                self(self, child, path + "/" + child.at("name").get<std::string>());
            }
        };
        walk(walk, *t.document, "");
        for (const char* part : {"/Body/Fuselage", "/Body/WingLeft/AileronLeft", "/Body/Tailplane/Elevator",
                                 "/Body/Fin/Rudder", "/Body/GearNose", "/Body/Eye/Yoke"}) {
            EXPECT_TRUE(drawn.count(part)) << part;
        }
        // Checked in both directions: aircraft 3 must not draw any blades, the others must.
        EXPECT_EQ(drawn.count("/Propeller/Blades"), i != 3 ? 1u : 0u) << "a propeller on all but the jet";
    }
}

}  // namespace
