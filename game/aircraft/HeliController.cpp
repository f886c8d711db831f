/*
 * Integrates the flight by hand: each frame the throttle and stick are eased into speed and
 * joyPos, these change rot and the position, and the height limits are applied last. Set-up resets
 * the state and starts named timers that fetch the body, sample the height, start the sound and
 * end the air start. The flight step reads the live height() for stall and shadows, but heightVal,
 * refreshed ten times a second, for bank and particles. Once is_stopped() is true the step only
 * silences the engine, while calculateHeight() makes no such check.
 */
#include "game/common/pref_keys.h"
#include "game/common/scene_objects.h"
#include "game/aircraft/HeliController.h"

#include <cmath>

#include "game/aircraft/Aircraft_Handle.h"
#include "game/aircraft/plane_activator.h"
#include "game/aircraft/rayCast.h"
#include "game/common/interpolation.h"
#include "game/common/number_format.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"

using game::lerp;
using game::lerp_angle;

using game::is_shown;
using game::set_active;

// Resets isGravity here because it is static and would otherwise carry over from the previous
// aircraft. Camera 0 is switched on to match camera_Index; the other cameras are left as the scene
// has them.
void HeliController::on_created() {
    player_numb = Store_Manager::plane_number;
    set_active(Speed_particles, false);
    isGravity = false;
    camera_Index = 0;
    if (!All_camera.empty() && All_camera[0]) All_camera[0]->set_enabled(true);
}

void HeliController::on_first_frame() {
    set_active(shadow_without_Wings, true);
    // An air start plays the gear animation and leaves the throttle as it is; a ground start puts
    // the throttle at zero so that the aircraft stands still.
    if (isFly) {
        play_Gear_anim();
        gear_anim = true;
    } else if (Throttle) {
        Throttle->set_value(0.0f);
    }
    islanded_Success = true;
    // Keeps the way the flight began, since fly_set_false() clears isFly a second later.
    set_if_Fly = isFly;
    car_animcomp.reset(Anim_Car ? Anim_Car->get_component<av::AnimationPlayer>() : nullptr);
    world().device().request_frame_rate(60);
    if (!isPlane_Max) isPlane_Exspeed = 1;
    if (counter_val) counter_val->set_enabled(false);
    isBoost = false;
    // The flight step writes rot back as the whole orientation, so it has to start from the placed
    // one or the aircraft would snap round on the first frame.
    rot = transform().local_euler();
    isPlane_hitted = false;
    // Until this timer fires, rig is whatever the scene bound; getComponent() then replaces it.
    invoke("getComponent", 0.1f);
    invoke_repeating("calculateHeight", 0.1f, 0.1f);
    spText.reset(speedText ? speedText->get_component<av::Label>() : nullptr);
    const std::string& scene = world().scenes().current_name();
    // These levels start the engine sound at once, the others after 2.5 seconds.
    if (scene == "Level2" || scene == "Level3" || scene == "Level4" || scene == "Level5") {
        startSound();
    } else {
        invoke("startSound", 2.5f);
    }
    game::pref::set(world().prefs(), game::pref::Failed, 0);
    angleVal = angleMeter;
    mov_status = false;
    invoke("fly_set_false", 1.0f);
    set_active(alert_for_Altitude, false);
    shadow_delay_once = false;
}

// Swaps in the first clip, if there is one, and unmutes the source. A negative health_Index leaves
// the audio untouched.
void HeliController::startSound() {
    if (game::pref::get(world().prefs(), game::pref::health_Index) < 0 || !engineAudio) return;
    if (!plane_audios.empty()) engineAudio->set_clip(plane_audios[0]);
    engineAudio->set_mute(false);
}

// A missing level controller counts as not playing, so the aircraft stays put without one.
bool HeliController::is_stopped() const {
    const Game_Manager* level = Game_Manager::instance.get();
    return Game_Manager::isFailed || mov_status || !(level && level->isPlaying) || Game_Manager::end_fuel_once;
}

// The body must stop being kinematic or gravity would not move it. Calling this again is harmless,
// which matters because the stall and water branches do so every frame. isGravity also lifts the
// ground floor in on_frame(), letting the aircraft fall below height 2.
void HeliController::switch_gravity_on() {
    if (rig) {
        rig->is_kinematic = false;
        rig->use_gravity = true;
    }
    isGravity = true;
}

void HeliController::on_frame() {
    const float dt = world().dt();
    const bool stopped = is_stopped();

    // Engine pitch: silent while stopped, else from the displayed speed.
    if (stopped) {
        if (engineAudio) engineAudio->set_pitch(0.0f);
    } else if (game::pref::get(world().prefs(), game::pref::health_Index) >= 0) {
        // displayV still holds the previous frame's value, as speedo() runs later in the step. A
        // speed of 0.5 gives 140 / 150, about 0.93; results of 0.1 or less are replaced by 0.3.
        Pitch_set = displayV / 150.0f;
        if (engineAudio) engineAudio->set_pitch(Pitch_set > 0.1f ? Pitch_set : 0.3f);
    }
    // Nothing flies while stopped (failed, landed, before play, held for fuel).
    if (stopped) return;

    // Speed follows the throttle times the boost factor, smoothed (fixed while starting in the air).
    const float throttle = Throttle ? Throttle->value() : 0.0f;
    // Closes about 20% of the gap per second, so the aircraft gathers speed slowly: from rest at
    // full throttle and boost 1, speed is about 0.18 after one second.
    speed = isFly ? 0.4f : lerp(speed, throttle * speedBoost, 0.2f * dt);

    // Engine sound target; aircraft 1 pulls its pitch towards it.
    speedForSound = (isBoost ? 1.0f : 0.95f) + speed / (isBoost ? 11.2f : 7.9f);
    if (player_numb == 1 && engineAudio) engineAudio->set_pitch(lerp(engineAudio->pitch(), speedForSound, dt));

    // A seagull strike gives one sideways nudge.
    if (isPlane_hitted) {
        // Clearing the flag limits a strike to one nudge. Above speed 0.5 the smoothing below
        // draws the value back to the stick; at lower speeds it stays.
        joyPos.x = 0.1f;
        isPlane_hitted = false;
    }

    // Stick smoothing: the stick counts only above speed 0.5.
    const glm::vec2 stick = Aircraft_Handle::position;
    // Runs in addition to the next block, so close to the ground at speed joyPos.y follows the
    // stick about twice as fast. At 0.5 or less neither runs and joyPos keeps its last value.
    if (speed > 0.6f && height() <= 3.0f) joyPos.y = lerp(joyPos.y, stick.y, dt);
    if (speed > 0.5f) {
        joyPos.y = lerp(joyPos.y, stick.y, dt);
        joyPos.x = lerp(joyPos.x, stick.x / 1.9f, dt);
    }

    // Wings open above speed 0.2 and close below it, with the matching ground shadow.
    if (speed > 0.2f) {
        // The two flags change together and act as one latch: both false means closed, both true
        // means open. Without it the clip would be started again every frame. The latch flips even
        // if the clip is missing. At exactly 0.2 neither branch runs, so the wings keep their
        // state.
        if (!WingsOpenAnim_once && !WingsCloseAnim_once) {
            if (car_animcomp && car_animcomp->has_clip("Wings_open")) {
                car_animcomp->clip("Wings_open").speed = 0.35f;
                car_animcomp->play("Wings_open");
            }
            WingsOpenAnim_once = true;
            WingsCloseAnim_once = true;
        }
        if (height() < shadow_height) {
            // The opposite swap is cancelled first, or a pending one could bring the closed shadow
            // back. The first swap after opening waits Delay_inopenwings; shadow_withWing() then
            // sets shadow_delay_once, and later ones are almost immediate.
            cancel_invoke("shadow_withoutWing");
            invoke("shadow_withWing", shadow_delay_once ? 0.001f : Delay_inopenwings);
        } else {
            invoke("off_bothshadows", 0.02f);
        }
    }
    if (speed < 0.2f) {
        if (WingsOpenAnim_once && WingsCloseAnim_once) {
            if (car_animcomp && car_animcomp->has_clip("Wings_close")) {
                car_animcomp->clip("Wings_close").speed = 0.5f;
                car_animcomp->play("Wings_close");
            }
            WingsOpenAnim_once = false;
            WingsCloseAnim_once = false;
            // Makes the next opening wait the full delay again.
            shadow_delay_once = false;
        }
        if (height() < shadow_height) {
            cancel_invoke("shadow_withWing");
            invoke("shadow_withoutWing", 1.0f);
        }
    }

    const float pitch_down = (static_cast<float>(bend_yAxis) + 5.0f) * 1.2f;
    // Stall: too slow in the air, the aircraft falls nose down.
    if (speed <= 0.1f && height() > 2.3f) {
        // Gravity does the falling while this branch adds a forward drift, 3 units a second at
        // isPlane_Exspeed 1. With bend_yAxis 10, pitch_down is 18 degrees. The stick step below
        // pulls rot.x back at half this rate, so with the stick centred and no water below the
        // nose settles near 12 degrees.
        switch_gravity_on();
        transform().translate({0.0f, 0.0f, 1.5f * static_cast<float>(isPlane_Exspeed) * dt * 2.0f});
        rot.x = lerp_angle(rot.x, pitch_down, 2.0f * dt);
        switch_cam();
    }
    // Sinking: too slow over water.
    if (speed <= 0.1f && rayCast::isWater) {
        // Height is not tested here, so above 2.3 over water this adds to the stall branch: both
        // drifts apply and the nose drops faster.
        switch_gravity_on();
        transform().translate({0.0f, 0.0f, 2.0f * static_cast<float>(isPlane_Exspeed) * dt * 10.0f});
        rot.x = lerp_angle(rot.x, pitch_down, 2.0f * dt);
    }
    // Pitch from the stick, then fly along the nose.
    const float authority = static_cast<float>(bend_yAxis) + (speed < 0.3f ? 0.0f : 5.0f);
    // Positive rot.x is nose down. With bend_yAxis 10, full stick aims for 10 degrees below speed
    // 0.3 and for 15 from there on.
    rot.x = lerp_angle(rot.x, joyPos.y * authority, dt);
    // Speed 1 covers 10 units a second at isPlane_Exspeed 1 and 50 at 5. The new rot is applied
    // further down, so this move still follows the previous frame's nose.
    transform().translate({0.0f, 0.0f, speed * static_cast<float>(isPlane_Exspeed) * dt * 10.0f});

    // Air particles above their height, at speed.
    const float threshold = particles_activation_height - air_activation;
    // With the default heights the threshold is 10 - 15 = -5, so speed alone decides in normal
    // flight. At exactly the threshold the particles stay as they are.
    if (speed < 0.3f) {
        if (is_shown(air_particles)) set_active(air_particles, false);
    } else if (heightVal > threshold && air_particles && !is_shown(air_particles)) {
        set_active(air_particles, true);
    } else if (heightVal < threshold && is_shown(air_particles)) {
        set_active(air_particles, false);
    }

    // Bank (clear of the ground only) and heading, both from the stick's x.
    if (heightVal > 2.2f) rot.z = lerp_angle(rot.z, joyPos.x * -25.0f, 2.0f * dt);
    // The target moves along with rot.y, which makes this a steady turn rate of 16 * joyPos.x *
    // speed degrees a second. Full stick settles at joyPos.x = 1 / 1.9, about 0.53, so speed 1
    // turns roughly 8.4 degrees a second.
    rot.y = lerp_angle(rot.y, rot.y + joyPos.x * speed * 8.0f, 2.0f * dt);

    // Attitude indicator.
    if (angleVal) {
        // For a turn about x alone this is the sine of half the angle: 15 degrees gives about
        // 0.13, which moves the indicator some 33 units. Without aircraft_obj it stays centred.
        const float qx = aircraft_obj ? glm::normalize(aircraft_obj->transform().local_rotation()).x : 0.0f;
        glm::vec3 p = angleVal->transform().local_position();
        p.y = 250.0f * qx;
        angleVal->transform().set_local_position(p);
        angleVal->transform().set_local_euler({0.0f, 0.0f, rot.z});
    }

    // The new orientation.
    transform().set_local_euler(rot);

    // Ceiling, and with the gear down over land the ground floor at height 2.
    glm::vec3 p = transform().position();
    // Has to follow the movement above, so that it corrects this frame's position. The ceiling
    // holds the aircraft just under transform_y_val, 149.999 for 150. The floor applies only
    // without gravity, with the gear down and away from water.
    if (p.y > 2.0f || isGravity) {
        if (p.y >= static_cast<float>(transform_y_val)) {
            p.y = static_cast<float>(transform_y_val) - 0.001f;
            transform().set_position(p);
        }
    } else if (isLandingGear && !rayCast::isWater) {
        p.y = 2.0f;
        transform().set_position(p);
    }

    // Speed read-out and needle.
    speedo();

    // Hold (the brake) and boost.
    const plane_activator* activator = plane_activator::instance.get();
    // Holding zeroes the boost factor, so the next frame's throttle target is zero as well and
    // speed falls on both counts. After release the factor climbs back gradually from zero. A
    // missing activator counts as not held.
    if (activator && activator->buttonHold) {
        speedBoost = 0.0f;
        speed = lerp(speed, 0.0f, dt);
        set_active(btnHold, true);
    } else {
        speedBoost = lerp(speedBoost, is_shown(x1Btn) ? 1.0f : 1.35f, 0.8f * dt);
        set_active(btnHold, false);
    }
}

// Worked example: speed 0.375 gives displayV 105, a read-out of 070 and a needle angle of 185 -
// 52.5 = 132.5 degrees. displayV is 1.5 times the km/h shown, and the engine pitch uses it too.
void HeliController::speedo() {
    displayV = speed * 280.0f;
    if (spText) spText->text = game::zero_padded(speed_kmh(), 3);
    if (uiNeedle) {
        const glm::quat q = uiNeedle->transform().rotation();
        uiNeedle->transform().set_euler({q.x, q.y, 185.0f - 0.5f * displayV});
    }
}

// The button objects are more than display: on_frame() eases speedBoost towards 1 or 1.35 by
// whether x1Btn is shown, not by isBoost. Both must change together, or the factor set here would
// drift back.
void HeliController::boostButton() {
    const bool was_on = isBoost;
    isBoost = !was_on;
    speedBoost = was_on ? 1.0f : 1.35f;
    set_active(x1Btn, was_on);
    set_active(xxBtn, !was_on);
}

// Steps to the next camera and wraps from the last to the first. The pass over the whole list also
// switches off a camera that switch_cam() turned on.
void HeliController::switchCamera() {
    if (All_camera.empty()) return;
    camera_Index = camera_Index + 1 >= static_cast<int>(All_camera.size()) ? 0 : camera_Index + 1;
    for (std::size_t i = 0; i < All_camera.size(); ++i) {
        av::Camera* camera = All_camera[i].get();
        if (static_cast<int>(i) != camera_Index) {
            if (camera) camera->set_enabled(false);
            continue;
        }
        button_click_sound();
        if (!camera) continue;
        camera->set_enabled(true);
        const bool main_view = camera->object().tag() == "MainCamera";
        // The two sources swap: the camera tagged MainCamera hears engineAudio, the other views
        // hear plane_fly.
        if (engineAudio) engineAudio->set_mute(!main_view);
        if (plane_fly) plane_fly->set_mute(main_view);
    }
}

// Shows the fourth camera without moving camera_Index, so switchCamera() goes on from the view
// chosen last. The stall branch calls this every frame, overriding a manual choice while the stall
// lasts.
void HeliController::switch_cam() {
    for (const auto& camera : All_camera) {
        if (camera) camera->set_enabled(false);
    }
    if (All_camera.size() > 3 && All_camera[3]) All_camera[3]->set_enabled(true);
}

// Ends the fixed speed of an air start; from then on speed eases from 0.4 towards the throttle.
void HeliController::fly_set_false() { isFly = false; }

void HeliController::getComponent() {
    rig.reset(aircraft_obj ? aircraft_obj->get_component<av::RigidBody>() : nullptr);
}

// heightVal is stored first because the particle test and the flight step rely on it; between
// calls it can lag behind height() by about a tenth of a second.
void HeliController::calculateHeight() {
    heightVal = height();
    update_gear_button(heightVal);
    const Game_Manager* level = Game_Manager::instance.get();
    const bool fuel_alert = level && level->alert_fuel && level->alert_fuel->active_in_hierarchy();
    set_active(Speed_particles, heightVal > particles_activation_height && speed > 0.6f && !Game_Manager::isPause && !fuel_alert);
    update_route_boundary();
}

void HeliController::shadow_withWing() {
    set_active(shadow_with_Wings, true);
    set_active(shadow_without_Wings, false);
    // Set only once the open shadow is really shown, so the opening delay applies until then.
    shadow_delay_once = true;
}

void HeliController::shadow_withoutWing() {
    set_active(shadow_with_Wings, false);
    set_active(shadow_without_Wings, true);
}

void HeliController::off_bothshadows() {
    // Without this a swap still waiting from lower down would show the shadow again after the
    // climb.
    cancel_invoke("shadow_withWing");
    set_active(shadow_with_Wings, false);
    set_active(shadow_without_Wings, false);
}

void HeliController::button_click_sound() {
    if (PlaySound* s = PlaySound::instance.get()) s->PlayButtonSound();
}

void HeliController::bind(av::Binder<HeliController>& b) {
    // These three are static, so every aircraft shares one value of each.
    b.shared("islanded_Success", &HeliController::islanded_Success);
    b.shared("isPlane_hitted", &HeliController::isPlane_hitted);
    b.shared("isGravity", &HeliController::isGravity);
    b.field("aircraft_obj", &HeliController::aircraft_obj);
    b.field("gearAnim", &HeliController::gearAnim);
    b.field("Anim_Car", &HeliController::Anim_Car);
    b.field("gearAnim2", &HeliController::gearAnim2);
    b.field("All_camera", &HeliController::All_camera);
    b.field("camera_Index", &HeliController::camera_Index);
    b.field("mCameraObj", &HeliController::mCameraObj);
    b.field("missionCompleteCamera", &HeliController::missionCompleteCamera);
    b.field("isPlane_Max", &HeliController::isPlane_Max);
    b.field("isPlane_Exspeed", &HeliController::isPlane_Exspeed);
    b.field("transform_y_val", &HeliController::transform_y_val);
    b.field("gear_hide_height", &HeliController::gear_hide_height);
    b.field("bend_yAxis", &HeliController::bend_yAxis);
    b.field("rot", &HeliController::rot);
    b.field("speed", &HeliController::speed);
    b.field("Throttle", &HeliController::Throttle);
    b.field("engineAudio", &HeliController::engineAudio);
    b.field("rig", &HeliController::rig);
    b.field("heightVal", &HeliController::heightVal);
    b.field("x1Btn", &HeliController::x1Btn);
    b.field("xxBtn", &HeliController::xxBtn);
    b.field("btnHold", &HeliController::btnHold);
    b.field("isBoost", &HeliController::isBoost);
    b.field("speedBoost", &HeliController::speedBoost);
    b.field("displayV", &HeliController::displayV);
    b.field("speedText", &HeliController::speedText);
    b.field("spText", &HeliController::spText);
    b.field("uiNeedle", &HeliController::uiNeedle);
    b.field("brakeObj", &HeliController::brakeObj);
    b.field("speedForSound", &HeliController::speedForSound);
    b.field("joyPos", &HeliController::joyPos);
    b.field("count_down", &HeliController::count_down);
    b.field("WingsOpenAnim_once", &HeliController::WingsOpenAnim_once);
    b.field("WingsCloseAnim_once", &HeliController::WingsCloseAnim_once);
    b.field("landingGear", &HeliController::landingGear);
    b.field("landingGearPressed", &HeliController::landingGearPressed);
    b.field("landingGearUnpressed", &HeliController::landingGearUnpressed);
    b.field("landingGearUnpressed_txt", &HeliController::landingGearUnpressed_txt);
    b.field("isLandingGear", &HeliController::isLandingGear);
    b.field("gear_anim", &HeliController::gear_anim);
    b.field("center_object", &HeliController::center_object);
    b.field("player_center_object", &HeliController::player_center_object);
    b.field("boundry_val", &HeliController::boundry_val);
    b.field("route_boundary", &HeliController::route_boundary);
    b.field("boundry_alarming", &HeliController::boundry_alarming);
    b.field("counter_val", &HeliController::counter_val);
    b.field("angleMeter", &HeliController::angleMeter);
    b.field("angleVal", &HeliController::angleVal);
    b.field("mov_status", &HeliController::mov_status);
    b.field("anim_Gear_btn", &HeliController::anim_Gear_btn);
    b.field("landing_Gear_btn_anim", &HeliController::landing_Gear_btn_anim);
    b.field("anim_Brake_btn", &HeliController::anim_Brake_btn);
    b.field("brake_btn_down_check", &HeliController::brake_btn_down_check);
    b.field("brake_btn_up_check", &HeliController::brake_btn_up_check);
    b.field("isFly", &HeliController::isFly);
    b.field("set_if_Fly", &HeliController::set_if_Fly);
    b.field("plane_fly", &HeliController::plane_fly);
    b.field("plane_audios", &HeliController::plane_audios);
    b.field("alert_for_route", &HeliController::alert_for_route);
    b.field("counter_text", &HeliController::counter_text);
    b.field("alert_for_Altitude", &HeliController::alert_for_Altitude);
    b.field("player_numb", &HeliController::player_numb);
    b.field("Speed_particles", &HeliController::Speed_particles);
    b.field("particles_activation_height", &HeliController::particles_activation_height);
    b.field("air_activation", &HeliController::air_activation);
    b.field("air_particles", &HeliController::air_particles);
    b.field("car_animcomp", &HeliController::car_animcomp);
    b.field("shadow_without_Wings", &HeliController::shadow_without_Wings);
    b.field("shadow_with_Wings", &HeliController::shadow_with_Wings);
    b.field("Pitch_set", &HeliController::Pitch_set);
    b.field("shadow_delay_once", &HeliController::shadow_delay_once);
    b.field("Delay_inopenwings", &HeliController::Delay_inopenwings);
    b.field("shadow_height", &HeliController::shadow_height);
    // The names passed to invoke(), invoke_repeating() and cancel_invoke() match these strings;
    // rename a method in both places, since the compiler won't notice a mismatch.
    b.method("calculateHeight", &HeliController::calculateHeight);
    b.method("speedo", &HeliController::speedo);
    b.method("boostButton", &HeliController::boostButton);
    b.method("switchCamera", &HeliController::switchCamera);
    b.method("switch_cam", &HeliController::switch_cam);
    b.method("startSound", &HeliController::startSound);
    b.method("fly_set_false", &HeliController::fly_set_false);
    b.method("getComponent", &HeliController::getComponent);
    b.method("shadow_withWing", &HeliController::shadow_withWing);
    b.method("shadow_withoutWing", &HeliController::shadow_withoutWing);
    b.method("off_bothshadows", &HeliController::off_bothshadows);
    b.method("button_click_sound", &HeliController::button_click_sound);
    b.method("landingDownGear", &HeliController::landingDownGear);
    b.method("play_Gear_anim", &HeliController::play_Gear_anim);
    b.method("stopAnim", &HeliController::stopAnim);
    b.method("landing_Gear_btn_down", &HeliController::landing_Gear_btn_down);
    b.method("landingGear_false", &HeliController::landingGear_false);
    b.method("play_blink", &HeliController::play_blink);
    b.method("brake_btn_up", &HeliController::brake_btn_up);
    b.method("brake_btn_down", &HeliController::brake_btn_down);
    b.method("brakeObj_false", &HeliController::brakeObj_false);
    b.method("comp", &HeliController::comp);
    b.method("exceedLimit", &HeliController::exceedLimit);
    b.method("boundry_timer", &HeliController::boundry_timer);
    b.method("planecontroller_destroy", &HeliController::planecontroller_destroy);
    b.method("fuel_end_force", &HeliController::fuel_end_force);
    b.method("reloadScene", &HeliController::reloadScene);
    b.method("gearRise_Anim", &HeliController::gearRise_Anim);
}

AV_REGISTER_COMPONENT(HeliController)
