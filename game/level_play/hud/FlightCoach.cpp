/*
 * Leads the player through a demo flight one prompt at a time. Each frame the flight's state is
 * gathered into plain facts, a pure function moves the step forward as far as those facts allow,
 * and the card shows the text of the step reached. The step is kept between frames, so a prompt
 * already passed does not return when its condition stops holding.
 */
#include "game/level_play/hud/FlightCoach.h"

#include "game/aircraft/HeliController.h"
#include "game/common/key_bindings.h"
#include "game/level_play/Game_Manager.h"
#include "game/route/Follow_Checkpoints.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace {

// Height above sea level (m): the runways' surface is at 1.5 and the aircraft rests a little above it.
constexpr float kAirborneHeight = 8.0f;

// Whatever is missing keeps the default from `Facts`. Without a route `rings_total` stays 0, so
// the rings step passes at once, and without an aircraft the gear counts as down.
FlightCoach::Facts flight_facts() {
    FlightCoach::Facts f;
    const Game_Manager* gm = Game_Manager::instance.get();
    if (!gm) return f;
    f.over = Game_Manager::isComplete || Game_Manager::isFailed;
    if (gm->th_Slider) f.throttle = gm->th_Slider->value();
    if (const HeliController* hel = gm->hel.get()) {
        const float height = hel->transform().position().y;
        f.airborne = height > kAirborneHeight;
        // The brake prompt waits for the button it names, which the landing rules bring in on the runway.
        f.brake_offered = hel->brakeObj && hel->brakeObj->active_in_hierarchy();
        f.gear_down = hel->isLandingGear;
    }
    f.rings_passed = Game_Manager::sprite_obj_count;
    if (const Follow_Checkpoints* route = Follow_Checkpoints::Chk_instance.get()) {
        f.rings_total = static_cast<int>(route->checkpoints.size());
    }
    return f;
}

// A key of each action the prompts name (the first, else the second); read each
// frame, so a key rebound in the pause's settings shows at once.
FlightCoach::Keys bound_keys(const av::Prefs& prefs) {
    const auto first_key = [&prefs](std::string_view action) {
        if (const game::keys::KeyAction* a = game::keys::find_action(action)) {
            for (int slot = 0; slot < game::keys::kSlots; ++slot) {
                const std::string key = game::keys::bound_key(prefs, *a, slot);
                if (!key.empty()) return game::keys::key_text(key);
            }
        }
        return std::string();
    };
    // An action that is unknown or has no key gives an empty string, and the prompt then names
    // only the button.
    return {first_key("gear"), first_key("brake")};
}

}  // namespace

// Moves at most one step per call and returns `current` when nothing is finished. The end of the
// flight is tested first, so it leads to `Done` from any step.
FlightCoach::Step FlightCoach::next_step(Step current, const Facts& f) {
    if (f.over) return Step::Done;
    switch (current) {
        case Step::Throttle: return f.throttle > 0.5f ? Step::TakeOff : current;
        case Step::TakeOff: return f.airborne ? Step::Rings : current;
        case Step::Rings:
            // With 5 of 8 rings passed the step stays. At 8 it goes to `Gear`, or straight to
            // `Land` if the gear is already down.
            if (f.rings_passed < f.rings_total) return current;
            return f.gear_down ? Step::Land : Step::Gear;
        case Step::Gear: return f.gear_down ? Step::Land : current;
        case Step::Land: return f.brake_offered ? Step::Brake : current;
        // `Brake` has no finishing condition of its own; only the end of the flight moves it to
        // `Done`.
        case Step::Brake:
        case Step::Done: return current;
    }
    return current;
}

std::string FlightCoach::step_text(Step step, const Keys& keys) {
    // Adds the key in brackets after a space, so "G" gives "press GEAR (G)", and adds nothing when
    // no key is bound.
    const auto key = [](const std::string& k) { return k.empty() ? std::string() : " (" + k + ")"; };
    switch (step) {
        case Step::Throttle: return "Slide the throttle up to full power";
        case Step::TakeOff: return "Pull the stick back gently to lift off";
        case Step::Rings: return "Fly through the rings: follow the top arrow";
        case Step::Gear: return "Lower the landing gear: press GEAR" + key(keys.gear);
        case Step::Land: return "Land on the green zone of the runway ahead";
        case Step::Brake: return "Hold BRAKE" + key(keys.brake) + " to stop in the zone";
        case Step::Done: return "";
    }
    return "";
}

// Outside a demo level the step starts at `Done` and the card is hidden; `on_frame` then returns
// at once and does not touch the card again.
void FlightCoach::on_first_frame() {
    const Game_Manager* gm = Game_Manager::instance.get();
    coaching_ = gm && gm->isDemo_level;
    step_ = coaching_ ? Step::Throttle : Step::Done;
    if (card) card->set_active(coaching_);
}

void FlightCoach::on_frame() {
    if (!coaching_) return;
    const Step before = step_;
    // A frame may finish more than one step (a completed flight ends them all).
    for (Step next = next_step(step_, flight_facts()); next != step_; next = next_step(step_, flight_facts())) step_ = next;
    // Compares with the step the frame began on, so the hand is hidden even when several steps
    // pass at once.
    if (step_ != before && before == Step::Throttle && hand) hand->color.a = 0.0f;
    if (text) text->text = step_text(step_, bound_keys(world().prefs()));
    if (card) card->set_active(step_ != Step::Done);
}

// The quoted names are the ones the scene file uses, so renaming one here means changing it there
// too.
void FlightCoach::bind(av::Binder<FlightCoach>& b) {
    b.field("card", &FlightCoach::card);
    b.field("text", &FlightCoach::text);
    b.field("hand", &FlightCoach::hand);
}

AV_REGISTER_COMPONENT(FlightCoach)
