/*
 * Rewrites the label on its own object each frame from the aircraft's height, and leaves the old
 * text while the label, controller or aircraft is missing.
 */
#include "game/level_play/hud/AltitudeReadout.h"

#include <algorithm>
#include <cmath>

#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

std::string altitude_text(float metres) {
    // Rounding NaN or infinity to an integer has no defined result. Otherwise 119.6 reads "ALT 120
    // m" and -3 reads "ALT 0 m".
    if (!std::isfinite(metres)) return {};
    return "ALT " + std::to_string(std::lround(std::max(metres, 0.0f))) + " m";
}

void AltitudeReadout::on_frame() {
    av::Label* label = object().get_component<av::Label>();
    const Game_Manager* gm = Game_Manager::instance.get();
    if (!label || !gm || !gm->hel) return;
    label->text = altitude_text(gm->hel->transform().position().y);
}

void AltitudeReadout::bind(av::Binder<AltitudeReadout>&) {}

AV_REGISTER_COMPONENT(AltitudeReadout)
