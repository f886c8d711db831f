#pragma once
// "LEVEL N" for the level being flown, taken from the loaded scene's name
// ("Level3" shows "LEVEL 3"), so that it always matches the menu's card,
// and remembered for the menu (NextLevelChoice).

#include <string>
#include <string_view>

#include "platform/core/registry.h"

class LevelTitle : public av::Component {
public:
    void on_first_frame() override;

    static void bind(av::Binder<LevelTitle>& b);
};

/// 3 for "Level3"; 0 for a name that does not end in a number above 0.
int level_number_of(std::string_view scene_name);
/// "LEVEL 3" for "Level3"; empty for a name that does not end in a number.
std::string level_title_text(std::string_view scene_name);
