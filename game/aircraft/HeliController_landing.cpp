// The landing side of the flight controller: the gear button by height, the
// gear clips per aircraft, the brake button, the trigger zones ("box_Trig",
// "landstay") and the route boundary.

#include <glm/geometric.hpp>

#include "game/common/scene_objects.h"
#include "game/aircraft/HeliController.h"
#include "game/aircraft/rayCast.h"
#include "game/common/number_format.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

using game::is_shown;
using game::set_active;

namespace {

// Turns height, trigger contacts and distance into landing controls, warnings and the end of the
// flight. update_gear_button drives the gear and brake buttons through paired show and hide
// methods, whose flags make repeated calls harmless. landingDownGear flips isLandingGear, on which
// the brake button and the touchdown sound depend, and stays locked through gear_anim until
// stopAnim runs. Delayed steps are scheduled by name through invoke, so those strings must match
// the method names. The outcome is handed on through the class-wide flags of Game_Manager.
PlaySound* sound() { return PlaySound::instance.get(); }

/// Plays a clip forwards (speed 1) or backwards from its end (speed −1).
void play_clip(av::AnimationPlayer* player, const char* clip_name, bool backwards, bool exclusive) {
    if (!player || !player->has_clip(clip_name)) return;
    av::AnimationClip& clip = player->clip(clip_name);
    // The speed stays on the clip, and one clip can serve both directions, so it is set for
    // forward play too.
    clip.speed = backwards ? -1.0f : 1.0f;
    // At time 0 a clip running backwards would have nothing left to play.
    if (backwards) clip.set_time(clip.length);
    if (exclusive) {
        player->play_exclusive(clip_name);
    } else {
        player->play(clip_name);
    }
}

// The gear clips of each aircraft: which player, and the clip raised and lowered.
struct GearClips {
    bool first_player;  // gearAnim, else gearAnim2
    const char* raise;
    const char* lower;
    bool lower_backwards;
};

// Indices 0, 2, 3 and 4 use one clip for both movements and lower the gear by running it
// backwards; index 1 has two separate clips. Any other index gives null, which callers must check.
// The entries are static, so the pointer stays valid.
const GearClips* gear_clips_for(int aircraft) {
    static const GearClips aircraft1{true, "GearRaise", "ladingGear", false};
    static const GearClips boeing_landing{false, "Boing_landing", "Boing_landing", true};
    static const GearClips boeing737{false, "Boeing 737_landing", "Boeing 737_landing", true};
    static const GearClips standard{false, "aircraft_landing_Gear", "aircraft_landing_Gear", true};
    switch (aircraft) {
        case 0:
        case 2: return &standard;
        case 1: return &aircraft1;
        case 3: return &boeing_landing;
        case 4: return &boeing737;
        default: return nullptr;
    }
}

}  // namespace

// Works in height bands: below 4 the gear button goes away, from 4 up to gear_hide_height it may
// appear, and from there upwards it goes away again.
void HeliController::update_gear_button(float h) {
    if (h < static_cast<float>(gear_hide_height)) {
        if (h < 4.0f) {
            if (is_shown(landingGear)) landing_Gear_btn_down();
        } else if (landingGear && !is_shown(landingGear) && gear_anim && !isGravity) {
            play_clip(anim_Gear_btn.get(), "landing_gear_btn", false, false);
            set_active(landingGear, true);
            landing_Gear_btn_anim = true;
            invoke("play_blink", 1.0f);
            // Done once, when the button first appears: the pressed look is the one
            // landingDownGear gives a lowered gear.
            if (!set_if_Fly) {
                set_if_Fly = true;
                set_active(landingGearPressed, true);
                set_active(landingGearUnpressed, false);
                set_active(landingGearUnpressed_txt, false);
            }
        }
        // The brake button changes only with the gear down. At exactly 2.1, or lower over water,
        // neither call is made and the button keeps its state.
        if (isLandingGear) {
            if (h < 2.1f && !rayCast::isWater) {
                brake_btn_up();
            } else if (h > 2.1f) {
                brake_btn_down();
            }
        }
        set_active(alert_for_Altitude, false);
    } else if (is_shown(landingGear)) {
        landing_Gear_btn_down();
    }
}

void HeliController::landing_Gear_btn_down() {
    // The button stays shown for another second while its clip runs backwards; without this flag,
    // calls during that second would restart the clip.
    if (!landing_Gear_btn_anim) return;
    landing_Gear_btn_anim = false;
    play_clip(anim_Gear_btn.get(), "landing_gear_btn", true, false);
    invoke("landingGear_false", 1.0f);
}

void HeliController::landingGear_false() { set_active(landingGear, false); }

void HeliController::play_blink() {
    if (anim_Gear_btn) anim_Gear_btn->play("landing_gear_btn_blink");
}

// The two check flags hand over to each other: showing arms hiding and hiding arms showing, so
// repeated calls at the same height play the clip once.
void HeliController::brake_btn_up() {
    if (!brake_btn_up_check) return;
    brake_btn_up_check = false;
    play_clip(anim_Brake_btn.get(), "brake_anim", false, false);
    set_active(brakeObj, true);
    brake_btn_down_check = true;
}

void HeliController::brake_btn_down() {
    if (!brake_btn_down_check) return;
    brake_btn_down_check = false;
    brake_btn_up_check = true;
    play_clip(anim_Brake_btn.get(), "brake_anim", true, false);
    // Hiding the object at once would cut off the reversed clip.
    invoke("brakeObj_false", 0.67f);
}

void HeliController::brakeObj_false() { set_active(brakeObj, false); }

void HeliController::landingDownGear() {
    // Read before the lock is tested, so even an ignored press refreshes the index that
    // gearRise_Anim and play_Gear_anim use.
    player_numb = Store_Manager::plane_number;
    if (!gear_anim) return;
    isLandingGear = !isLandingGear;
    button_click_sound();
    if (isLandingGear) {
        if (PlaySound* s = sound()) s->PlayGearOutSound();
        set_active(landingGearPressed, true);
        gearRise_Anim(false, true);
        gear_anim = false;
        set_active(landingGearUnpressed, false);
        set_active(landingGearUnpressed_txt, false);
    } else {
        if (PlaySound* s = sound()) s->PlayGearInSound();
        set_active(landingGearPressed, false);
        set_active(landingGearUnpressed, true);
        set_active(landingGearUnpressed_txt, true);
        gearRise_Anim(true, false);
        set_active(brakeObj, false);
        gear_anim = false;
    }
}

void HeliController::gearRise_Anim(bool gearUp, bool land) {
    const GearClips* clips = gear_clips_for(player_numb);
    av::AnimationPlayer* player = clips ? (clips->first_player ? gearAnim.get() : gearAnim2.get()) : nullptr;
    if (gearUp) {
        if (clips) {
            play_clip(player, clips->raise, false, true);
            if (player_numb == 3) av::log().write("Boing_landing up");
        }
        // Scheduled even for an aircraft without clips; otherwise gear_anim would stay false and
        // landingDownGear would ignore further presses.
        invoke("stopAnim", 6.5f);
    }
    if (land) {
        if (clips) {
            play_clip(player, clips->lower, clips->lower_backwards, true);
            if (player_numb == 3) av::log().write("Boing_landing land");
        }
        invoke("stopAnim", 6.5f);
    }
}

void HeliController::play_Gear_anim() {
    const GearClips* clips = gear_clips_for(player_numb);
    if (!clips) return;
    av::AnimationPlayer* player = clips->first_player ? gearAnim.get() : gearAnim2.get();
    if (!player || !player->has_clip(clips->raise)) return;
    // Raises the gear almost at once: a 5 s clip would take 0.1 s. play_clip sets the speed again,
    // so later movements run at normal pace.
    player->clip(clips->raise).speed = 50.0f;
    player->play(clips->raise);
}

void HeliController::stopAnim() { gear_anim = true; }

void HeliController::on_trigger_enter(av::SceneObject& other) {
    if (other.tag() == "box_Trig") {
        set_active(alert_for_route, true);
        if (PlaySound* s = sound()) s->PlayOutOfRouteSound();
    } else if (other.tag() == "landstay" && isLandingGear) {
        if (PlaySound* s = sound()) s->PlayBrakeSound();
    }
}

void HeliController::on_trigger_stay(av::SceneObject& other) {
    if (other.tag() == "landstay" && speed <= 0.1f && islanded_Success) {
        // Cleared at once, because the aircraft goes on standing in the zone and would otherwise
        // complete the landing again.
        islanded_Success = false;
        if (PlaySound* s = sound()) s->PlayLandedSuccessfullySound();
        for (const auto& camera : All_camera) {
            if (camera) camera->set_enabled(false);
        }
        if (missionCompleteCamera) {
            // Enabled after the loop, so it ends up on even if All_camera lists it too.
            missionCompleteCamera->set_enabled(true);
            missionCompleteCamera->object().set_parent(nullptr, true);
        }
        invoke("comp", 1.4f);
    } else if (other.tag() == "box_Trig") {
        if (counter_text) counter_text->text.clear();
    }
}

void HeliController::on_trigger_leave(av::SceneObject& other) {
    if (other.tag() != "box_Trig") return;
    // Gives boundry_timer its full 10 s again for the next time the aircraft enters the zone.
    count_down = 10.0f;
    set_active(alert_for_route, false);
}

void HeliController::comp() {
    Game_Manager::isComplete = true;
    mov_status = true;
}

void HeliController::update_route_boundary() {
    if (!route_boundary) return;
    if (!player_center_object || !center_object) return;
    const float d = glm::distance(player_center_object->transform().position(), center_object->transform().position());
    if (d > static_cast<float>(boundry_val)) {
        exceedLimit();
    } else if (boundry_val != 0 && counter_val) {
        counter_val->set_enabled(false);
    }
}

// Adds up the seconds spent outside. The cast drops the fraction, so 2.7 selects case 2; from 3 to
// 5 the last message stays, and beyond 5 the mission fails. The failure test comes before the null
// check, so it works without a label.
void HeliController::exceedLimit() {
    boundry_alarming += world().dt();
    if (boundry_alarming > 5.0f) {
        if (counter_val) counter_val->text = "Mission Failed ";
        Game_Manager::isFailed = true;
        return;
    }
    if (!counter_val) return;
    switch (static_cast<int>(boundry_alarming)) {
        case 0: counter_val->set_enabled(true); break;
        case 1: counter_val->text = "Move Back To Mission"; break;
        case 2: counter_val->text = "Mission Will Be Failed In Few Seconds "; break;
        default: break;
    }
}

void HeliController::boundry_timer() {
    count_down -= world().dt();
    if (counter_text) counter_text->text = game::zero_padded(count_down, 2);
    // Holding the count at 0 keeps it from running further below zero if calls go on after the
    // failure.
    if (count_down <= 0.0f) {
        set_active(alert_for_route, false);
        count_down = 0.0f;
        Game_Manager::isFailed = true;
    }
}
