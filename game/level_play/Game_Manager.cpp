/*
 * Runs a level from entry to ending. It picks the aircraft, resets the shared flags, checks the
 * entry gate and then works largely through timed calls made by method name, using the names
 * registered in bind(). on_frame() turns the back key into pause or resume and passes a raised
 * isComplete or isFailed on to the matching ending. The shared flags are static and outlive a
 * scene load, so on_first_frame() has to put them back before play starts, while the menu exits
 * use the same trait to carry a choice into the next scene.
 */
#include "game/common/pref_keys.h"
#include "game/common/scene_objects.h"
#include "game/level_play/Game_Manager.h"

#include <glm/geometric.hpp>

#include "game/aircraft/HeliController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/cameras/SmoothLookAt.h"
#include "game/common/ad_requests.h"
#include "game/front_end/settings/SettingsPage.h"
#include "game/level_play/entry_gate.h"
#include "game/route/destroy_this.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"

using game::set_active;

namespace {

// Null while no PlaySound is live, so each caller tests the result before using it.
PlaySound* sound() { return PlaySound::instance.get(); }

}  // namespace

void Game_Manager::set_listener_volume(float volume) { world().audio().set_listener_volume(volume); }

void Game_Manager::on_created() {
    instance.reset(this);
    // Only the number is taken here; on_first_frame() uses it as an index into Player_Collection.
    player_number = Store_Manager::plane_number;
    world().device().keep_screen_on(true);
    av::Prefs& prefs = world().prefs();
    game::pref::seed(prefs, game::pref::level_played, level_played);
    // From here on the field holds the stored value, which show_health() compares with the marker
    // of the level's entry gate.
    level_played = game::pref::get(prefs, game::pref::level_played);
}

void Game_Manager::on_first_frame() {
    using game::request_ads;
    request_ads(world(), {&AdsManager::hideAdaptiveBanner, &AdsManager::showBanner, &AdsManager::hideBigBanner});

    // The number must lie in 0..3 and also inside the list, which may be shorter. Outside either
    // limit, player and hel keep what they had, so later code tests both for null.
    if (player_number >= 0 && player_number <= 3 && static_cast<std::size_t>(player_number) < Player_Collection.size()) {
        player = Player_Collection[static_cast<std::size_t>(player_number)];
        hel.reset(player ? player->get_component<HeliController>() : nullptr);
        // Only the chosen aircraft has its controller switched on here; the others stay as the
        // scene set them.
        if (hel) hel->set_enabled(true);
    }

    // A level starts at full speed, whatever a pause (0) or time_scale_down() (0.5) has left
    // behind.
    world().set_time_scale(1.0f);

    // These flags are static. After a restart a leftover isFailed would send on_frame() straight
    // to mission_Failed(), and a leftover isPause would turn the first back key press into a
    // resume.
    isPause = false;
    isLevelShow = false;
    isFailed = false;
    isComplete = false;
    isLevel_Continue = false;
    end_fuel_once = false;
    ad_bonus_health = true;
    sprite_obj_count = 0;
    current_Level_unlocked = 1;
    // Latches for on_frame(): isFailed and isComplete can stay raised for many frames, and each
    // latch lets its ending start only once.
    isFailedOnce = true;
    isCompleteOnce = true;
    onFailedCallOnce = true;
    alert_fuel_once = true;
    isConsumeFuel = false;

    if (fuel_audio) fuel_audio->set_mute(true);
    set_active(pauseDialogue, false);
    set_active(completeDialogue, false);
    set_active(failedDialogue, false);
    scoreText.reset(scoreObj ? scoreObj->get_component<av::Label>() : nullptr);
    set_active(loading, false);

    av::Prefs& prefs = world().prefs();
    // Cash and index have to be loaded before show_health(), which weighs index against the gate's
    // price and writes it back to the store.
    game::pref::load(prefs, game::pref::p_Cash, score);
    game::pref::seed(prefs, game::pref::health_Index, index);
    game::pref::load(prefs, game::pref::health_Index, index);

    show_health();
    invoke("disable_start_camera", 3.0f);
    th_Slider.reset(throtle_Slider ? throtle_Slider->get_component<av::Slider>() : nullptr);
    invoke_repeating("countScore", 0.2f, 0.2f);
    // The rate is the interval between two calls, so a larger value calls changeFuelImage() less
    // often and makes the fuel last longer.
    invoke_repeating("changeFuelImage", fuel_decrease_rate, fuel_decrease_rate);
    if (current_level_text) current_level_text->text = std::to_string(current_Level);
    // Set after show_health() but still in time: game_Play_active(), which show_health() may have
    // scheduled, comes 0.5 s later.
    play_anim.reset(gamePlay ? gamePlay->get_component<av::AnimationPlayer>() : nullptr);
    if (isDemo_level) invoke_repeating("play_throtle_animation", 1.5f, 0.2f);
}

// Decides whether the level gets going. Only the path that reaches the end calls level_type() and
// raises isPlaying; a level without a gate, or one whose price is not covered, saves index and
// returns with nothing scheduled.
void Game_Manager::show_health() {
    av::Prefs& prefs = world().prefs();
    const std::optional<game::EntryGate> gate = game::entry_gate_for(current_Level);
    if (!gate) {
        game::pref::set(prefs, game::pref::health_Index, index);
        return;
    }
    // The price is checked only while level_played equals the gate's marker. With a marker of 3
    // and a price of 100, an index of 80 stops here and leaves level_played at 3; an index of 120
    // moves it to 4, so the next entry skips the check.
    if (level_played == gate->new_marker) {
        if (index < gate->price) {
            game::pref::set(prefs, game::pref::health_Index, index);
            return;
        }
        level_played += 1;
        game::pref::set(prefs, game::pref::level_played, level_played);
    }
    if (life_Health) life_Health->text = "CASH: " + std::to_string(index);
    level_type();
    isPlaying = true;
    game::pref::set(prefs, game::pref::health_Index, index);
}

// A segull level opens on its own camera scene after 2 s. Other levels bring in the flight
// controls after 0.5 s and the route sound after 1 s, so the sound follows the controls.
void Game_Manager::level_type() {
    if (isSegull_level) {
        invoke("segull_camera", 2.0f);
    } else {
        invoke("game_Play_active", 0.5f);
        invoke("game_Play_Sound", 1.0f);
    }
}

void Game_Manager::game_Play_active() {
    set_active(gamePlay, true);
    if (play_anim) play_anim->play_exclusive("game_play");
    if (PlaySound* s = sound()) s->PlayIncreaseSpeedSound();
    set_active(joyStick, true);
}

void Game_Manager::game_Play_Sound() {
    if (PlaySound* s = sound()) s->PlayFollowRouteSound();
}

// Switches off both the main camera and the SmoothFollow on its object before the segull appears,
// then schedules the slow motion for 2.5 s later.
void Game_Manager::segull_camera() {
    if (main_Camera) {
        main_Camera->set_enabled(false);
        if (auto* follow = main_Camera->object().get_component<SmoothFollow>()) follow->set_enabled(false);
    }
    set_active(segull, true);
    invoke("time_scale_down", 2.5f);
}

void Game_Manager::time_scale_down() { world().set_time_scale(0.5f); }

// Only raises isCamera and touches no camera itself. came_on() swaps the camera's components and
// lowers the flag again.
void Game_Manager::disable_start_camera() { isCamera = true; }

// Hands the start camera over from SmoothLookAt to SmoothFollow; each component is looked up
// separately, so a camera that has only one of them still works.
void Game_Manager::came_on() {
    if (Camera_Start_anim) {
        if (auto* look = Camera_Start_anim->get_component<SmoothLookAt>()) look->set_enabled(false);
        if (auto* follow = Camera_Start_anim->get_component<SmoothFollow>()) follow->set_enabled(true);
    }
    isCamera = false;
}

// Repeated every 0.2 s on demo levels. While the stored Demo value is 0, the throttle hint is
// started whenever the "game_play" animation is not running. Once the slider passes 0.5, Demo
// becomes 1 and the hint's objects are hidden; the timer goes on, but both conditions then fail.
// As the value is stored, the hint does not come back on a later run.
void Game_Manager::play_throtle_animation() {
    av::Prefs& prefs = world().prefs();
    if (game::pref::get(prefs, game::pref::Demo) == 0 && play_anim && !play_anim->is_playing("game_play")) {
        if (av::AnimationClip* clip = play_anim->find_clip("throttle_slide")) {
            clip->speed = 1.0f;
            play_anim->play("throttle_slide");
        }
    }
    if (th_Slider && th_Slider->value() > 0.5f && game::pref::get(prefs, game::pref::Demo) == 0) {
        game::pref::set(prefs, game::pref::Demo, 1);
        if (handle_anim) {
            if (auto* image = handle_anim->get_component<av::Image>()) image->set_enabled(false);
        }
        set_active(handle_anim, false);
        set_active(hand, false);
    }
}

// Adds nothing to the score: every 0.2 s it measures the distance from the player to
// squareCheckPoint and plays the pass-through sound on the first reading below 70 units.
void Game_Manager::countScore() {
    if (!squareCheckPoint || !isSquare_Sound || !player) return;
    const float distance = glm::distance(player->transform().position(), squareCheckPoint->transform().position());
    if (distance < 70.0f) {
        // Lowered before the sound, so that the following calls return at the top while the player
        // is still in range.
        isSquare_Sound = false;
        if (PlaySound* s = sound()) s->PlayPassThroughSound();
    }
}

// The back key is handled before the endings. Both ending checks need isPause to be false, so an
// ending raised during a pause waits for the resume and its dialog does not cover the pause
// dialog.
void Game_Manager::on_frame() {
    // The settings page over the pause dialog takes the back key itself.
    if (world().input().back_pressed() && !isComplete && !isFailed && !(fuel_Counter_bg && fuel_Counter_bg->active_in_hierarchy()) &&
        !SettingsPage::open_page) {
        // The flip comes before the test for a fuel offer, so that branch has to set isPause back
        // to false, or decline_fuel_offer() would run with the game marked as paused.
        isPause = !isPause;
        if (isPause && alert_fuel && alert_fuel->active_in_hierarchy()) {
            // The back key declines the fuel offer instead of pausing.
            isPause = false;
            decline_fuel_offer();
            return;
        }
        if (isPause) {
            if (PlaySound* s = sound()) s->flySound_Pause();
            button_click_sound();
            // Scale 0 stops game time. Dialogs still come in, because DialogEntry counts unscaled
            // time.
            world().set_time_scale(0.0f);
            set_listener_volume(0.0f);
            set_active(pauseDialogue, true);
            set_active(gamePlay, false);
            set_active(completeDialogue, false);
            set_active(failedDialogue, false);
            set_active(joyStick, false);
        } else {
            world().set_time_scale(1.0f);
            if (PlaySound* s = sound()) {
                s->PlaneSoundCheck();
                s->flySoundCheck();
            }
            set_active(pauseDialogue, false);
            set_active(joyStick, true);
            set_listener_volume(1.0f);
            if (play_anim) play_anim->play_exclusive("game_play");
            set_active(gamePlay, true);
            set_active(completeDialogue, false);
            set_active(failedDialogue, false);
        }
    }

    if (isComplete && !isFailed && !isPause && isCompleteOnce) {
        isCompleteOnce = false;
        // level7 also asks for checkpoints: finishing with a counter of 4 is a failure, with 5 a
        // success. This failure is reached with isComplete raised rather than isFailed, so code
        // that asks why the level ended has to look at both flags.
        if (world().scenes().current_name() == "level7" && destroy_this::CheckPoint_counter < 5) {
            mission_Failed();
        } else {
            mission_complete();
        }
    }

    if (isFailed && !isPause && !isComplete && isFailedOnce) {
        isFailedOnce = false;
        mission_Failed();
    }
}

// Does the same switching as the back key's pause in on_frame(): time stopped, listener muted,
// flight controls hidden, pause dialog shown. A change to one belongs in the other as well.
void Game_Manager::onPauseClick() {
    isPause = !isPause;
    if (!isPause) return;
    button_click_sound();
    if (PlaySound* s = sound()) s->flySound_Pause();
    world().set_time_scale(0.0f);
    set_active(pauseDialogue, true);
    set_listener_volume(0.0f);
    set_active(gamePlay, false);
    set_active(completeDialogue, false);
    set_active(failedDialogue, false);
    set_active(joyStick, false);
    // Only the button asks for ads; the pause by back key requests none.
    game::request_ads(world(), {&AdsManager::showBigBanner, &AdsManager::showAdaptiveBanner, &AdsManager::hideBanner,
                                &AdsManager::ShowInterstitail});
}

void Game_Manager::onResumeClick() {
    world().set_time_scale(1.0f);
    if (PlaySound* s = sound()) {
        s->PlaneSoundCheck();
        s->flySoundCheck();
    }
    isPause = false;
    // The volume comes back before the click, which would otherwise play to a muted listener.
    set_listener_volume(1.0f);
    button_click_sound();
    set_active(pauseDialogue, false);
    if (play_anim) play_anim->play_exclusive("game_play");
    set_active(gamePlay, true);
    set_active(completeDialogue, false);
    set_active(failedDialogue, false);
    set_active(joyStick, true);
    game::request_ads(world(), {&AdsManager::showBanner, &AdsManager::hideBigBanner, &AdsManager::hideAdaptiveBanner});
}

void Game_Manager::Continue() {
    // The button may be pressed while the game stands at scale 0, so time has to run again before
    // the menu is loaded.
    world().set_time_scale(1.0f);
    isPause = false;
    button_click_sound();
    // Static, so the value is still there when the menu scene comes up. The three exits leave
    // different marks: Continue() sets isLevel_Continue, onNextClick() sets isLevelShow, and
    // onMenuClick() sets both. The next level's on_first_frame() clears them.
    isLevel_Continue = true;
    set_active(loading, true);
    world().scenes().load("Menu");
    game::request_ads(world(), {&AdsManager::showAdaptiveBanner});
}

void Game_Manager::onMenuClick() {
    world().set_time_scale(1.0f);
    button_click_sound();
    isLevel_Continue = true;
    isLevelShow = true;
    set_active(loading, true);
    world().scenes().load("Menu");
    game::request_ads(world(), {&AdsManager::ShowInterstitail});
}

void Game_Manager::onNextClick() {
    world().set_time_scale(1.0f);
    button_click_sound();
    isLevelShow = true;
    set_active(loading, true);
    world().scenes().load("Menu");
}

// Reloads the running scene by its index. The shared flags are not touched here; the reloaded
// level's on_first_frame() resets them.
void Game_Manager::onRestartClick() {
    world().set_time_scale(1.0f);
    currentLevelNumber = world().scenes().current_index();
    set_active(loading, true);
    world().scenes().load(currentLevelNumber);
    button_click_sound();
}

// Shows no dialog itself: it quiets the flight, lowers isPlaying and hides the flight controls.
// The time scale stays as it is, so game time runs on behind whatever is shown.
void Game_Manager::alert_dialogue() {
    if (PlaySound* s = sound()) s->flySound_Pause();
    isPlaying = false;
    set_active(gamePlay, false);
    set_active(joyStick, false);
}

void Game_Manager::button_click_sound() {
    if (PlaySound* s = sound()) s->PlayButtonSound();
}

// Static members are registered with shared(), members of the object with field().
void Game_Manager::bind(av::Binder<Game_Manager>& b) {
    b.field("isDemo_level", &Game_Manager::isDemo_level);
    b.field("isSegull_level", &Game_Manager::isSegull_level);
    b.field("segull", &Game_Manager::segull);
    b.shared("isPause", &Game_Manager::isPause);
    b.shared("isComplete", &Game_Manager::isComplete);
    b.field("isCompleteOnce", &Game_Manager::isCompleteOnce);
    b.field("isFailedOnce", &Game_Manager::isFailedOnce);
    b.field("onFailedCallOnce", &Game_Manager::onFailedCallOnce);
    b.shared("isLevelShow", &Game_Manager::isLevelShow);
    b.shared("isFailed", &Game_Manager::isFailed);
    b.field("menuLevelNumber", &Game_Manager::menuLevelNumber);
    b.field("current_Level", &Game_Manager::current_Level);
    b.shared("current_Level_unlocked", &Game_Manager::current_Level_unlocked);
    b.field("current_level_text", &Game_Manager::current_level_text);
    b.field("currentLevelNumber", &Game_Manager::currentLevelNumber);
    b.field("Player_Collection", &Game_Manager::Player_Collection);
    b.field("player", &Game_Manager::player);
    b.field("gamePlay", &Game_Manager::gamePlay);
    b.field("play_anim", &Game_Manager::play_anim);
    b.field("pauseDialogue", &Game_Manager::pauseDialogue);
    b.field("completeDialogue", &Game_Manager::completeDialogue);
    b.field("failedDialogue", &Game_Manager::failedDialogue);
    b.field("scoreObj", &Game_Manager::scoreObj);
    b.field("joyStick", &Game_Manager::joyStick);
    b.field("Camera_Start_anim", &Game_Manager::Camera_Start_anim);
    b.field("main_Camera", &Game_Manager::main_Camera);
    b.field("scoreText", &Game_Manager::scoreText);
    b.shared("score", &Game_Manager::score);
    b.field("current_score", &Game_Manager::current_score);
    b.field("loading", &Game_Manager::loading);
    b.field("life_Health", &Game_Manager::life_Health);
    b.shared("index", &Game_Manager::index);
    b.shared("sprite_obj_count", &Game_Manager::sprite_obj_count);
    b.field("stars_on_Complete", &Game_Manager::stars_on_Complete);
    b.shared("isLevel_Continue", &Game_Manager::isLevel_Continue);
    b.field("cashEarned", &Game_Manager::cashEarned);
    b.field("lifeCash", &Game_Manager::lifeCash);
    b.field("throtle_Slider", &Game_Manager::throtle_Slider);
    b.field("th_Slider", &Game_Manager::th_Slider);
    b.field("handle_anim", &Game_Manager::handle_anim);
    b.field("hand", &Game_Manager::hand);
    b.field("isCamera", &Game_Manager::isCamera);
    b.field("squareCheckPoint", &Game_Manager::squareCheckPoint);
    b.field("isSquare_Sound", &Game_Manager::isSquare_Sound);
    b.field("player_number", &Game_Manager::player_number);
    b.field("hel", &Game_Manager::hel);
    b.shared("instance", &Game_Manager::instance);
    b.field("Fuel_needle", &Game_Manager::Fuel_needle);
    b.field("fuel", &Game_Manager::fuel);
    b.field("alert_fuel", &Game_Manager::alert_fuel);
    b.field("fuel_Counter_bg", &Game_Manager::fuel_Counter_bg);
    b.field("fuel_end_text", &Game_Manager::fuel_end_text);
    b.field("alert_fuel_once", &Game_Manager::alert_fuel_once);
    b.field("fuel_index", &Game_Manager::fuel_index);
    b.field("isConsumeFuel", &Game_Manager::isConsumeFuel);
    b.shared("end_fuel_once", &Game_Manager::end_fuel_once);
    b.field("fuel_decrease_rate", &Game_Manager::fuel_decrease_rate);
    b.field("isPlaying", &Game_Manager::isPlaying);
    b.field("add_health_val", &Game_Manager::add_health_val);
    b.shared("ad_bonus_health", &Game_Manager::ad_bonus_health);
    b.field("fuel_audio", &Game_Manager::fuel_audio);
    b.field("Wrong_Landing", &Game_Manager::Wrong_Landing);
    b.field("level_played", &Game_Manager::level_played);
    b.field("fuel_check", &Game_Manager::fuel_check);

    // The strings passed to invoke() and invoke_repeating(), such as "countScore" or
    // "segull_camera", are the names given here. The compiler does not compare them, so a renamed
    // method needs the same change in both places.
    b.method("show_health", &Game_Manager::show_health);
    b.method("level_type", &Game_Manager::level_type);
    b.method("game_Play_active", &Game_Manager::game_Play_active);
    b.method("game_Play_Sound", &Game_Manager::game_Play_Sound);
    b.method("segull_camera", &Game_Manager::segull_camera);
    b.method("time_scale_down", &Game_Manager::time_scale_down);
    b.method("disable_start_camera", &Game_Manager::disable_start_camera);
    b.method("came_on", &Game_Manager::came_on);
    b.method("play_throtle_animation", &Game_Manager::play_throtle_animation);
    b.method("countScore", &Game_Manager::countScore);
    b.method("alert_dialogue", &Game_Manager::alert_dialogue);
    b.method("onPauseClick", &Game_Manager::onPauseClick);
    b.method("onResumeClick", &Game_Manager::onResumeClick);
    b.method("Continue", &Game_Manager::Continue);
    b.method("onMenuClick", &Game_Manager::onMenuClick);
    b.method("onNextClick", &Game_Manager::onNextClick);
    b.method("onRestartClick", &Game_Manager::onRestartClick);
    b.method("button_click_sound", &Game_Manager::button_click_sound);
    b.method("mission_complete", &Game_Manager::mission_complete);
    b.method("mission_Failed", &Game_Manager::mission_Failed);
    b.method("mission_complete_Welldone", &Game_Manager::mission_complete_Welldone);
    b.method("mission_complete_Reward", &Game_Manager::mission_complete_Reward);
    b.method("changeFuelImage", &Game_Manager::changeFuelImage);
    b.method("Bonus_fuel", &Game_Manager::Bonus_fuel);
    b.method("bonus_fuel_granted", &Game_Manager::bonus_fuel_granted);
    b.method("close_fuel_bonus", &Game_Manager::close_fuel_bonus);
    b.method("active_gameplay", &Game_Manager::active_gameplay);
    b.method("Bonus_health", &Game_Manager::Bonus_health);
    b.method("bonus_health_granted", &Game_Manager::bonus_health_granted);
}

AV_REGISTER_COMPONENT(Game_Manager)
