#pragma once
// The sounds of a flight that no other component plays, from what the flown
// aircraft does (the first of `aircraft` whose controller is live):
//   - touchdown: coming down onto the ground (to `ground_height` or below)
//     after flying (above `airborne_height`), not in a crash: `touchdown` once;
//   - rolling: on the ground and moving, the `rolling` loop, louder and
//     higher with the speed;
//   - stall warning: in the air with the speed below `stall_speed`, the
//     `stall_warning` loop is unmuted until the speed comes back or the
//     flight stops;
//   - bird strike: `bird_strike` once.
// Crashes sound from the crash handler alone: an explosion on terrain, and
// nothing on water.
// One-shots go through the sound player (PlaySound), so they play only
// while effects are on; the two loops belong to its aircraft sources, which
// its switch starts and pauses, and only their volume and mute are set here.
//
// Runs in the frame step, before the aircraft controller's (which goes live
// only when the level controller enables it, after the scene's start): that
// is where it sees a bird strike before the controller clears the flag.

#include <vector>

#include "game/aircraft/HeliController.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

class FlightSounds : public av::Component {
public:
    std::vector<av::Ref<HeliController>> aircraft;
    av::Ref<av::AudioSource> rolling;
    av::Ref<av::AudioSource> stall_warning;
    av::AudioClip touchdown;
    av::AudioClip bird_strike;
    /// World heights (y) of an aircraft standing on the ground and of one flying.
    float ground_height = 2.05f;
    float airborne_height = 3.0f;
    /// The controller's speed (0..1.35) below which a flying aircraft is warned of a stall.
    float stall_speed = 0.25f;
    /// The rolling loop's volume at a speed of 1.
    float rolling_volume = 0.6f;

    void on_frame() override;

    static void bind(av::Binder<FlightSounds>& b);

private:
    HeliController* flown() const;
    void play(const av::AudioClip& clip, const HeliController& plane) const;

    const HeliController* followed_ = nullptr;  // the aircraft the state below belongs to
    bool flying_ = false;
    bool strike_seen_ = false;  // the strike flag as last seen
};
