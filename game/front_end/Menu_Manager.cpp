/*
 * Runs the menu's panels: main menu, store, level selection, settings and the quit dialogue. Most
 * moves between them have two halves: the first plays the leaving panel's clip backwards and
 * schedules the second by name, which swaps the active objects and restores the clip's speed.
 * Controls and the back key share these halves, but the controls add a click sound and reset
 * state. isEscape records that a back press raised the quit dialogue, and anim_played limits how
 * soon the back key works again. Preferences are seeded and read on creation, before the first
 * frame chooses the opening panel.
 */
#include "game/common/level_table.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_objects.h"
#include "game/front_end/Menu_Manager.h"

#include "game/common/ad_requests.h"
#include "game/common/game_settings.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/MyAudioSettings.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

using game::set_active;

namespace {

// Active in the scene: the object and all its parents.
bool is_active(const av::Ref<av::SceneObject>& object) { return object && object->active_in_hierarchy(); }

// Closing a panel runs its opening clip backwards from its end.
void play_backwards(const av::Ref<av::AnimationPlayer>& player, const std::string& clip_name) {
    // A panel without a player skips its clip only; the delayed swap is scheduled by the caller
    // and still happens.
    if (!player) return;
    av::AnimationClip& clip = player->clip(clip_name);  // a missing clip is reported there
    clip.speed = -1.0f;
    // Reverse play has to begin at the end: a clip of length 0.8 starts at 0.8 and runs down to 0.
    clip.set_time(clip.length);
    if (player->has_clip(clip_name)) player->play(clip_name);
}

// After the swap the clip runs forwards again, for the next time its panel opens.
void play_forwards_next_time(const av::Ref<av::AnimationPlayer>& player, const std::string& clip_name) {
    if (player) player->clip(clip_name).speed = 1.0f;
}

// Null both for an empty reference and for an object without a player, so a caller needs one test
// for either.
av::AnimationPlayer* player_of(const av::Ref<av::SceneObject>& object) {
    return object ? object->get_component<av::AnimationPlayer>() : nullptr;
}

// A switch's two faces from a stored setting: 1 on, 0 off; any other value leaves them.
void show_faces(int setting, const av::Ref<av::SceneObject>& on, const av::Ref<av::SceneObject>& off) {
    if (setting != 0 && setting != 1) return;
    set_active(on, setting == 1);
    set_active(off, setting == 0);
}

}  // namespace

// The order matters: seeds fill in missing keys without touching a returning player's values, the
// unlock switch then overrides the stored level, and only after that are the fields read, so the
// override already counts in this run.
void Menu_Manager::on_created() {
    av::Prefs& prefs = world().prefs();
    game::pref::seed(prefs, game::pref::AdStatus);
    game::pref::seed(prefs, game::pref::level_Unlocked);
    // Opens as many levels as the table has rows, so 9 rows store 9. It replaces the stored
    // progress rather than only raising it.
    if (unlock_All_levels) game::pref::set(prefs, game::pref::level_Unlocked, game::levels().count());
    // The seed is the field's own value, not the key's default. The next line then takes whatever
    // is stored: a field of 0 with 4 in the store becomes 4.
    game::pref::seed(prefs, game::pref::level_played, level_played);
    level_played = game::pref::get(prefs, game::pref::level_played);
    if (game::pref::has(prefs, game::pref::level_Unlocked)) {
        level_unlocked = game::pref::get(prefs, game::pref::level_Unlocked);
        if (level_Number_Text) level_Number_Text->text = "1";
        // Both locks go together as soon as level 2 is open. At 1 they keep the state the scene
        // gave them.
        if (level_unlocked > 1) {
            set_active(locked_level1, false);
            set_active(locked_level2, false);
        }
    }
    // The players are looked up once, here. A panel object or player that is absent leaves its
    // reference empty, which the clip helpers accept.
    store_ani.reset(player_of(store_obj));
    quit_ani.reset(player_of(quitDialogue));
    level_ani.reset(player_of(levelsDialogue));
    setting_ani.reset(player_of(settingDialogue));
    menu_ani.reset(player_of(menu));
    obj_text = all_objective_text;
}

// Resets the menu's state and then picks the opening panel from Game_Manager's shared
// isLevel_Continue flag. isPlay ends up true only on the way to the main menu; coming back from a
// level leaves it false.
void Menu_Manager::on_first_frame() {
    game::request_ads(world(), {&AdsManager::hideBanner, &AdsManager::hideBigBanner, &AdsManager::showAdaptiveBanner});
    world().set_time_scale(1.0f);
    isEscape = false;
    level_number = 1;
    isPlay = false;
    // The faces follow the shared audio values, not the isSound and isMusic fields, which this
    // step leaves as they are.
    show_faces(MyAudioSettings::background, musicOn, musicOff);
    show_faces(MyAudioSettings::soundEffects, soundOn, soundOff);
    if (Game_Manager::isLevel_Continue) {
        // Back from a level: straight to level selection, the last level pre-selected by the store.
        set_active(menu, false);
        set_active(MyLoading, false);
        if (Store_Manager* s = store_component()) s->select_level_dialogue();
        // The request is used up here. Left set, it would send the next load of the menu to level
        // selection as well.
        Game_Manager::isLevel_Continue = false;
    } else {
        set_active(menu, true);
        set_active(store_obj, false);
        isPlay = true;
        if (Store_Manager* s = store_component()) s->plane_price_refresh();
    }
    set_active(More_obj, false);
}

void Menu_Manager::on_frame() {
    if (deletePrefs) world().prefs().delete_all();
    // anim_played is the back key's gate. An accepted press closes it for 2.0, longer than the 1.0
    // delay before a panel swap, so a second back press cannot cut into the transition the first
    // one started.
    if (world().input().back_pressed() && anim_played) {
        anim_played = false;
        handle_back_key();
        invoke("anim_played_set", 2.0f);
    }
}

// First match wins. Only the main-menu case raises isEscape.
void Menu_Manager::handle_back_key() {
    // Taken once for the whole chain. While the cash offer is up, the menu, level and store cases
    // are passed over, so the press reaches the last case and closes the offer, unless the quit or
    // settings case matches first.
    const bool cash_offer_up = is_active(inapp_cash_dialogue);
    // Tested before any panel, because a raised flag means an earlier back press on the main menu
    // asked for the quit dialogue. This press takes that back and returns to the menu.
    if (isEscape) {
        isEscape = false;
        play_quit();
    } else if (is_active(menu) && !cash_offer_up && !is_active(More_obj)) {
        set_active(ad_life_dialogue, false);
        set_active(inapp_cash_dialogue, false);
        // The menu leaves with its usual clip, but the method scheduled here brings up the quit
        // dialogue instead of the store.
        play_backwards(menu_ani, "menu_anim");
        invoke("play_click_anim_active", 1.0f);
        isEscape = true;
    } else if (is_active(menu) && !cash_offer_up) {
        // The extra panel lies over an active menu, so one press closes only that panel and a
        // further press is needed to reach the quit dialogue.
        set_active(More_obj, false);
    } else if (is_active(levelsDialogue) && !cash_offer_up) {
        // Calls the transition directly rather than levelToMenu, so there is no click sound and
        // isPlay keeps its value. The settings case below does the same.
        level_2_menu();
        set_active(ad_life_dialogue, false);
        set_active(inapp_cash_dialogue, false);
    } else if (is_active(store_obj) && !cash_offer_up) {
        // Unlike the storeToMenu control: the backgrounds, the store's selection and isPlay stay.
        storeToMenu_anim_play();
        set_active(inapp_cash_dialogue, false);
        set_active(ad_life_dialogue, false);
    } else if (is_active(settingDialogue)) {
        back_2_menu();
    } else if (cash_offer_up) {
        set_active(inapp_cash_dialogue, false);
    }
}

// Looked up anew on each call. The result is null when the reference is empty or its object has no
// Store_Manager, so callers test it before use.
Store_Manager* Menu_Manager::store_component() const {
    return store_manager_ ? store_manager_->get_component<Store_Manager>() : nullptr;
}

// --- controls ---------------------------------------------------------------

void Menu_Manager::play() {
    click_sound();
    isPlay = true;
    // Closes the back key's gate as on_frame does, so that a back press cannot start a second
    // transition while the menu is still giving way to the store.
    anim_played = false;
    invoke("anim_played_set", 2.0f);
    if (Store_Manager* s = store_component()) s->plane_price_refresh();
    // Leads to the store, not straight into a level: delay_play shows store_obj after the clip.
    play_click_anim();
    game::request_ads(world(), {&AdsManager::ShowInterstitail});
}

void Menu_Manager::store_View() {
    // Takes the same route to the store as play, but with isPlay false and the store's background.
    // The backgrounds change at once, while the panels swap 1.0 later in delay_play.
    click_sound();
    isPlay = false;
    play_click_anim();
    set_active(bg_Store_Sprite, true);
    set_active(bg_Menu_Sprite, false);
    if (Store_Manager* s = store_component()) s->plane_price_refresh();
}

void Menu_Manager::storeToMenu() {
    // Undoes store_View: the panel swap is scheduled, while the backgrounds and the store's
    // aircraft are put back immediately.
    click_sound();
    storeToMenu_anim_play();
    set_active(bg_Store_Sprite, false);
    set_active(bg_Menu_Sprite, true);
    if (Store_Manager* s = store_component()) s->enable_plane_OnBack();
    isPlay = false;
}

void Menu_Manager::select_level_dialogue() {
    // The panels change at once, with no closing clip and no delay. The store component is called
    // after the swap, when store_obj is already off.
    click_sound();
    set_active(store_obj, false);
    set_active(levelsDialogue, true);
    if (Store_Manager* s = store_component()) s->active_plane_acessaries();
}

void Menu_Manager::levelToMenu() {
    click_sound();
    // Clears any pending quit state, since a raised flag would make the next back press play the
    // quit dialogue's closing instead of leaving the current panel.
    isEscape = false;
    level_2_menu();
    isPlay = false;
}

void Menu_Manager::setting() {
    // Swaps directly, whereas the way back goes through back_2_menu with a clip and a delay.
    click_sound();
    set_active(menu, false);
    set_active(settingDialogue, true);
}

void Menu_Manager::backToMenu() {
    click_sound();
    isEscape = false;
    back_2_menu();
    isPlay = false;
}

void Menu_Manager::noButton() {
    click_sound();
    // Must be cleared along with the dialogue. If it stayed raised, the next back press on the
    // menu would run the closing transition again rather than open the dialogue.
    isEscape = false;
    play_quit();
}

void Menu_Manager::yesButton() {
    click_sound();
    world().device().quit();
}

void Menu_Manager::OnClick_More() { set_active(More_obj, true); }

void Menu_Manager::Cancel_more() { set_active(More_obj, false); }

void Menu_Manager::more_Link() {
    click_sound();
    // The developer id selects the publisher's page; share builds its text from the package id,
    // which selects a single app.
    const game::GameSettings& s = game::game_settings();
    world().device().open_link(s.store_host + "/store/apps/developer?id=" + s.developer_id);
}

void Menu_Manager::fbShare() {
    click_sound();
    world().device().open_link(game::game_settings().social_page);
}

void Menu_Manager::share() {
    click_sound();
    const game::GameSettings& s = game::game_settings();
    world().device().share_text(s.store_host + "/store/apps/details?id=" + s.package_id);
}

void Menu_Manager::PrivacyTrue(const std::string& target) {
    // The control passes the panel's name. The search has to include inactive objects, because a
    // closed panel is inactive; an unknown name does nothing.
    if (av::SceneObject* panel = world().find_including_inactive(target)) panel->set_active(true);
}

void Menu_Manager::PrivacyBack(const std::string& target) {
    if (av::SceneObject* panel = world().find_including_inactive(target)) panel->set_active(false);
}

void Menu_Manager::Store() { world().scenes().load("store"); }

void Menu_Manager::MenuSound_click(bool status) {
    // The faces follow the wanted state even when the scene has no MyAudioSettings. For on, the
    // value is first set to 0 so that the toggle arrives at 1; for off it goes from 1 to 0.
    set_active(soundOn, status);
    set_active(soundOff, !status);
    if (auto* settings = world().find_component<MyAudioSettings>()) {
        // The toggle stores the opposite of the current value: start from the opposite of the wanted one.
        MyAudioSettings::soundEffects = status ? 0 : 1;
        MyAudioSettings::soundEffects = settings->ToggleSaveSoundEffectsSettings();
    }
    // Comes after the setting has changed, so the sound player's checks run with the new value in
    // place.
    if (PlaySound* player = PlaySound::instance.get()) {
        player->PlaneSoundCheck();
        player->flySoundCheck();
    }
}

void Menu_Manager::MenuMusic_click(bool status) {
    // Works like MenuSound_click on the background value: turning music off starts from 1 and the
    // toggle brings it to 0.
    set_active(musicOn, status);
    set_active(musicOff, !status);
    if (auto* settings = world().find_component<MyAudioSettings>()) {
        MyAudioSettings::background = status ? 0 : 1;
        MyAudioSettings::background = settings->ToggleSaveBackgroundSoundSettings();
    }
    if (PlaySound* player = PlaySound::instance.get()) player->BgMusicCheck();
}

void Menu_Manager::sound() {
    // Flips the faces and the field only; the stored setting is untouched. The faces are set from
    // the old value: with isSound true the off face appears, and then the field becomes false.
    set_active(soundOn, !isSound);
    set_active(soundOff, isSound);
    isSound = !isSound;
}

void Menu_Manager::music() {
    // The same flip for music: afterwards isMusic is true exactly when the on face was chosen.
    set_active(musicOn, !isMusic);
    set_active(musicOff, isMusic);
    isMusic = !isMusic;
}

void Menu_Manager::ShowLoading() {
    // The loading panel is on a timer, not tied to the progress of a load: FalseLoading takes it
    // down after 6.0, together with the big banner requested here.
    set_active(MyLoading, true);
    invoke("FalseLoading", 6.0f);
    game::request_ads(world(), {&AdsManager::showBigBanner});
}

void Menu_Manager::FalseLoading() {
    set_active(MyLoading, false);
    game::request_ads(world(), {&AdsManager::hideBigBanner});
}

void Menu_Manager::Onclick_1() {
    // Replaces the balance instead of adding to it: 20000 and 900000 both become 500000.
    game::pref::set(world().prefs(), game::pref::p_Cash, 500000);
    world().prefs().save();
}

void Menu_Manager::crossPromo_1() { av::log().write("1"); }

void Menu_Manager::crossPromo_2() { av::log().write("2"); }

void Menu_Manager::click_sound() {
    // Silent when no PlaySound instance exists, so the controls work without one.
    if (PlaySound* player = PlaySound::instance.get()) player->PlayButtonSound();
}

// --- panel transitions ------------------------------------------------------

void Menu_Manager::play_click_anim() {
    // First half of leaving the main menu for the store. The string given to invoke matches a name
    // registered in bind, so a rename has to change both; the other transitions follow the same
    // pattern.
    play_backwards(menu_ani, "menu_anim");
    invoke("delay_play", 1.0f);
}

void Menu_Manager::storeToMenu_anim_play() {
    play_backwards(store_ani, "store_anim");
    invoke("store_2_menu", 1.0f);
}

void Menu_Manager::level_2_menu() {
    // Shared by levelToMenu and the back key. Level selection stays active until the delayed half
    // runs, so its clip can be seen closing.
    play_backwards(level_ani, "levels_anim");
    invoke("level_2_menu_activation", 1.0f);
}

void Menu_Manager::back_2_menu() {
    play_backwards(setting_ani, "setting_anim 1");
    invoke("back_2_menu_anim", 1.0f);
}

void Menu_Manager::play_quit() {
    // Reached from noButton and from the back key. Both lower isEscape first, as this method does
    // not.
    play_backwards(quit_ani, "quit_anim");
    invoke("quit_reverse_anim", 1.0f);
}

void Menu_Manager::delay_play() {
    // Second half for both play and store_View. The clip's speed is restored only now, because
    // doing so earlier would turn the closing run around.
    set_active(menu, false);
    set_active(store_obj, true);
    play_forwards_next_time(menu_ani, "menu_anim");
}

void Menu_Manager::store_2_menu() {
    // The backgrounds are not touched here; storeToMenu changes them itself, and the back key
    // leaves them alone.
    set_active(store_obj, false);
    set_active(menu, true);
    play_forwards_next_time(store_ani, "store_anim");
}

// Back from level selection lands in the store, not on the main menu.
void Menu_Manager::level_2_menu_activation() {
    set_active(levelsDialogue, false);
    set_active(store_obj, true);
    play_forwards_next_time(level_ani, "levels_anim");
}

void Menu_Manager::back_2_menu_anim() {
    // Also switches level selection off, so the main menu comes up without either panel whichever
    // was active.
    set_active(menu, true);
    set_active(levelsDialogue, false);
    set_active(settingDialogue, false);
    play_forwards_next_time(setting_ani, "setting_anim 1");
}

void Menu_Manager::play_click_anim_active() {
    // Second half of the back key's main-menu case. isEscape has been up since the press itself,
    // before this dialogue appears.
    set_active(quitDialogue, true);
    set_active(menu, false);
    play_forwards_next_time(menu_ani, "menu_anim");
}

void Menu_Manager::quit_reverse_anim() {
    // Reverses play_click_anim_active, so the menu is active again and the next back press can
    // match its case.
    set_active(quitDialogue, false);
    set_active(menu, true);
    play_forwards_next_time(quit_ani, "quit_anim");
}

// Reopens the back key's gate; scheduled by name from on_frame and play.
void Menu_Manager::anim_played_set() { anim_played = true; }

// Ties the names used as strings to members: fields for scene data, methods for controls and
// delayed calls. Renaming a member in C++ leaves its string valid, but changing a string breaks
// whatever still refers to the old one.
void Menu_Manager::bind(av::Binder<Menu_Manager>& b) {
    b.field("isEscape", &Menu_Manager::isEscape);
    b.field("isSound", &Menu_Manager::isSound);
    b.field("isMusic", &Menu_Manager::isMusic);
    b.field("store_manager_", &Menu_Manager::store_manager_);
    b.field("menu", &Menu_Manager::menu);
    b.field("quitDialogue", &Menu_Manager::quitDialogue);
    b.field("levelsDialogue", &Menu_Manager::levelsDialogue);
    b.field("levels_buttons", &Menu_Manager::levels_buttons);
    b.field("levels_disable_buttons", &Menu_Manager::levels_disable_buttons);
    b.field("level_number", &Menu_Manager::level_number);
    b.field("missions_Text", &Menu_Manager::missions_Text);
    b.field("plane_images", &Menu_Manager::plane_images);
    b.field("settingDialogue", &Menu_Manager::settingDialogue);
    b.field("soundOn", &Menu_Manager::soundOn);
    b.field("soundOff", &Menu_Manager::soundOff);
    b.field("musicOn", &Menu_Manager::musicOn);
    b.field("musicOff", &Menu_Manager::musicOff);
    b.field("store_obj", &Menu_Manager::store_obj);
    b.field("More_obj", &Menu_Manager::More_obj);
    b.field("bg_Menu_Sprite", &Menu_Manager::bg_Menu_Sprite);
    b.field("bg_Store_Sprite", &Menu_Manager::bg_Store_Sprite);
    b.field("deletePrefs", &Menu_Manager::deletePrefs);
    b.field("unlock_All_levels", &Menu_Manager::unlock_All_levels);
    // Registered as shared, not as a field of one instance, unlike its neighbours.
    b.shared("isPlay", &Menu_Manager::isPlay);
    b.field("start", &Menu_Manager::start);
    b.field("start_disable", &Menu_Manager::start_disable);
    b.field("level_unlocked", &Menu_Manager::level_unlocked);
    b.field("locked_level1", &Menu_Manager::locked_level1);
    b.field("locked_level2", &Menu_Manager::locked_level2);
    b.field("loading", &Menu_Manager::loading);
    b.field("level_Number_Text", &Menu_Manager::level_Number_Text);
    b.field("anim_played", &Menu_Manager::anim_played);
    b.field("inapp_cash_dialogue", &Menu_Manager::inapp_cash_dialogue);
    b.field("ad_life_dialogue", &Menu_Manager::ad_life_dialogue);
    b.field("all_objective_text", &Menu_Manager::all_objective_text);
    b.field("obj_text", &Menu_Manager::obj_text);
    b.field("mission", &Menu_Manager::mission);
    b.field("letterPause", &Menu_Manager::letterPause);
    b.field("level_played", &Menu_Manager::level_played);
    b.field("MyLoading", &Menu_Manager::MyLoading);

    b.method("play", &Menu_Manager::play);
    b.method("store_View", &Menu_Manager::store_View);
    b.method("storeToMenu", &Menu_Manager::storeToMenu);
    b.method("select_level_dialogue", &Menu_Manager::select_level_dialogue);
    b.method("levelToMenu", &Menu_Manager::levelToMenu);
    b.method("setting", &Menu_Manager::setting);
    b.method("backToMenu", &Menu_Manager::backToMenu);
    b.method("noButton", &Menu_Manager::noButton);
    b.method("yesButton", &Menu_Manager::yesButton);
    b.method("OnClick_More", &Menu_Manager::OnClick_More);
    b.method("Cancel_more", &Menu_Manager::Cancel_more);
    b.method("more_Link", &Menu_Manager::more_Link);
    b.method("fbShare", &Menu_Manager::fbShare);
    b.method("share", &Menu_Manager::share);
    b.method("PrivacyTrue", &Menu_Manager::PrivacyTrue);
    b.method("PrivacyBack", &Menu_Manager::PrivacyBack);
    b.method("Store", &Menu_Manager::Store);
    b.method("MenuSound_click", &Menu_Manager::MenuSound_click);
    b.method("MenuMusic_click", &Menu_Manager::MenuMusic_click);
    b.method("sound", &Menu_Manager::sound);
    b.method("music", &Menu_Manager::music);
    b.method("ShowLoading", &Menu_Manager::ShowLoading);
    b.method("FalseLoading", &Menu_Manager::FalseLoading);
    b.method("Onclick_1", &Menu_Manager::Onclick_1);
    b.method("crossPromo_1", &Menu_Manager::crossPromo_1);
    b.method("crossPromo_2", &Menu_Manager::crossPromo_2);
    b.method("click_sound", &Menu_Manager::click_sound);

    // The transition halves are listed too, since invoke refers to the delayed ones by these
    // names.
    b.method("play_click_anim", &Menu_Manager::play_click_anim);
    b.method("storeToMenu_anim_play", &Menu_Manager::storeToMenu_anim_play);
    b.method("level_2_menu", &Menu_Manager::level_2_menu);
    b.method("back_2_menu", &Menu_Manager::back_2_menu);
    b.method("play_quit", &Menu_Manager::play_quit);
    b.method("delay_play", &Menu_Manager::delay_play);
    b.method("store_2_menu", &Menu_Manager::store_2_menu);
    b.method("level_2_menu_activation", &Menu_Manager::level_2_menu_activation);
    b.method("back_2_menu_anim", &Menu_Manager::back_2_menu_anim);
    b.method("play_click_anim_active", &Menu_Manager::play_click_anim_active);
    b.method("quit_reverse_anim", &Menu_Manager::quit_reverse_anim);
    b.method("anim_played_set", &Menu_Manager::anim_played_set);

    b.method("level_selection_pannel", &Menu_Manager::level_selection_pannel);
    b.method("print_text", &Menu_Manager::print_text);
    b.method("disable_text", &Menu_Manager::disable_text);
    b.method("load_level", &Menu_Manager::load_level);
    b.method("activate_loading", &Menu_Manager::activate_loading);
    b.method("startLevel", &Menu_Manager::startLevel);
    // Adds the per-level operations to the same class entry, after the fixed names.
    bind_level_operations(av::ClassRegistry::instance().of<Menu_Manager>());
}

AV_REGISTER_COMPONENT(Menu_Manager)
