/*
 * Prepares a level for the aircraft picked in the store and then acts as a go-between for the
 * cockpit controls. Creation shows the matching entry of players and hides the others, then sets
 * up the timer label. On each frame a timed level counts down and may set the shared failed flag.
 * Gear and camera presses are broadcast by method name to the chosen aircraft, while the hold
 * control just sets a flag.
 */
#include "game/aircraft/plane_activator.h"

#include "game/common/number_format.h"
#include "game/level_play/Game_Manager.h"
#include "game/store/Store_Manager.h"
#include "platform/core/world.h"

namespace {

void set_active(const av::Ref<av::SceneObject>& object, bool active) {
    if (object) object->set_active(active);
}

}  // namespace

void plane_activator::on_created() {
    // Published before anything else here so that other code can reach this level's activator.
    instance.reset(this);
    set_active(environment_Enable, true);
    buttonHold = false;
    // Static, so a timeout from an earlier level has to be cleared here.
    is_missionTimeOver = false;

    for (std::size_t i = 0; i < players.size(); ++i) {
        // An index that matches no entry leaves every aircraft hidden and conves untouched.
        if (static_cast<int>(i) == Store_Manager::plane_number) {
            set_active(players[i], true);
            set_active(conves, true);
            if (isTime_Based) set_active(Score, true);
        } else {
            set_active(players[i], false);
        }
    }

    if (!isTime_Based) {
        set_active(Score, false);
    } else {
        // Fetched from Score in code, so a bound score_Text is replaced, and it is null when Score
        // or its label is absent.
        score_Text.reset(Score ? Score->get_component<av::Label>() : nullptr);
        if (score_Text) {
            score_Text->font_size = 30;
            score_Text->text = "Time Left : ";
        }
    }
}

void plane_activator::on_frame() {
    // The countdown stands still once end_fuel_once is set.
    if (isTime_Based && !Game_Manager::end_fuel_once) time_Calculation();
}

void plane_activator::time_Calculation() {
    // The step that crosses zero still only updates the label: from 0.01 with dt 0.02 the time
    // becomes -0.01, and the next call fails the level.
    if (missionTime >= 0.0f) {
        missionTime -= world().dt();
        // Ties round to the even number, so 2.5 shows 2 and 3.5 shows 4.
        if (score_Text) score_Text->text = "Time : " + game::whole_number_text(game::round_half_even(missionTime)) + " Sec";
    } else if (!Game_Manager::isComplete && !Game_Manager::isFailed && !Game_Manager::isPause) {
        is_missionTimeOver = true;
        set_active(time_end_text, true);
        Game_Manager::isFailed = true;
    }
}

void plane_activator::pressed() { buttonHold = true; }

void plane_activator::notpressed() { buttonHold = false; }

void plane_activator::landing_DownGear() {
    // Reaches HeliController::landingDownGear by its name, so renaming that method would break the
    // gear button.
    if (av::SceneObject* player = chosen_player()) world().broadcast_message(*player, "landingDownGear");
}

void plane_activator::switch_camera() {
    if (av::SceneObject* player = chosen_player()) world().broadcast_message(*player, "switchCamera");
}

av::SceneObject* plane_activator::chosen_player() const {
    const int n = Store_Manager::plane_number;
    // The negative test must come first, since the cast would turn -1 into a huge index.
    if (n < 0 || static_cast<std::size_t>(n) >= players.size()) return nullptr;
    return players[static_cast<std::size_t>(n)].get();
}

void plane_activator::bind(av::Binder<plane_activator>& b) {
    b.field("isTime_Based", &plane_activator::isTime_Based);
    b.field("players", &plane_activator::players);
    b.field("conves", &plane_activator::conves);
    b.field("Score", &plane_activator::Score);
    b.shared("instance", &plane_activator::instance);
    b.field("missionTime", &plane_activator::missionTime);
    b.shared("is_missionTimeOver", &plane_activator::is_missionTimeOver);
    b.field("score_Text", &plane_activator::score_Text);
    b.field("environment_Enable", &plane_activator::environment_Enable);
    b.field("buttonHold", &plane_activator::buttonHold);
    b.field("time_end_text", &plane_activator::time_end_text);
    b.method("pressed", &plane_activator::pressed);
    b.method("notpressed", &plane_activator::notpressed);
    b.method("landing_DownGear", &plane_activator::landing_DownGear);
    b.method("switch_camera", &plane_activator::switch_camera);
    b.method("time_Calculation", &plane_activator::time_Calculation);
}

AV_REGISTER_COMPONENT(plane_activator)
