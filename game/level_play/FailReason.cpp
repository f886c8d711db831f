/*
 * Each frame gathers the flight's state from static flags, the game manager and the player's
 * aircraft, and lets game::fail_cause() settle on one cause. When that differs from shown_, the
 * texts, the two sets of controls and the entrance are set to fit it. Clearing shown_ on
 * activation makes the first pass apply whatever the cause is.
 */
#include "game/level_play/FailReason.h"

#include "game/aircraft/HeliController.h"
#include "game/aircraft/collisionDetect.h"
#include "game/aircraft/plane_activator.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"

namespace {

game::FailFacts flight_facts() {
    game::FailFacts f;
    f.failed = Game_Manager::isFailed;
    f.complete = Game_Manager::isComplete;
    f.low_fuel_hold = Game_Manager::end_fuel_once;
    f.timer_over = plane_activator::is_missionTimeOver;
    // The crash flag for water outlives the level it was set in: only this
    // run's aircraft can say that it went into the water.
    f.terrain_crash = collisionDetect::environment_collision;
    // Without a manager the facts rest on the shared flags alone, and the tank, water and area
    // fields keep their defaults.
    const Game_Manager* gm = Game_Manager::instance.get();
    if (!gm) return f;
    // Empty means below zero; an index of exactly 0 does not count yet.
    f.tank_empty = gm->fuel_index < 0;
    if (gm->player) {
        const collisionDetect* crash = gm->player->get_component<collisionDetect>();
        f.water_crash = crash && crash->planeCrash && collisionDetect::isWaterDetected;
    }
    if (const HeliController* hel = gm->hel.get()) {
        f.left_area = hel->boundry_alarming > 5.0f;
        f.off_route = hel->count_down <= 0.0f;
    }
    return f;
}

void set_all_active(const std::vector<av::Ref<av::SceneObject>>& objects, bool active) {
    for (const av::Ref<av::SceneObject>& o : objects) {
        if (o) o->set_active(active);
    }
}

}  // namespace

void FailReason::on_activated() {
    shown_.reset();
    show_current_reason();
}

void FailReason::on_frame() { show_current_reason(); }

void FailReason::on_deactivated() { shown_.reset(); }

void FailReason::show_current_reason() {
    const game::FailCause cause = game::fail_cause(flight_facts());
    // Everything below runs once per cause. Without this return enter_after() would rewind the
    // entrance every frame and the content would never settle in place.
    if (shown_ == cause) return;
    shown_ = cause;
    if (av::Label* label = object().get_component<av::Label>()) label->text = game::fail_reason_text(cause);
    if (title) title->text = game::fail_title_text(cause);
    const bool offer = game::offers_fuel(cause);
    set_all_active(fuel_offer, offer);
    set_all_active(leave_controls, !offer);
    if (entry) entry->enter_after(game::entry_delay(cause));
}

void FailReason::bind(av::Binder<FailReason>& b) {
    b.field("title", &FailReason::title);
    b.field("entry", &FailReason::entry);
    b.field("fuel_offer", &FailReason::fuel_offer);
    b.field("leave_controls", &FailReason::leave_controls);
}

AV_REGISTER_COMPONENT(FailReason)
