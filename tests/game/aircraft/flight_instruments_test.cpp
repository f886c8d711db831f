// The cockpit's instruments: where each reading puts its needle or the
// horizon card (scales, stops, readings that are not numbers), and the
// needles turned on the panel as the pilot sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "app/services.h"
#include "game/aircraft/FlightInstruments.h"
#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FlightInstruments, EachReadingMovesItsPartOnItsScaleUpToItsStops) {
    const FlightInstruments scales;  // 1 degree a km/h to 300, 1.8 a metre, 90 for a full tank, 0.5 mm a degree to 6 mm
    struct Case {
        const char* what;
        float kmh, height, fuel, pitch, bank;
        InstrumentPose expected;
    };
    const Case cases[] = {
        {"standing", 0, 0, 1, 0, 0, {0, 0, 90, 0, 0}},
        {"climbing in a right turn", 150, 100, 0.5f, -8, -20, {150, 180, 45, -20, -0.004f}},
        {"past the stops", 400, 250, 2, 30, 200, {300, 450, 90, 200, 0.006f}},
        {"below them", -20, -5, -1, -30, 0, {0, 0, 0, 0, -0.006f}},
        {"readings that are not numbers", kNaN, kNaN, kNaN, kNaN, kNaN, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstrumentPose p = scales.pose(c.kmh, c.height, c.fuel, c.pitch, c.bank);
        EXPECT_FLOAT_EQ(p.airspeed_degrees, c.expected.airspeed_degrees);
        EXPECT_FLOAT_EQ(p.altimeter_degrees, c.expected.altimeter_degrees);
        EXPECT_FLOAT_EQ(p.fuel_degrees, c.expected.fuel_degrees);
        EXPECT_FLOAT_EQ(p.card_bank_degrees, c.expected.card_bank_degrees);
        EXPECT_NEAR(p.card_travel, c.expected.card_travel, 1e-7f);
    }
}

class FlightInstrumentsOnThePanel : public ::testing::Test {
protected:
    FlightInstrumentsOnThePanel() {
        av::reset_shared_state();
        aircraft = &world.create_object("Plane").add_component<HeliController>();
        aircraft->set_enabled(false);  // its fields stand for a flight
        av::SceneObject& panel = world.create_object("Panel", &aircraft->object());
        instruments = &panel.add_component<FlightInstruments>();
        instruments->aircraft = aircraft;
        instruments->airspeed_needle = &world.create_object("AirspeedNeedle", &panel);
        instruments->fuel_needle = &world.create_object("FuelNeedle", &panel);
        card = &world.create_object("AttitudeCard", &panel);
        card->transform().set_local_position({0.1f, 0.2f, 0.3f});
        instruments->attitude_card = card;
    }
    ~FlightInstrumentsOnThePanel() override { av::reset_shared_state(); }

    /// Where a part's needle, modelled pointing up its y axis, points now.
    static glm::vec3 pointing(const av::Ref<av::SceneObject>& part) { return part->transform().local_rotation() * glm::vec3(0, 1, 0); }

    av::app::StandaloneWorld world;
    HeliController* aircraft = nullptr;
    FlightInstruments* instruments = nullptr;
    av::SceneObject* card = nullptr;
};

TEST_F(FlightInstrumentsOnThePanel, NeedlesTurnClockwiseAndTheCardKeepsTheHorizonLevel) {
    aircraft->speed = 0.75f;  // 140 km/h on the HUD
    aircraft->rot = {-10.0f, 0.0f, -20.0f};  // nose up, banked right
    world.step(1.0f / 60.0f);

    // Clockwise from twelve o'clock as the pilot sees it: towards +x (right), then down.
    const float a = glm::radians(140.0f);
    const glm::vec3 airspeed = pointing(instruments->airspeed_needle);
    EXPECT_NEAR(airspeed.x, std::sin(a), 1e-4f);
    EXPECT_NEAR(airspeed.y, std::cos(a), 1e-4f);
    EXPECT_NEAR(airspeed.z, 0.0f, 1e-5f);
    // Without a level controller the fuel gauge is left as it is.
    EXPECT_NEAR(pointing(instruments->fuel_needle).y, 1.0f, 1e-5f);

    // Banked right, the world's horizon rises to the right; the nose up, it drops.
    const glm::quat card_turn = card->transform().local_rotation();
    const glm::vec3 right = card_turn * glm::vec3(1, 0, 0);
    EXPECT_NEAR(right.x, std::cos(glm::radians(20.0f)), 1e-4f);
    EXPECT_NEAR(right.y, std::sin(glm::radians(20.0f)), 1e-4f);
    const glm::vec3 shift = card->transform().local_position() - glm::vec3(0.1f, 0.2f, 0.3f);
    EXPECT_NEAR(glm::length(shift), 0.005f, 1e-5f);
    EXPECT_LT(glm::dot(shift, card_turn * glm::vec3(0, 1, 0)), 0.0f);

    Game_Manager& level = world.create_object("GameManager").add_component<Game_Manager>();
    level.set_enabled(false);
    level.fuel_index = 0;  // empty: the needle on E, its rest
    world.step(1.0f / 60.0f);
    EXPECT_NEAR(pointing(instruments->fuel_needle).y, 1.0f, 1e-5f);
    level.fuel_index = Game_Manager::full_tank;
    world.step(1.0f / 60.0f);
    EXPECT_NEAR(pointing(instruments->fuel_needle).x, std::sin(glm::radians(90.0f)), 1e-4f);
}

}  // namespace
