/*
 * When level selection opens after a level, works out one level number, sends that level's button
 * message to "Main_Menu" and, 0.1 s later, aims the carousel at the page that holds the card.
 */
#include "game/front_end/NextLevelChoice.h"

#include <algorithm>
#include <string>

#include "game/front_end/ScrollRectSnap.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

int next_level_choice(int completed, int flown) {
    // A `completed` of 4 chooses level 4 and 10 is held at 9; at 1 or below `flown` decides, and 0
    // means no choice.
    if (completed > 1) return std::min(completed, 9);
    return flown >= 1 && flown <= 9 ? flown : 0;
}

void NextLevelChoice::on_activated() {
    if (!Game_Manager::isLevel_Continue) return;
    chosen_ = next_level_choice(Game_Manager::current_Level_unlocked, last_flown);
    if (chosen_ == 0) return;
    if (av::SceneObject* menu = world().find("Main_Menu")) {
        world().broadcast_message(*menu, "level" + std::to_string(chosen_) + "_Button");
    }
    invoke("show_chosen_page", 0.1f);
}

void NextLevelChoice::show_chosen_page() {
    ScrollRectSnap* snap = carousel.get();
    if (!snap || chosen_ == 0) return;
    // Page 0 rests at position 1, the last page at 0.
    const int page = (chosen_ - 1) / kLevelsPerPage;
    // With three pages (`stepSize` 0.5), level 5 lies on page 1 and rests at 0.5.
    snap->targetH = std::clamp(1.0f - static_cast<float>(page) * snap->stepSize, 0.0f, 1.0f);
    snap->scrollSpeedLst = 1.0f;
    snap->LerpH = true;
}

void NextLevelChoice::bind(av::Binder<NextLevelChoice>& b) {
    b.field("carousel", &NextLevelChoice::carousel);
    b.shared("last_flown", &NextLevelChoice::last_flown);
    b.method("show_chosen_page", &NextLevelChoice::show_chosen_page);
}

AV_REGISTER_COMPONENT(NextLevelChoice)
