// Level selection: choosing a level (highlight, number, price text, typed
// objective, start control) and starting it (entry gate, loading panel, the
// level's scene six seconds later).
#include <cmath>

#include "game/common/level_table.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_objects.h"
#include "game/front_end/LevelCardLock.h"
#include "game/front_end/Menu_Manager.h"
#include "game/front_end/sliderMgr.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

using game::set_active;

namespace {

// The life cash a level asks for on its first entry (while "level_played" is
// L - 1), shown as its price text. The gate applies the same figure the panel
// shows: a lower menu threshold would let a player into a level whose own
// entry gate then never starts the flight.
int entry_price(int level) { return game::levels().find(level)->entry_price; }

bool is_level(int level) { return game::levels().find(level) != nullptr; }

// Slot `slot` of a scene array; a short array is a scene fault that leaves the slot untouched.
template <class T>
T* slot_of(const std::vector<av::Ref<T>>& items, int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < items.size() ? items[static_cast<std::size_t>(slot)].get()
                                                                        : nullptr;
}

void set_slot_active(const std::vector<av::Ref<av::SceneObject>>& items, int slot, bool active) {
    if (av::SceneObject* object = slot_of(items, slot)) object->set_active(active);
}

// Bytes of the UTF-8 character that starts at `text[at]`, so that a character is typed whole.
std::size_t character_length(const std::string& text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

void Menu_Manager::bind_level_operations(av::ClassInfo& info) {
    // An operation of level `number` with no arguments, as Binder::method makes them.
    auto bind = [&info](std::string name, int number, void (Menu_Manager::*operation)(int)) {
        auto call = [number, operation](av::Component& c, const av::Json& args) -> std::string {
            if (!args.is_array() || !args.empty()) return "expects 0 argument(s)";
            (static_cast<Menu_Manager&>(c).*operation)(number);
            return {};
        };
        info.add_method({std::move(name), 0, call});
    };
    for (const game::Level& level : game::levels().all()) {
        const std::string n = std::to_string(level.number);
        bind("level" + n + "_Button", level.number, &Menu_Manager::choose_level);
        bind("level" + n, level.number, &Menu_Manager::load_level_scene);
    }
}

void Menu_Manager::choose_level(int level) {
    level_number = level;
    if (level_Number_Text) level_Number_Text->text = std::to_string(level);
    level_selection_pannel();
    obj_text = all_objective_text;
    print_text();
    update_start_control(level);
    click_sound();
}

// Levels start by level_can_start (LevelCardLock.h). Level 1 while still
// locked (an unlock level below 1) leaves the faces as they are.
void Menu_Manager::update_start_control(int level) {
    const bool usable = level_can_start(level, level_unlocked);
    if (!usable && level == 1) return;
    set_active(start, usable);
    set_active(start_disable, !usable);
    if (usable && level == 3) set_active(locked_level1, false);
    if (usable && level == 6) set_active(locked_level2, false);
}

void Menu_Manager::level_selection_pannel() {
    if (!is_level(level_number)) return;
    const int chosen = level_number - 1;
    const int group = 3 * (chosen / 3);
    for (int slot = group; slot < group + 3; ++slot) {
        set_slot_active(levels_buttons, slot, slot == chosen);
        set_slot_active(levels_disable_buttons, slot, slot != chosen);
    }
    if (level_number == 1) {
        set_slot_active(plane_images, 0, true);
        set_slot_active(plane_images, 1, false);
        set_slot_active(plane_images, 2, false);
    }
    if (missions_Text) {
        missions_Text->text =
            level_played == chosen ? "Level Price : " + std::to_string(entry_price(level_number)) : std::string();
    }
}

// One typewriter at a time: a new one replaces a running one.
void Menu_Manager::print_text() {
    stop_routine(typewriter_);
    typewriter_ = start_routine(type_objective());
}

av::Routine Menu_Manager::type_objective() {
    for (const auto& label : mission) {
        if (label) label->text.clear();
    }
    if (!is_level(level_number)) co_return;
    const int slot = level_number - 1;
    const av::Ref<av::Label> label = slot_of(mission, slot);
    if (label) {
        label->object().set_active(true);
        label->set_enabled(true);
    }
    disable_text();
    if (!label || static_cast<std::size_t>(slot) >= obj_text.size()) co_return;

    const std::string text = obj_text[static_cast<std::size_t>(slot)];
    const float pause = std::isfinite(letterPause) && letterPause > 0.0f ? letterPause : 0.0f;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = character_length(text, at);
        // Typed only while the panel shows: a hidden panel skips the character.
        if (label && levelsDialogue && levelsDialogue->active_in_hierarchy()) label->text += text.substr(at, length);
        at += length;
        co_await av::next_frame();
        co_await av::wait_seconds(pause);
    }
}

void Menu_Manager::disable_text() {
    const av::Label* keep = is_level(level_number) ? slot_of(mission, level_number - 1) : nullptr;
    for (const auto& label : mission) {
        if (label && label.get() != keep) label->set_enabled(false);
    }
}

void Menu_Manager::load_level() {
    if (is_level(level_number)) {
        const int life_cash = game::pref::get(world().prefs(), game::pref::health_Index);
        if (level_played == level_number - 1 && life_cash < entry_price(level_number)) {
            set_active(ad_life_dialogue, true);  // the player can earn life cash there
        } else {
            activate_loading();
            invoke("level" + std::to_string(level_number), 6.0f);
        }
    }
    click_sound();
}

void Menu_Manager::activate_loading() { set_active(loading, true); }

// The timed call "levelN": level N's scene from the level table.
void Menu_Manager::load_level_scene(int level) {
    if (const game::Level* chosen = game::levels().find(level)) world().scenes().load(chosen->scene);
}

void Menu_Manager::startLevel() {
    av::SceneObject* holder = world().find("SliderMgr");
    if (auto* slider = holder ? holder->get_component<sliderMgr>() : nullptr) slider->enableSlider(1);
}
