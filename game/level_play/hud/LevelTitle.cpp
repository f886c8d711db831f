/*
 * On the first frame, reads the number at the end of the loaded scene's name, writes it as the
 * title and stores it in `NextLevelChoice::last_flown`. A name without a usable number empties the
 * title and leaves the stored choice alone.
 */
#include "game/level_play/hud/LevelTitle.h"

#include <charconv>

#include "game/front_end/NextLevelChoice.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"

int level_number_of(std::string_view scene_name) {
    // Walks back over the trailing digits: "Level12" stops at index 5 and parses "12". With no
    // digits, or a number too large for an int, from_chars reports an error and the result is 0.
    std::size_t digits = scene_name.size();
    while (digits > 0 && scene_name[digits - 1] >= '0' && scene_name[digits - 1] <= '9') --digits;
    int number = 0;
    const char* end = scene_name.data() + scene_name.size();
    const auto [stop, error] = std::from_chars(scene_name.data() + digits, end, number);
    return error == std::errc() && stop == end && number > 0 ? number : 0;
}

std::string level_title_text(std::string_view scene_name) {
    const int number = level_number_of(scene_name);
    return number > 0 ? "LEVEL " + std::to_string(number) : std::string();
}

void LevelTitle::on_first_frame() {
    const std::string_view scene = world().scenes().current_name();
    if (av::Label* label = object().get_component<av::Label>()) label->text = level_title_text(scene);
    // The menu chooses this level again when the player comes back unfinished.
    if (const int number = level_number_of(scene)) NextLevelChoice::last_flown = number;
}

void LevelTitle::bind(av::Binder<LevelTitle>&) {}

AV_REGISTER_COMPONENT(LevelTitle)
