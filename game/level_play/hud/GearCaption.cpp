/*
 * Each frame, sets the label on its own object to `down_text` while the helicopter's
 * `isLandingGear` is true and empties it otherwise; without a label, manager or helicopter the
 * text stays as it was.
 */
#include "game/level_play/hud/GearCaption.h"

#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

void GearCaption::on_frame() {
    av::Label* label = object().get_component<av::Label>();
    const Game_Manager* gm = Game_Manager::instance.get();
    if (!label || !gm || !gm->hel) return;
    label->text = gm->hel->isLandingGear ? down_text : std::string();
}

void GearCaption::bind(av::Binder<GearCaption>& b) { b.field("down_text", &GearCaption::down_text); }

AV_REGISTER_COMPONENT(GearCaption)
