/*
 * Turns the pitch of the first live engine source into a power from 0 to 1 and derives the volume
 * of every layer from it. Each frame on_after_frame computes the targets, glides the stored gains
 * towards them and then writes them to the sources, copying the engine's play state and mute to
 * `power` and `wash`. The gains persist between frames, so each glide continues from the volume
 * last set.
 */
#include "game/sound/EngineLayers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace {

// Time constant of the glide: after 0.25 s a gain has covered about 63% of the way to a steady
// target.
constexpr float kGlideSeconds = 0.25f;
// The wash's playback rate at power 0 and 1: brighter as the propeller bites.
constexpr float kWashPitchIdle = 0.7f;
constexpr float kWashPitchFull = 1.3f;

float mix(float low, float high, float t) { return low + (high - low) * t; }

// A layer plays, pauses and stops as the engine does.
void follow_state(av::AudioSource& layer, const av::AudioSource& engine) {
    if (!layer.is_live()) return;
    if (engine.is_playing()) {
        // A paused layer is resumed, and play() is kept for one that is neither paused nor
        // playing, so it is not called again every frame.
        if (layer.is_paused()) {
            layer.un_pause();
        } else if (!layer.is_playing()) {
            layer.play();
        }
    } else if (engine.is_paused()) {
        layer.pause();
    } else {
        layer.stop();
    }
}

}  // namespace

float EngineLayers::power_of(float pitch) const {
    // An empty or reversed pitch range counts as power 0 instead of dividing by zero or a negative
    // span.
    if (!(full_pitch > idle_pitch)) return 0.0f;
    // The sign of the pitch is ignored. With the default range 0.3 to 1.8, a pitch of 1.05 gives
    // 0.75 / 1.5 = 0.5.
    return std::clamp((std::abs(pitch) - idle_pitch) / (full_pitch - idle_pitch), 0.0f, 1.0f);
}

av::AudioSource* EngineLayers::live_engine() const {
    for (const auto& engine : engines) {
        if (engine && engine->is_live()) return engine.get();
    }
    return nullptr;
}

void EngineLayers::on_after_frame() {
    av::AudioSource* engine = live_engine();
    // Without a live engine the layers keep their last state, and the jump to the targets waits
    // for the first frame that has one.
    if (!engine) return;
    const float pitch = engine->pitch();
    // Held (pitch 0): the engine stands still, and so does the wind it makes.
    const bool held = pitch == 0.0f;
    const float p = power_of(pitch);

    // The first frame starts at the targets; later ones glide towards them.
    const float glide = started_ ? 1.0f - std::exp(-world().dt() / kGlideSeconds) : 1.0f;
    started_ = true;
    // The exponential share makes the glide independent of the frame rate: at dt 0.025 each gain
    // covers about 9.5% of its remaining gap.
    auto towards = [glide](float& gain, float target) { gain += (target - gain) * glide; };
    towards(idle_gain_, mix(idle_volume_low, idle_volume_high, p));
    towards(power_gain_, mix(power_volume_low, power_volume_high, p));
    towards(wash_gain_, mix(wash_volume_low, wash_volume_high, p));
    towards(wind_gain_, held ? 0.0f : mix(wind_volume_low, wind_volume_high, p));

    engine->set_volume(idle_gain_);
    if (power) {
        follow_state(*power, *engine);
        power->set_mute(engine->is_muted());
        power->set_pitch(pitch);
        power->set_volume(power_gain_);
    }
    if (wash) {
        follow_state(*wash, *engine);
        wash->set_mute(engine->is_muted());
        // Power is 0 at pitch 0, which alone would leave the wash running at its idle rate of 0.7;
        // a held engine needs the explicit 0.
        wash->set_pitch(held ? 0.0f : mix(kWashPitchIdle, kWashPitchFull, p));
        wash->set_volume(wash_gain_);
    }
    for (const auto& wind : winds) {
        if (wind) wind->set_volume(wind_gain_);
    }
}

void EngineLayers::bind(av::Binder<EngineLayers>& b) {
    b.field("engines", &EngineLayers::engines);
    b.field("power", &EngineLayers::power);
    b.field("wash", &EngineLayers::wash);
    b.field("winds", &EngineLayers::winds);
    b.field("idle_pitch", &EngineLayers::idle_pitch);
    b.field("full_pitch", &EngineLayers::full_pitch);
    b.field("idle_volume_low", &EngineLayers::idle_volume_low);
    b.field("idle_volume_high", &EngineLayers::idle_volume_high);
    b.field("power_volume_low", &EngineLayers::power_volume_low);
    b.field("power_volume_high", &EngineLayers::power_volume_high);
    b.field("wash_volume_low", &EngineLayers::wash_volume_low);
    b.field("wash_volume_high", &EngineLayers::wash_volume_high);
    b.field("wind_volume_low", &EngineLayers::wind_volume_low);
    b.field("wind_volume_high", &EngineLayers::wind_volume_high);
}

AV_REGISTER_COMPONENT(EngineLayers)
