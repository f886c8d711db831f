#pragma once
// The main menu of the menu scene: the panels of the front end (main menu,
// store, level selection, settings, quit dialog, "More"), the first values of
// a new installation, the menu's banner, the back key, the sound and music
// switches, share and links; and level selection with its entry gate and the
// timed level load.
//
// Panels close by playing their clip backwards; a timed call one second later
// swaps the panels and turns the clip forwards again. The back key is
// disarmed for two seconds after each press it acts on, so that a press never
// lands in the middle of a swap.
//
// Menu_Manager.cpp holds the menu and its dialogs; Menu_Manager_levels.cpp
// level selection and level loading. The component must sit on "Main_Menu"
// or below it: the store pre-selects a level on return from a level by
// sending a level button's message to "Main_Menu" and its children.

#include <string>
#include <vector>

#include "game/common/pref_keys.h"
#include "platform/anim/animation_player.h"
#include "platform/core/registry.h"
#include "platform/ui/label.h"

class Store_Manager;

class Menu_Manager : public av::Component {
public:
    // Scene fields, in declaration order; `isPlay` is class-wide.
    av::Ref<av::SceneObject> store_manager_;
    av::Ref<av::SceneObject> menu;
    av::Ref<av::SceneObject> quitDialogue;
    av::Ref<av::SceneObject> levelsDialogue;
    std::vector<av::Ref<av::SceneObject>> levels_buttons;          // highlighted face, slot L-1 for level L
    std::vector<av::Ref<av::SceneObject>> levels_disable_buttons;  // plain face, slot L-1
    av::Ref<av::Label> missions_Text;
    std::vector<av::Ref<av::SceneObject>> plane_images;
    av::Ref<av::SceneObject> settingDialogue;
    av::Ref<av::SceneObject> soundOn;
    av::Ref<av::SceneObject> soundOff;
    av::Ref<av::SceneObject> musicOn;
    av::Ref<av::SceneObject> musicOff;
    av::Ref<av::SceneObject> store_obj;
    av::Ref<av::SceneObject> More_obj;
    av::Ref<av::SceneObject> bg_Menu_Sprite;
    av::Ref<av::SceneObject> bg_Store_Sprite;
    bool deletePrefs = false;        // debugging: erase the whole preference store every frame
    bool unlock_All_levels = false;  // debugging: unlock every level at creation
    static inline bool isPlay = false;  // the store was entered through Play
    av::Ref<av::SceneObject> start;
    av::Ref<av::SceneObject> start_disable;
    av::Ref<av::SceneObject> locked_level1;
    av::Ref<av::SceneObject> locked_level2;
    av::Ref<av::SceneObject> loading;
    av::Ref<av::Label> level_Number_Text;
    av::Ref<av::SceneObject> inapp_cash_dialogue;
    av::Ref<av::SceneObject> ad_life_dialogue;
    std::vector<std::string> all_objective_text;  // objective of level L at L-1
    std::vector<std::string> obj_text;            // what the typewriter reads
    std::vector<av::Ref<av::Label>> mission;      // objective label of level L at L-1
    float letterPause = 0.2f;                     // seconds between typed characters
    av::Ref<av::SceneObject> MyLoading;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    // Controls of the menu and its dialogs.
    void play();
    void store_View();
    void storeToMenu();
    void select_level_dialogue();
    void levelToMenu();
    void setting();
    void backToMenu();
    void noButton();
    void yesButton();
    void OnClick_More();
    void Cancel_more();
    void more_Link();
    void fbShare();
    void share();
    /// Shows / hides the object at `target` (a scene path, "Canvas/Privacy"):
    /// the privacy-policy panel.
    void PrivacyTrue(const std::string& target);
    void PrivacyBack(const std::string& target);
    void Store();
    void MenuSound_click(bool status);
    void MenuMusic_click(bool status);
    void sound();
    void music();
    void ShowLoading();
    void FalseLoading();
    void Onclick_1();
    void crossPromo_1();
    void crossPromo_2();
    void click_sound();

    // Panel transitions: a clip played backwards, then the swap 1 s later.
    void play_click_anim();
    void storeToMenu_anim_play();
    void level_2_menu();
    void back_2_menu();
    void play_quit();
    void delay_play();
    void store_2_menu();
    void level_2_menu_activation();
    void back_2_menu_anim();
    void play_click_anim_active();
    void quit_reverse_anim();
    void anim_played_set();

    // Level selection and loading (Menu_Manager_levels.cpp). Each level N of
    // the level table also has the operations "levelN_Button" (its button:
    // choose level N) and "levelN" (the timed call of `load_level`: load its
    // scene), bound by name from the table.
    void level_selection_pannel();
    void print_text();
    void disable_text();
    void load_level();
    void activate_loading();
    void startLevel();

    static void bind(av::Binder<Menu_Manager>& b);

private:
    void handle_back_key();
    /// The store component on `store_manager_`, or null.
    Store_Manager* store_component() const;

    static void bind_level_operations(av::ClassInfo& info);
    void choose_level(int level);
    void load_level_scene(int level);
    void update_start_control(int level);
    av::Routine type_objective();

    bool isEscape = false;  // the quit dialog is up
    bool isSound = true;    // face state of `sound`
    bool isMusic = true;    // face state of `music`
    int level_number = 1;   // the selected level, 1 to the number of levels
    int level_unlocked = game::pref::level_Unlocked.default_value;
    bool anim_played = true;  // the back key is armed
    int level_played = game::pref::level_played.default_value;  // level L is the next to open while this is L-1
    av::Ref<av::AnimationPlayer> menu_ani;
    av::Ref<av::AnimationPlayer> store_ani;
    av::Ref<av::AnimationPlayer> quit_ani;
    av::Ref<av::AnimationPlayer> level_ani;
    av::Ref<av::AnimationPlayer> setting_ani;
    av::RoutineHandle typewriter_;
};
