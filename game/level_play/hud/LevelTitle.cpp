#include "game/level_play/hud/LevelTitle.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"

std::string level_title_text(std::string_view scene_name) {
    std::size_t digits = scene_name.size();
    while (digits > 0 && scene_name[digits - 1] >= '0' && scene_name[digits - 1] <= '9') --digits;
    if (digits == scene_name.size()) return {};
    return "LEVEL " + std::string(scene_name.substr(digits));
}

void LevelTitle::on_first_frame() {
    if (av::Label* label = object().get_component<av::Label>()) label->text = level_title_text(world().scenes().current_name());
}

void LevelTitle::bind(av::Binder<LevelTitle>&) {}

AV_REGISTER_COMPONENT(LevelTitle)
