/*
 * Splits the work into a pure calculation and its application to the scene. pose() turns flight
 * readings into angles and a shift without touching any object, and on_frame() feeds it from the
 * flight controller and the level's fuel count. The results are applied to the rest poses stored
 * on the first frame, not to the current poses, so errors don't add up from frame to frame.
 */
#include "game/aircraft/FlightInstruments.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"

namespace {

// A reading that is not a number puts its part at its zero.
float clamped(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : low; }

// Clockwise as the pilot sees it: looking along +z, a positive turn about z is anticlockwise.
glm::quat turned(float clockwise_degrees) { return glm::angleAxis(glm::radians(-clockwise_degrees), glm::vec3(0, 0, 1)); }

}  // namespace

InstrumentPose FlightInstruments::pose(float kmh, float height, float fuel, float pitch, float bank) const {
    InstrumentPose p;
    // With the defaults, 150 km/h gives 150 degrees, and 400 km/h is held at 300.
    p.airspeed_degrees = clamped(kmh, 0.0f, airspeed_max_kmh) * airspeed_degrees_per_kmh;
    // There is no upper limit, so the needle can go round more than once: 250 m gives 450 degrees,
    // a turn and a quarter.
    p.altimeter_degrees = std::isfinite(height) ? std::max(height, 0.0f) * altimeter_degrees_per_metre : 0.0f;
    p.fuel_degrees = clamped(fuel, 0.0f, 1.0f) * fuel_sweep_degrees;
    p.card_bank_degrees = std::isfinite(bank) ? bank : 0.0f;
    const float travel = std::isfinite(pitch) ? pitch * attitude_metres_per_degree : 0.0f;
    // At the default scale the card reaches its 0.006 m stop at 12 degrees of pitch either way.
    p.card_travel = std::clamp(travel, -attitude_max_travel, attitude_max_travel);
    return p;
}

void FlightInstruments::on_first_frame() {
    // Must run before the first on_frame(), which turns each part from these poses. An unset part
    // keeps the identity pose.
    const auto rest = [](const av::Ref<av::SceneObject>& part, Rest& out) {
        if (part) out = {part->transform().local_position(), part->transform().local_rotation()};
    };
    rest(airspeed_needle, airspeed_rest_);
    rest(altimeter_needle, altimeter_rest_);
    rest(fuel_needle, fuel_rest_);
    rest(attitude_card, card_rest_);
}

void FlightInstruments::on_frame() {
    const HeliController* flight = aircraft.get();
    if (!flight) return;
    const Game_Manager* level = Game_Manager::instance.get();
    // Both counts are cast before dividing, so that part-full tanks keep their fraction.
    const float fuel = level ? static_cast<float>(level->fuel_index) / static_cast<float>(Game_Manager::full_tank) : 1.0f;
    const InstrumentPose p = pose(flight->speed_kmh(), flight->height(), fuel, flight->rot.x, flight->rot.z);

    const auto turn = [](const av::Ref<av::SceneObject>& needle, const Rest& rest, float degrees) {
        if (needle) needle->transform().set_local_rotation(rest.rotation * turned(degrees));
    };
    turn(airspeed_needle, airspeed_rest_, p.airspeed_degrees);
    turn(altimeter_needle, altimeter_rest_, p.altimeter_degrees);
    if (level) turn(fuel_needle, fuel_rest_, p.fuel_degrees);
    if (attitude_card) {
        // Against the aircraft's bank, which turns it about its nose anticlockwise for a positive angle.
        const glm::quat rotation = card_rest_.rotation * turned(p.card_bank_degrees);
        attitude_card->transform().set_local_rotation(rotation);
        // The shift is turned by the card's new rotation, so the card slides along its own y axis
        // even when banked.
        attitude_card->transform().set_local_position(card_rest_.position + rotation * glm::vec3(0.0f, p.card_travel, 0.0f));
    }
}

void FlightInstruments::bind(av::Binder<FlightInstruments>& b) {
    b.field("aircraft", &FlightInstruments::aircraft);
    b.field("airspeed_needle", &FlightInstruments::airspeed_needle);
    b.field("altimeter_needle", &FlightInstruments::altimeter_needle);
    b.field("fuel_needle", &FlightInstruments::fuel_needle);
    b.field("attitude_card", &FlightInstruments::attitude_card);
    b.field("airspeed_degrees_per_kmh", &FlightInstruments::airspeed_degrees_per_kmh);
    b.field("airspeed_max_kmh", &FlightInstruments::airspeed_max_kmh);
    b.field("altimeter_degrees_per_metre", &FlightInstruments::altimeter_degrees_per_metre);
    b.field("fuel_sweep_degrees", &FlightInstruments::fuel_sweep_degrees);
    b.field("attitude_metres_per_degree", &FlightInstruments::attitude_metres_per_degree);
    b.field("attitude_max_travel", &FlightInstruments::attitude_max_travel);
}

AV_REGISTER_COMPONENT(FlightInstruments)
