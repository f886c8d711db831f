// The fuel gauge (a repeating tick once the throttle has moved, the needle,
// the low-fuel stop and the empty tank) and the in-level bonuses.

#include "game/aircraft/HeliController.h"
#include "game/common/balance.h"
#include "game/common/pref_keys.h"
#include "game/front_end/sliderMgr.h"
#include "game/level_play/Game_Manager.h"
#include "game/level_play/entry_gate.h"
#include "game/sound/PlaySound.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace {

// An unset reference counts as inactive, so a scene without one of these panels is never held by
// it.
bool is_active(const av::Ref<av::SceneObject>& object) { return object && object->active_in_hierarchy(); }

}  // namespace

// One call is one tick of the gauge: it takes one level off, then walks the marks to handle the
// empty tank, the low-fuel stop and the needle. With an empty `fuel` list the level still drops,
// but none of those three happen.
void Game_Manager::changeFuelImage() {
    // This latches: once a tick has seen the throttle above zero, closing it again does not stop
    // the fuel from being used.
    if (th_Slider && th_Slider->value() > 0.0f) isConsumeFuel = true;
    if (!isConsumeFuel) return;
    if (isPause || isFailed || isComplete || !HeliController::islanded_Success || is_active(alert_fuel) ||
        is_active(fuel_Counter_bg)) {
        return;
    }
    fuel_index -= 1;
    for (std::size_t i = 0; i < fuel.size(); ++i) {
        // This test must come before the mark lookup below, where a negative level would be cast
        // to a huge index. Level 0 still counts as fuel; the tank is empty from -1 on.
        if (fuel_index < 0) {
            if (fuel_audio) fuel_audio->set_mute(true);
            if (player) world().broadcast_message(*player, "fuel_end_force");
            continue;
        }
        // The stop happens once per controller, because `alert_fuel_once` is not set again here.
        // The tick from 2 to 1 puts the level back to 2 and opens the failed dialog; a later tick
        // then reaches 1 and goes on down.
        if (fuel_index == 1 && alert_fuel_once && !end_fuel_once) {
            if (fuel_audio) fuel_audio->set_mute(false);
            fuel_index = 2;
            end_fuel_once = true;
            alert_fuel_once = false;
            if (alert_fuel) alert_fuel->set_active(false);
            if (failedDialogue) failedDialogue->set_active(true);
        }
        if (is_active(alert_fuel)) continue;
        // A level at or past the end of the gauge has no mark to match.
        if (fuel_index < static_cast<int>(fuel.size()) && fuel[i] == fuel[static_cast<std::size_t>(fuel_index)]) {
            if (!Fuel_needle) continue;
            // The needle starts at -65 degrees and turns 15 per matched mark, so nine steps bring
            // it to 70, where the other branch holds it.
            if (fuel_check < 65.0f) {
                fuel_check += 15.0f;
                Fuel_needle->transform().set_local_euler({0.0f, 0.0f, fuel_check});
            } else {
                Fuel_needle->transform().set_local_euler({0.0f, 0.0f, 70.0f});
            }
        }
    }
}

void Game_Manager::decline_fuel_offer() {
    if (fuel_audio) fuel_audio->set_mute(false);
    // `end_fuel_once` is cleared two seconds later, through `active_gameplay`. Until the counter
    // panel opened below is hidden again, `changeFuelImage` returns early and no fuel is used.
    invoke("active_gameplay", 2.0f);
    if (alert_fuel) alert_fuel->set_active(false);
    if (fuel_Counter_bg) fuel_Counter_bg->set_active(true);
}

void Game_Manager::close_fuel_bonus() { decline_fuel_offer(); }

void Game_Manager::active_gameplay() { end_fuel_once = false; }

void Game_Manager::Bonus_fuel() {
    button_click_sound();
    // `Bonus_health` sets the same flag to true, so it tells which of the two bonuses was asked
    // for last.
    ad_bonus_health = false;
}

void Game_Manager::bonus_fuel_granted(int fuel_val) {
    if (fuel_audio) fuel_audio->set_mute(true);
    fuel_index = fuel_val;
    end_fuel_once = false;
    // The order matters: while `alert_fuel` is still showing, this call returns early and the
    // level stays at `fuel_val`. With nothing holding the gauge it counts as a tick, so a grant of
    // 8 leaves 7.
    changeFuelImage();
    if (alert_fuel) alert_fuel->set_active(false);
}

void Game_Manager::Bonus_health() {
    ad_bonus_health = true;
    button_click_sound();
}

void Game_Manager::bonus_health_granted() {
    // A level without a gate adds nothing, yet the balance is still saved and the loading panel
    // still shown.
    if (const auto gate = game::entry_gate_for(current_Level)) index = game::add_balance(index, gate->price);
    game::pref::set(world().prefs(), game::pref::health_Index, index);
    currentLevelNumber = world().scenes().current_index();
    if (loading) loading->set_active(true);
    if (PlaySound* s = PlaySound::instance.get()) {
        s->PlaneSoundCheck();
        s->flySoundCheck();
    }
    if (av::SceneObject* holder = world().find("SliderMgr")) {
        if (auto* slider = holder->get_component<sliderMgr>()) slider->enableSlider(currentLevelNumber);
    }
}
