#pragma once
// The engine as the player hears it. The aircraft's engine source plays the
// low idle loop; the flight controller sets its pitch from the speed and
// mutes it in the outside views. Over it this component lays, from the
// engine's pitch (the one measure of speed and throttle every aircraft gives):
//   - `power`, a high loop at the engine's pitch, crossfaded in as the pitch
//     rises while the idle loop gives way;
//   - `wash`, the propeller's wash, louder and brighter with speed;
//   - `winds`, louder with speed: the wind heard from the cockpit and the
//     aircraft's own, heard in the outside views.
// `power` and `wash` follow the engine source: they play, pause and stop with
// it, share its mute and hold where it holds (pitch 0). The winds are left to
// their own group (the sound player's flight sources) and to the camera
// switch's mutes; only their volume is set here.
// Volumes glide (a quarter of a second), so a step in the pitch never clicks.
//
// Runs after the frame's updates, so it hears this frame's pitch.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

class EngineLayers : public av::Component {
public:
    /// The engine sources of the scene's aircraft; the first live one is followed.
    std::vector<av::Ref<av::AudioSource>> engines;
    av::Ref<av::AudioSource> power;
    av::Ref<av::AudioSource> wash;
    std::vector<av::Ref<av::AudioSource>> winds;
    /// The engine's pitch at rest and at full speed: power 0 and 1.
    float idle_pitch = 0.3f;
    float full_pitch = 1.8f;
    /// Volumes (0..1) at power 0 and at power 1.
    float idle_volume_low = 0.4f, idle_volume_high = 0.2f;
    float power_volume_low = 0.0f, power_volume_high = 0.45f;
    float wash_volume_low = 0.04f, wash_volume_high = 0.4f;
    float wind_volume_low = 0.0f, wind_volume_high = 0.35f;

    /// 0 at idle_pitch (or below), 1 at full_pitch (or above).
    float power_of(float pitch) const;

    void on_after_frame() override;

    static void bind(av::Binder<EngineLayers>& b);

private:
    av::AudioSource* live_engine() const;

    bool started_ = false;
    float idle_gain_ = 0.0f;  // the volumes being glided
    float power_gain_ = 0.0f;
    float wash_gain_ = 0.0f;
    float wind_gain_ = 0.0f;
};
