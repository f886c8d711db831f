/*
 * Watches the flown aircraft every frame and turns changes in its state into one-shots, and its
 * current state into the volume, pitch and mute of two loops. Touchdown and bird strike depend on
 * what earlier frames saw, kept in flying_ and strike_seen_, while the loops are set afresh from
 * height and speed each time.
 */
#include "game/sound/FlightSounds.h"

#include <algorithm>

#include "game/aircraft/collisionDetect.h"
#include "game/aircraft/rayCast.h"
#include "game/sound/PlaySound.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

// Below this speed a wheel on the ground stands still.
constexpr float kRollingSpeed = 0.02f;
// The rolling loop's playback rate standing and at a speed of 1.
constexpr float kRollingPitchSlow = 0.8f;
constexpr float kRollingPitchFast = 1.2f;

}  // namespace

// The first live controller in list order wins; null means that nothing is being flown.
HeliController* FlightSounds::flown() const {
    for (const auto& plane : aircraft) {
        if (plane && plane->is_live()) return plane.get();
    }
    return nullptr;
}

void FlightSounds::play(const av::AudioClip& clip, const HeliController& plane) const {
    if (PlaySound* player = PlaySound::instance.get()) player->PlayClipAtPoint(clip, plane.transform().position(), 1.0f);
}

void FlightSounds::on_frame() {
    HeliController* plane = flown();
    // Another aircraft starts as not flying, so the height of the previous one cannot cause a
    // touchdown. followed_ is only compared, never dereferenced.
    if (plane != followed_) {
        followed_ = plane;
        flying_ = false;
    }
    const collisionDetect* crash = plane ? plane->object().get_component<collisionDetect>() : nullptr;
    const bool crashed = crash && crash->planeCrash;
    const bool stopped = !plane || plane->is_stopped() || crashed;
    const float height = plane ? plane->height() : 0.0f;
    // Over water the aircraft sinks through the ground's height: that is no touchdown.
    const bool on_ground = height <= ground_height && !rayCast::isWater;

    // The flag stays up while the controller stands still: a strike is its rise.
    if (plane && HeliController::isPlane_hitted && !strike_seen_) play(bird_strike, *plane);
    // Updated even when nothing is flown, so a flag already up when an aircraft goes live makes no
    // sound.
    strike_seen_ = HeliController::isPlane_hitted;
    if (plane && !stopped) {
        // Heights between the two limits change nothing: with the defaults, a bounce from 2.05 to
        // 2.5 and back is silent, while a climb past 3.0 arms the next touchdown.
        if (height > airborne_height) {
            flying_ = true;
        } else if (on_ground && flying_) {
            flying_ = false;
            play(touchdown, *plane);
        }
    }

    const float speed = plane ? std::max(plane->speed, 0.0f) : 0.0f;
    if (rolling) {
        // At speed 0.5 with the default volume the loop plays at 0.3 and pitch 1.0; above a speed
        // of 1 both stop rising.
        const bool rolls = !stopped && on_ground && speed > kRollingSpeed;
        const float s = std::min(speed, 1.0f);
        rolling->set_volume(rolls ? rolling_volume * s : 0.0f);
        rolling->set_pitch(kRollingPitchSlow + (kRollingPitchFast - kRollingPitchSlow) * s);
    }
    if (stall_warning) {
        // The height test also mutes the warning low over water, where on_ground is false.
        stall_warning->set_mute(stopped || on_ground || height <= airborne_height || speed >= stall_speed);
    }
}

void FlightSounds::bind(av::Binder<FlightSounds>& b) {
    b.field("aircraft", &FlightSounds::aircraft);
    b.field("rolling", &FlightSounds::rolling);
    b.field("stall_warning", &FlightSounds::stall_warning);
    b.field("touchdown", &FlightSounds::touchdown);
    b.field("bird_strike", &FlightSounds::bird_strike);
    b.field("ground_height", &FlightSounds::ground_height);
    b.field("airborne_height", &FlightSounds::airborne_height);
    b.field("stall_speed", &FlightSounds::stall_speed);
    b.field("rolling_volume", &FlightSounds::rolling_volume);
}

AV_REGISTER_COMPONENT(FlightSounds)
