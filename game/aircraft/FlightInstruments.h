#pragma once
// The cockpit's instruments: turns the needles of the airspeed indicator,
// altimeter and fuel gauge, and moves the attitude indicator's horizon card,
// after the flight of `aircraft` as the HUD reads it: the speed in km/h, the
// height, the fuel marks left, pitch and bank. Each part moves from its rest
// pose on the first frame (a needle rests on its dial's zero) about its local
// z axis, the dial's axis towards the nose: needles clockwise as the pilot
// sees them, the card against the bank so that its horizon stays level with
// the world's, and down as the nose rises. A part not set stays still; so do
// all when `aircraft` is not, and the fuel needle without a level controller.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class HeliController;

/// Where the flight puts the instruments' parts, from their rest poses.
struct InstrumentPose {
    float airspeed_degrees = 0.0f;   // clockwise from zero
    float altimeter_degrees = 0.0f;  // clockwise from zero, whole turns included
    float fuel_degrees = 0.0f;       // clockwise from empty
    float card_bank_degrees = 0.0f;  // the card's turn about the dial's axis
    float card_travel = 0.0f;        // the card's shift up its own y axis (m)
};

class FlightInstruments : public av::Component {
public:
    av::Ref<HeliController> aircraft;
    av::Ref<av::SceneObject> airspeed_needle;
    av::Ref<av::SceneObject> altimeter_needle;
    av::Ref<av::SceneObject> fuel_needle;
    av::Ref<av::SceneObject> attitude_card;
    float airspeed_degrees_per_kmh = 1.0f;
    float airspeed_max_kmh = 300.0f;           // the needle stops at the end of the scale
    float altimeter_degrees_per_metre = 1.8f;  // below 0 m the needle rests on zero
    float fuel_sweep_degrees = 90.0f;          // empty to full
    float attitude_metres_per_degree = 0.0005f;  // card travel per degree of pitch (m)
    float attitude_max_travel = 0.006f;          // as far as the card shows behind its bezel (m)

    /// The parts' pose for a flight at `kmh`, `height` (m), `fuel` (0 empty .. 1 full),
    /// `pitch` and `bank` (the aircraft's x and z Euler angles, degrees).
    InstrumentPose pose(float kmh, float height, float fuel, float pitch, float bank) const;

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<FlightInstruments>& b);

private:
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Rest airspeed_rest_, altimeter_rest_, fuel_rest_, card_rest_;
};
