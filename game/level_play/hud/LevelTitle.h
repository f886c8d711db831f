#pragma once
// "LEVEL N" for the level being flown, taken from the loaded scene's name
// ("Level3" shows "LEVEL 3"), so that it always matches the menu's card.

#include <string>
#include <string_view>

#include "platform/core/registry.h"

class LevelTitle : public av::Component {
public:
    void on_first_frame() override;

    static void bind(av::Binder<LevelTitle>& b);
};

/// "LEVEL 3" for "Level3"; empty for a name that does not end in a number.
std::string level_title_text(std::string_view scene_name);
