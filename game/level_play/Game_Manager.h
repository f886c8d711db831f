#pragma once
// The level controller: the spine of one flight. It picks the chosen
// aircraft, resets the shared flags, applies the entry gate, starts the
// flight (or the bird-strike sequence), runs the throttle tutorial, handles
// the back key, pause, resume and leaving, and runs the mission outcome once
// the shared flags report completion or failure.
//
// Game_Manager.cpp holds creation, start and leaving; Game_Manager_outcome.cpp
// the mission outcome and rewards; Game_Manager_fuel.cpp the fuel gauge and
// the life-cash bonus.

#include <string>
#include <vector>

#include "game/common/pref_keys.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

class HeliController;

class Game_Manager : public av::Component {
public:
    // Fields in declaration order; `static inline` ones are class-wide.
    bool isDemo_level = false;
    bool isSegull_level = false;
    av::Ref<av::SceneObject> segull;
    static inline bool isPause = false;
    static inline bool isComplete = false;
    bool isCompleteOnce = false;
    bool isFailedOnce = true;
    bool onFailedCallOnce = true;
    static inline bool isLevelShow = false;
    static inline bool isFailed = false;
    int menuLevelNumber = 1;
    int current_Level = 1;
    static inline int current_Level_unlocked = 1;
    av::Ref<av::Label> current_level_text;
    int currentLevelNumber = 0;
    std::vector<av::Ref<av::SceneObject>> Player_Collection;
    av::Ref<av::SceneObject> player;
    av::Ref<av::SceneObject> gamePlay;
    av::Ref<av::AnimationPlayer> play_anim;
    av::Ref<av::SceneObject> pauseDialogue;
    av::Ref<av::SceneObject> completeDialogue;
    av::Ref<av::SceneObject> failedDialogue;
    av::Ref<av::SceneObject> scoreObj;
    av::Ref<av::SceneObject> joyStick;
    av::Ref<av::SceneObject> Camera_Start_anim;
    av::Ref<av::Camera> main_Camera;
    av::Ref<av::Label> scoreText;
    static inline int score = 0;
    int current_score = 0;
    av::Ref<av::SceneObject> loading;
    av::Ref<av::Label> life_Health;
    static inline int index = 1000000;
    static inline int sprite_obj_count = 0;
    std::vector<av::Ref<av::SceneObject>> stars_on_Complete;
    static inline bool isLevel_Continue = false;
    av::Ref<av::Label> cashEarned;
    av::Ref<av::Label> lifeCash;
    av::Ref<av::SceneObject> throtle_Slider;
    av::Ref<av::Slider> th_Slider;
    av::Ref<av::SceneObject> handle_anim;
    av::Ref<av::SceneObject> hand;
    bool isCamera = false;
    av::Ref<av::SceneObject> squareCheckPoint;
    bool isSquare_Sound = true;
    int player_number = 0;
    av::Ref<HeliController> hel;
    static inline av::Ref<Game_Manager> instance;
    av::Ref<av::SceneObject> Fuel_needle;
    std::vector<av::Ref<av::SceneObject>> fuel;
    av::Ref<av::SceneObject> alert_fuel;
    av::Ref<av::SceneObject> fuel_Counter_bg;
    av::Ref<av::SceneObject> fuel_end_text;
    bool alert_fuel_once = true;
    static constexpr int full_tank = 11;  // fuel_index with the tank full
    int fuel_index = full_tank;
    bool isConsumeFuel = false;
    static inline bool end_fuel_once = false;
    float fuel_decrease_rate = 5.0f;
    bool isPlaying = false;
    int add_health_val = 0;
    static inline bool ad_bonus_health = true;
    av::Ref<av::AudioSource> fuel_audio;
    av::Ref<av::SceneObject> Wrong_Landing;
    int level_played = game::pref::level_played.default_value;
    float fuel_check = -65.0f;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    // Entry gate and start of the flight.
    void show_health();
    void level_type();
    void game_Play_active();
    void game_Play_Sound();
    void segull_camera();
    void time_scale_down();
    void disable_start_camera();
    void came_on();
    void play_throtle_animation();
    void countScore();
    void alert_dialogue();

    // Dialog controls.
    void onPauseClick();
    void onResumeClick();
    void Continue();
    void onMenuClick();
    void onNextClick();
    void onRestartClick();
    void button_click_sound();

    // Mission outcome (Game_Manager_outcome.cpp).
    void mission_complete();
    void mission_Failed();
    void mission_complete_Welldone();
    void mission_complete_Reward();

    // Fuel gauge and life-cash bonus (Game_Manager_fuel.cpp).
    void changeFuelImage();
    void Bonus_fuel();
    void bonus_fuel_granted(int fuel_val);
    void close_fuel_bonus();
    void active_gameplay();
    void Bonus_health();
    void bonus_health_granted();

    static void bind(av::Binder<Game_Manager>& b);

private:
    void decline_fuel_offer();
    void pause_game();
    void resume_game();
    void set_listener_volume(float volume);
};
